/*
 * Carries out the subcommands of vordix-shape, each returning a status. Those that show or convert
 * shape files read them through ReadReported, which reports faults and warnings to io.err, and
 * pass the points to a function that makes the text. The two that make a shape file share FromText
 * and differ only in the reader they give it. Results go to io.out or, where an output is named,
 * through Emit.
 */
#include "shapetool/ShapeCommands.h"

#include <optional>

#include "platform/TerminalInfo.h"
#include "shapetool/CsvForm.h"
#include "shapetool/DxfDrawing.h"
#include "shapetool/JsonForm.h"
#include "shapetool/PlotFrame.h"
#include "shapetool/ShapeFileIo.h"
#include "shapetool/ShapeListing.h"
#include "shapetool/SvgPicture.h"
#include "shapetool/TerminalPlot.h"
#include "shapetool/Utf8Text.h"

namespace {

constexpr int kDone = 0;
constexpr int kBadFile = 1;
constexpr std::size_t kLongestPointText = 1 << 24;  // far more than 120 points ever take

// Cleans the name itself, so callers may pass it raw; the message is written as it comes.
void Report(ToolChannels io, const std::string& name, const std::string& message) {
  io.err << "vordix-shape: " << CleanUtf8(name) << ": " << message << "\n";
}

// Reads a shape file and reports what is wrong with it. Nothing when it cannot be read at all;
// a file with faults only when faultsAllowed (show), each reported as a warning, else not.
std::optional<ShapeFileContents> ReadReported(const std::string& path, bool faultsAllowed,
                                              ToolChannels io, int& status) {
  ShapeFileContents contents;
  std::string error;
  const std::string name = PathInMessages(path);
  if (!ReadShapeFile(io.source, path, contents, error)) {
    Report(io, name, error);
    status = kBadFile;
    return std::nullopt;
  }
  for (const std::string& fault : contents.faults) {
    Report(io, name, (faultsAllowed ? "warning: " : "") + fault);
  }
  // status is only ever set to kBadFile here, never back to kDone, so one bad file among several
  // still shows in the end. With faultsAllowed a faulty file sets it too, though its contents are
  // returned.
  if (!contents.Sound()) status = kBadFile;
  if (!contents.Sound() && !faultsAllowed) return std::nullopt;
  for (const std::string& warning : contents.warnings) Report(io, name, "warning: " + warning);
  return contents;
}

// The shapes of all files, or nothing when any of them cannot be taken.
std::optional<std::vector<PlotShape>> ReadAllShapes(const std::vector<std::string>& files,
                                                    ToolChannels io, int& status) {
  std::vector<PlotShape> shapes;
  bool all = true;
  for (const std::string& path : files) {
    std::optional<ShapeFileContents> contents = ReadReported(path, false, io, status);
    if (!contents) {
      // Going on after a bad file lets one run report the faults of all files, even though no
      // picture will be made.
      all = false;
      continue;
    }
    shapes.push_back(PlotShapeOf(PathInMessages(path), contents->shape.points));
  }
  if (!all) return std::nullopt;
  return shapes;
}

int Emit(const std::string& output, std::string_view text, ToolChannels io) {
  if (output == kStandardStream) {
    io.out << text;
    return kDone;
  }
  std::string error;
  const int status = WriteWholeFile(io.source.files, output, text, error);
  // Only kNotWritten brings a report here; any status of WriteWholeFile is handed on to the caller
  // unchanged.
  if (status == kNotWritten) Report(io, output, error);
  return status;
}

// read is ReadCsv or ReadJson, which therefore must keep the same signature: on failure they give
// the line and the reason.
int FromText(const std::string& input, const std::string& output, ToolChannels io,
             bool (*read)(std::string_view, ShapePoints&, int&, std::string&)) {
  std::string text, error;
  const std::string name = PathInMessages(input);
  if (!ReadWholeFile(io.source, input, kLongestPointText, text, error)) {
    Report(io, name, error);
    return kBadFile;
  }
  ShapePoints points;
  int line = 0;
  if (!read(text, points, line, error)) {
    // Gives for instance: vordix-shape: s1.json:4: no "points" list; no shape file written.
    Report(io, name + ":" + std::to_string(line), error + "; no shape file written");
    return kBadFile;
  }
  // Reached only when the whole text was accepted, so a faulty text leaves the output untouched.
  const ShapeImage image = EncodeShape(points);
  // The size is given outright because the image is binary: a zero byte in it must not end the
  // view.
  return Emit(output, {reinterpret_cast<const char*>(image.bytes), ShapeImage::kSize}, io);
}

}  // namespace

