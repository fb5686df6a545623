/*
 * Asks for an import's source text, opens it and hands it on line by line. A line arrives in
 * rawLine, is split into recordTag and the rest, and the rest is copied to lineBuffer, where
 * trimming works on it. These fields are shared through the import's reader, so each line read
 * replaces the one before.
 */
#include "import/SourceText.h"

#include "files/UsableName.h"
#include "runtime/FailureReport.h"
#include "runtime/Termination.h"

namespace {
constexpr FailureSite kPromptSite = {unit::kSourceText, 1};
constexpr FailureSite kNameSite = {unit::kSourceText, 2};
constexpr FailureSite kEchoSite = {unit::kSourceText, 3};
constexpr FailureSite kOpenSite = {unit::kSourceText, 4};
constexpr FailureSite kReadSite = {unit::kSourceText, 5};
constexpr FailureSite kCloseSite = {unit::kSourceText, 6};

// Skips the rest of the line, its line end included; true when it held more than blanks.
bool SkipLineHoldingText(TextChannel& text) {
  bool held = false;
  for (char c = text.Peek(); c != kCarriageReturn && c != kEndOfInput; c = text.Peek()) {
    held = held || c != ' ';
    text.Take();
  }
  SkipLine(text);
  return held;
}

}  // namespace

void OpenSourceText(Import& im, std::string_view extension) {
  ArmFailureReport(im.rt);
  TextChannel& out = im.rt.out;
  TextChannel& in = im.rt.in;
  PutText(out, "What is the name of the textfile(do not include ");
  PutText(out, extension);
  PutText(out, ")?");
  CheckIo(im.rt, kPromptSite);
  in.NextLineIs(LineKind::kFileName);
  GetText(in, im.reader.sourceName);
  SkipLine(in);
  CheckIo(im.rt, kNameSite);
  im.reader.sourceFileName = im.reader.sourceName;
  // A typed name of 28 characters with ".svs" makes 32, so its last two are lost here and the test
  // below refuses it.
  im.reader.sourceFileName.Append(extension);
  PutText(out, im.reader.sourceFileName, 20);
  PutLineEnd(out);
  CheckIo(im.rt, kEchoSite);
  // Mended: a name cut at 30 characters would open another file; it is refused instead.
  if (const char* why = WhyUnusableName(im.reader.sourceFileName); why != nullptr) {
    im.rt.status.Refuse(im.reader.sourceFileName, io_code::kPathNotFound, why);
  } else {
    im.reader.sourceText.OpenForInput(im.files, im.reader.sourceFileName);
  }
  CheckIo(im.rt, kOpenSite);
}

void ReadRawLine(Import& im) {
  TextChannel& text = im.reader.sourceText;
  // Looked at before the line is taken: afterwards an empty line and the end of the text would
  // both show an empty rawLine.
  im.reader.readPastEnd = text.Peek() == kEndOfInput;
  GetText(text, im.reader.rawLine);
  im.reader.lineCut = SkipLineHoldingText(text);
  CheckIo(im.rt, kReadSite);
}

void StripTag(Import& im) {
  im.reader.rawLine = SubText(im.reader.rawLine, 4, RawLineText::kCapacity);
}

void ReadSourceLine(Import& im) {
  ReadRawLine(im);
  // The tag is taken first, since StripTag removes it from rawLine.
  im.reader.recordTag = SubText(im.reader.rawLine, 1, 3);
  StripTag(im);
  im.reader.lineBuffer = im.reader.rawLine;
}

void TrimLineBuffer(Import& im) {
  LineBufferText& line = im.reader.lineBuffer;
  int first = 1;
  while (first <= line.Length() && line.At(first) == ' ') ++first;
  int last = line.Length();
  while (last >= first && line.At(last) == ' ') --last;
  if (first == 1 && last == line.Length()) return;  // nothing to trim
  // With two blanks, "AB" and one blank, first is 3 and last is 4, so two characters stay; three
  // blanks alone give 4 and 3, a count of 0.
  line = SubText(line, first, last - first + 1);
}

void CloseSourceText(Import& im) {
  im.reader.sourceText.Close();
  CheckIo(im.rt, kCloseSite);
}
