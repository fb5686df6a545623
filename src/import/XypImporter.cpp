#include "import/XypImporter.h"

#include "files/ShapeFile.h"
#include "import/RecordLines.h"
#include "import/SourceText.h"
#include "runtime/Termination.h"
#include "runtime/TextChannel.h"

namespace {

constexpr FailureSite kCountsPromptSite = {unit::kXypImporter, 1};
constexpr FailureSite kCountsReadSite = {unit::kXypImporter, 2};
constexpr FailureSite kCountsEchoSite = {unit::kXypImporter, 3};
constexpr FailureSite kHeaderCountersSite = {unit::kXypImporter, 4};
constexpr FailureSite kHeaderNameSite = {unit::kXypImporter, 5};
constexpr FailureSite kPointLineEndSite = {unit::kXypImporter, 6};
constexpr FailureSite kPointTextSite = {unit::kXypImporter, 7};
constexpr FailureSite kPointCounterSite = {unit::kXypImporter, 8};
constexpr FailureSite kXTextSite = {unit::kXypImporter, 9};
constexpr FailureSite kXStoreSite = {unit::kXypImporter, 10};
constexpr FailureSite kSeparatorSite = {unit::kXypImporter, 11};
constexpr FailureSite kYTextSite = {unit::kXypImporter, 12};
constexpr FailureSite kYStoreSite = {unit::kXypImporter, 13};
constexpr FailureSite kSwitchSite = {unit::kXypImporter, 14};

// One import: the columns and the name it fills, and the counts typed for every record.
struct XypImport {
  CoordColumn& dataX;
  CoordColumn& dataY;
  CoordColumn& enhX;
  CoordColumn& enhY;
  NameText& name;
  std::int16_t dataPoints = 0;  // Nd
  std::int16_t enhPoints = 0;   // Ne
  std::int16_t total = 0;       // Nd + Ne point lines per record, in 16-bit arithmetic
                                // like every count of the program
};

// Nd and Ne go to the count parameters as soon as they are read.
void AskCounts(XypImport& import, std::int16_t& dataCount, std::int16_t& enhCount) {
  TextChannel& out = StandardOutput();
  TextChannel& in = StandardInput();
  PutText(out, "What is the number of data and enhancements per record <Nd Ne>:");
  CheckIo(kCountsPromptSite);
  import.dataPoints = LowWord(GetInteger(in));
  import.enhPoints = LowWord(GetInteger(in));
  SkipLine(in);
  CheckIo(kCountsReadSite);
  dataCount = import.dataPoints;
  enhCount = import.enhPoints;
  PutText(out, "N=");
  PutInteger(out, import.dataPoints, 5);
  PutText(out, "NN=");
  PutInteger(out, import.enhPoints, 5);
  PutLineEnd(out);
  CheckIo(kCountsEchoSite);
  import.total = LowWord(import.dataPoints + import.enhPoints);
}

// The counters shown are those of the record before (or of the last import).
void ShowHeader(NameText& name) {
  TextChannel& out = StandardOutput();
  PutText(out, "getting file: N=");
  PutInteger(out, recordCounters.counterN);
  PutText(out, "  NN=");
  PutInteger(out, recordCounters.counterNN);
  CheckIo(kHeaderCountersSite);
  RemoveBlanks();
  name = reader.lineBuffer;
  PutText(out, "  ");
  PutText(out, name);
  PutLineEnd(out);
  CheckIo(kHeaderNameSite);
}

// Counts the point line as the next data point while fewer than Nd have come, else as the next
// enhancement point; returns its index in the columns it belongs to.
int CountPoint(const XypImport& import, bool& isData) {
  RecordCounters& counters = recordCounters;
  TextChannel& out = StandardOutput();
  isData = counters.counterN < import.dataPoints;
  std::int16_t& counter = isData ? counters.counterN : counters.counterNN;
  counter = static_cast<std::int16_t>(counter + 1);
  PutText(out, isData ? "N=" : "NN=");
  PutInteger(out, counter);
  CheckIo(kPointCounterSite);
  return counter;
}

// X is the field before the first blank (empty when there is none), Y the 14 characters after it.
void ReadPointLine(XypImport& import) {
  TextChannel& out = StandardOutput();
  PutLineEnd(out);
  CheckIo(kPointLineEndSite);
  CollapseBlanks();
  TrimLineBuffer();
  PutText(out, "/");
  PutText(out, reader.lineBuffer);
  PutText(out, "/");
  CheckIo(kPointTextSite);
  bool isData = false;
  const int index = CountPoint(import, isData);
  const int blankAt = FindText(" ", reader.lineBuffer);
  TakeNumberText(1, blankAt);
  PutText(out, "X=");
  PutText(out, reader.numberText);
  CheckIo(kXTextSite);
  StoreNumberText(isData ? import.dataX : import.enhX, index, kXStoreSite);
  PutText(out, " / ");
  CheckIo(kSeparatorSite);
  TakeNumberText(blankAt + 1, 14);
  PutText(out, " Y=");
  PutText(out, reader.numberText);
  CheckIo(kYTextSite);
  StoreNumberText(isData ? import.dataY : import.enhY, index, kYStoreSite);
  if (isData && recordCounters.counterN == import.dataPoints) {
    PutLineEnd(out);
    PutText(out, "Switching to enhancements!");
    PutLineEnd(out);
    CheckIo(kSwitchSite);
  }
}

// Points are taken by position alone: a point line is never tested for a tag. Every point line
// is read, also past the 60 entries of a column, so that the text stays in step; the store
// keeps at most 60 of each kind.
void ReadRecord(XypImport& import) {
  ShowHeader(import.name);
  recordCounters.counterN = 0;
  recordCounters.counterNN = 0;
  for (int k = 1; k <= import.total; ++k) {
    ReadSourceLine();
    ReadPointLine(import);
  }
  StoreShape(import.dataX, import.dataY, import.enhX, import.enhY, StoredCount(import.dataPoints),
             StoredCount(import.enhPoints), import.name);
}

}  // namespace

void XypImporter(CoordColumn& dataX, CoordColumn& dataY, CoordColumn& enhX, CoordColumn& enhY,
                 std::int16_t& dataCount, std::int16_t& enhCount, NameText& name) {
  OpenSourceText(".xyp");
  XypImport import{dataX, dataY, enhX, enhY, name};
  AskCounts(import, dataCount, enhCount);
  ReadRecordsToEnd(dataX, dataY, enhX, enhY, [&import] { ReadRecord(import); });
  CloseSourceText();
}
