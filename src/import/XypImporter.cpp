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

// One import: the shape whose columns and name it fills, and the counts typed for every record.
struct XypImport {
  const Shape& target;
  std::int16_t dataPoints = 0;  // Nd
  std::int16_t enhPoints = 0;   // Ne
  std::int16_t total = 0;       // Nd + Ne point lines per record, in 16-bit arithmetic
                                // like every count of the program
};

// Nd and Ne go to the count parameters as soon as they are read.
void AskCounts(Import& im, XypImport& import, std::int16_t& dataCount, std::int16_t& enhCount) {
  TextChannel& out = im.rt.out;
  TextChannel& in = im.rt.in;
  PutText(out, "What is the number of data and enhancements per record <Nd Ne>:");
  CheckIo(im.rt, kCountsPromptSite);
  import.dataPoints = LowWord(GetInteger(in));
  import.enhPoints = LowWord(GetInteger(in));
  SkipLine(in);
  CheckIo(im.rt, kCountsReadSite);
  dataCount = import.dataPoints;
  enhCount = import.enhPoints;
  EchoCounts(im, "N=", import.dataPoints, "NN=", import.enhPoints, kCountsEchoSite);
  import.total = LowWord(import.dataPoints + import.enhPoints);
}

// The counters shown are those of the record before (or of the last import).
void ShowHeader(Import& im, NameText& name) {
  TextChannel& out = im.rt.out;
  PutText(out, "getting file: N=");
  PutInteger(out, im.recordCounters.counterN);
  PutText(out, "  NN=");
  PutInteger(out, im.recordCounters.counterNN);
  CheckIo(im.rt, kHeaderCountersSite);
  TakeRecordName(im, name, "  ", kHeaderNameSite);
}

// Counts the point line as the next data point while fewer than Nd have come, else as the next
// enhancement point; returns its index in the columns it belongs to.
int CountPoint(Import& im, const XypImport& import, bool& isData) {
  RecordCounters& counters = im.recordCounters;
  TextChannel& out = im.rt.out;
  isData = counters.counterN < import.dataPoints;
  std::int16_t& counter = isData ? counters.counterN : counters.counterNN;
  counter = static_cast<std::int16_t>(counter + 1);
  PutText(out, isData ? "N=" : "NN=");
  PutInteger(out, counter);
  CheckIo(im.rt, kPointCounterSite);
  return counter;
}

// X is the field before the first blank (empty when there is none), Y the 14 characters after it.
void ReadPointLine(Import& im, XypImport& import) {
  TextChannel& out = im.rt.out;
  EchoRecordLine(im, kPointLineEndSite, kPointTextSite);
  bool isData = false;
  const int index = CountPoint(im, import, isData);
  const int blankAt = FindText(" ", im.reader.lineBuffer);
  TakeNumberText(im, 1, blankAt);
  PutText(out, "X=");
  PutText(out, im.reader.numberText);
  CheckIo(im.rt, kXTextSite);
  StoreNumberText(im, isData ? import.target.dataX : import.target.enhX, index, kXStoreSite);
  PutText(out, " / ");
  CheckIo(im.rt, kSeparatorSite);
  TakeNumberText(im, blankAt + 1, 14);
  PutText(out, " Y=");
  PutText(out, im.reader.numberText);
  CheckIo(im.rt, kYTextSite);
  StoreNumberText(im, isData ? import.target.dataY : import.target.enhY, index, kYStoreSite);
  if (isData && im.recordCounters.counterN == import.dataPoints) {
    PutLineEnd(out);
    PutText(out, "Switching to enhancements!");
    PutLineEnd(out);
    CheckIo(im.rt, kSwitchSite);
  }
}

// Points are taken by position alone: a point line is never tested for a tag. Every point line
// is read, also past the 60 entries of a column, so that the text stays in step; the store
// keeps at most 60 of each kind.
void ReadRecord(Import& im, XypImport& import) {
  ShowHeader(im, import.target.name);
  im.recordCounters.counterN = 0;
  im.recordCounters.counterNN = 0;
  for (int k = 1; k <= import.total; ++k) {
    ReadSourceLine(im);
    ReadPointLine(im, import);
  }
  StoreRecordShape(im.rt, im.files, import.target, StoredCount(import.dataPoints),
                   StoredCount(import.enhPoints), im.recordNames);
}

}  // namespace

void ImportXyp(Import& im, const Shape& target) {
  OpenSourceText(im, ".xyp");
  XypImport import{target};
  AskCounts(im, import, target.dataCount, target.enhCount);
  ReadRecordsToEnd(im, target, [&im, &import] { ReadRecord(im, import); });
  CloseSourceText(im);
}