int ShowCommand(const std::vector<std::string>& files, ToolChannels io) {
  int status = kDone;
  bool first = true;
  for (const std::string& path : files) {
    std::optional<ShapeFileContents> contents = ReadReported(path, true, io, status);
    if (!contents) continue;
    // The blank line goes before each listing but the first, so files that could not be read leave
    // no stray gaps.
    if (!first) io.out << "\n";
    first = false;
    io.out << ShapeListing(CleanUtf8(PathInMessages(path)), contents->shape.points);
  }
  return status;
}

int CsvCommand(const std::string& file, ToolChannels io) {
  int status = kDone;
  std::optional<ShapeFileContents> contents = ReadReported(file, false, io, status);
  if (contents) io.out << CsvText(contents->shape.points);
  return status;
}

int JsonCommand(const std::string& file, ToolChannels io) {
  int status = kDone;
  std::optional<ShapeFileContents> contents = ReadReported(file, false, io, status);
  // The name is passed uncleaned, as JsonText replaces bytes that are not UTF-8 itself.
  if (contents) io.out << JsonText(PathInMessages(file), contents->shape.points);
  return status;
}

int SvgCommand(const std::vector<std::string>& files, const std::string& output, ToolChannels io) {
  int status = kDone;
  std::optional<std::vector<PlotShape>> shapes = ReadAllShapes(files, io, status);
  if (!shapes) return status;
  return Emit(output, SvgPicture(*shapes), io);
}

int PlotCommand(const std::vector<std::string>& files, const PlotRequest& request,
                ToolChannels io) {
  int status = kDone;
  std::optional<std::vector<PlotShape>> shapes = ReadAllShapes(files, io, status);
  if (!shapes) return status;
  // The plot is written to io.out with the names in it, so they are cleaned first, as ShowCommand
  // does.
  for (PlotShape& shape : *shapes) shape.name = CleanUtf8(shape.name);
  const TerminalInfo terminal = StandardOutputTerminal();
  TerminalPlotOptions options;
  // A size of 0 or less in the request means the terminal's own; columns and rows are settled
  // apart, so either may be given alone.
  options.columns = request.columns > 0 ? request.columns : terminal.columns;
  options.rows = request.rows > 0 ? request.rows : terminal.rows;
  options.braille =
      request.braille == Choice::kAuto ? terminal.utf8 : request.braille == Choice::kYes;
  options.colour =
      request.colour == Choice::kAuto ? terminal.colour : request.colour == Choice::kYes;
  options.fit = terminal.isTerminal;
  io.out << TerminalPlot(*shapes, options);
  // status is still kDone here: ReadAllShapes gives shapes only when every file was sound.
  return kDone;
}

int DxfCommand(const std::vector<std::string>& files, const std::string& output, ToolChannels io) {
  int status = kDone;
  std::optional<std::vector<PlotShape>> shapes = ReadAllShapes(files, io, status);
  if (!shapes) return status;
  return Emit(output, DxfDrawing(*shapes), io);
}

int FromCsvCommand(const std::string& input, const std::string& output, ToolChannels io) {
  return FromText(input, output, io, ReadCsv);
}

int FromJsonCommand(const std::string& input, const std::string& output, ToolChannels io) {
  return FromText(input, output, io, ReadJson);
}
