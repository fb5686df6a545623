// vordix-shape's subcommands on arbitrary bytes as shape files (the input cut into 1536-byte
// images, the last one filled up with zeros as the tool reads a short file), from the bytes on,
// without the files: what show lists, the csv and JSON texts, which read back to the image the
// program stores for the points (a value that reads as 0 comes back as six zero bytes), and the
// SVG, DXF and terminal pictures of all the shapes, which never hold a value that is no number.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "files/ShapeCodec.h"
#include "shapetool/CsvForm.h"
#include "shapetool/DxfDrawing.h"
#include "shapetool/JsonForm.h"
#include "shapetool/PlotFrame.h"
#include "shapetool/ShapeListing.h"
#include "shapetool/SvgPicture.h"
#include "shapetool/TerminalPlot.h"

namespace {

constexpr std::size_t kMostShapes = 3;

using Reader = bool (*)(std::string_view, ShapePoints&, int&, std::string&);

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}

std::string Bytes(const ShapeImage& image) {
  return std::string(reinterpret_cast<const char*>(image.bytes), ShapeImage::kSize);
}

// The points as the text forms give them back: a value that reads as 0 (exponent byte 0) is
// written as 0, whatever its other bytes.
ShapePoints AsWritten(ShapePoints points) {
  auto clear = [](CoordColumn& column, int count) {
    for (int i = 1; i <= count; ++i) {
      if (column[i].bytes[0] == 0) column[i] = Real6{};
    }
  };
  clear(points.dataX, points.dataCount);
  clear(points.dataY, points.dataCount);
  clear(points.enhX, points.enhCount);
  clear(points.enhY, points.enhCount);
  return points;
}

void CheckReadsBack(const std::string& text, Reader read, const ShapePoints& points) {
  ShapePoints back;
  int line = 0;
  std::string error;
  if (!read(text, back, line, error)) Fail("a text form does not read back");
  if (Bytes(EncodeShape(back)) != Bytes(EncodeShape(AsWritten(points))))
    Fail("a text form reads back to another image");
}

void CheckNoOddNumber(const std::string& picture) {
  std::string lower(picture);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
  if (lower.find("nan") != std::string::npos || lower.find("inf") != std::string::npos)
    Fail("a picture holds a value that is no number");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<PlotShape> shapes;
  for (std::size_t at = 0; at < size && shapes.size() < kMostShapes; at += ShapeImage::kSize) {
    ShapeImage image;
    std::memcpy(image.bytes, data + at, std::min<std::size_t>(ShapeImage::kSize, size - at));
    const DecodedShape decoded = DecodeShape(image);
    const ShapePoints& points = decoded.points;
    if (points.dataCount < 0 || points.dataCount > 60 || points.enhCount < 0 ||
        points.enhCount > 60) {
      Fail("a count outside 0 to 60");
    }
    const ShapeImage stored = EncodeShape(points);
    const DecodedShape again = DecodeShape(stored);
    if (again.unkeptSlots != 0 || Bytes(EncodeShape(again.points)) != Bytes(stored))
      Fail("the image stored for the points does not keep them");

    // Built in steps: GCC 12's -Wrestrict takes a string sum here for an overlapping copy.
    std::string name = "s";
    name += std::to_string(shapes.size() + 1);
    name += ".shp";
    if (ShapeListing(name, points).find(CountsText(points)) == std::string::npos)
      Fail("show does not give the counts");
    CheckReadsBack(CsvText(points), ReadCsv, points);
    CheckReadsBack(JsonText(name, points), ReadJson, points);
    shapes.push_back(PlotShapeOf(name, points));
  }
  CheckNoOddNumber(SvgPicture(shapes));
  CheckNoOddNumber(DxfDrawing(shapes));
  const int columns = size > 0 ? 20 + data[0] % 100 : 80;
  const int rows = size > 1 ? 8 + data[1] % 40 : 24;
  for (bool braille : {false, true}) {
    for (bool colour : {false, true}) {
      CheckNoOddNumber(TerminalPlot(shapes, {columns, rows, braille, colour}));
    }
  }
  return 0;
}
