#include "import/SourceText.h"

#include "runtime/FailureReport.h"
#include "runtime/Termination.h"

SourceTextReader reader;

namespace {
constexpr FailureSite kPromptSite = {unit::kSourceText, 1};
constexpr FailureSite kNameSite = {unit::kSourceText, 2};
constexpr FailureSite kEchoSite = {unit::kSourceText, 3};
constexpr FailureSite kOpenSite = {unit::kSourceText, 4};
constexpr FailureSite kReadSite = {unit::kSourceText, 5};
constexpr FailureSite kCloseSite = {unit::kSourceText, 6};
}  // namespace

void OpenSourceText(std::string_view extension) {
  ArmFailureReport();
  TextChannel& out = StandardOutput();
  TextChannel& in = StandardInput();
  PutText(out, "What is the name of the textfile(do not include ");
  PutText(out, extension);
  PutText(out, ")?");
  CheckIo(kPromptSite);
  GetText(in, reader.sourceName);
  SkipLine(in);
  CheckIo(kNameSite);
  reader.sourceFileName = reader.sourceName;
  reader.sourceFileName.Append(extension);
  PutText(out, reader.sourceFileName, 20);
  PutLineEnd(out);
  CheckIo(kEchoSite);
  reader.sourceText.OpenForInput(reader.sourceFileName);
  CheckIo(kOpenSite);
}

void ReadRawLine() {
  TextChannel& text = reader.sourceText;
  reader.readPastEnd = text.Peek() == kEndOfInput;
  GetText(text, reader.rawLine);
  SkipLine(text);
  CheckIo(kReadSite);
}

void StripTag() {
  reader.rawLine = SubText(reader.rawLine, 4, RawLineText::kCapacity);
}

void ReadSourceLine() {
  ReadRawLine();
  reader.recordTag = SubText(reader.rawLine, 1, 3);
  StripTag();
  reader.lineBuffer = reader.rawLine;
}

void TrimLineBuffer() {
  LineBufferText& line = reader.lineBuffer;
  int first = 1;
  while (first <= line.Length() && line.At(first) == ' ') ++first;
  int last = line.Length();
  while (last >= first && line.At(last) == ' ') --last;
  line = SubText(line, first, last - first + 1);
}

void CloseSourceText() {
  reader.sourceText.Close();
  CheckIo(kCloseSite);
}

void ResetSourceTextReader() {
  if (reader.sourceText.Mode() != ChannelMode::kClosed) reader.sourceText.Close();
  reader.sourceName.Clear();
  reader.sourceFileName.Clear();
  reader.rawLine.Clear();
  reader.recordTag.Clear();
  reader.lineBuffer.Clear();
  reader.numberText.Clear();
  reader.readPastEnd = false;
}
