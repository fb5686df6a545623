#include "import/SvsImporter.h"

#include "files/ShapeFile.h"
#include "import/RecordLines.h"
#include "import/SourceText.h"
#include "runtime/Termination.h"
#include "runtime/TextChannel.h"

namespace {

constexpr FailureSite kDatumsPromptSite = {unit::kSvsImporter, 1};
constexpr FailureSite kDatumsReadSite = {unit::kSvsImporter, 2};
constexpr FailureSite kDatumsEchoSite = {unit::kSvsImporter, 3};
constexpr FailureSite kHeaderLineEndSite = {unit::kSvsImporter, 4};
constexpr FailureSite kHeaderTitleSite = {unit::kSvsImporter, 5};
constexpr FailureSite kHeaderCountersSite = {unit::kSvsImporter, 6};
constexpr FailureSite kHeaderNameSite = {unit::kSvsImporter, 7};
constexpr FailureSite kValueLineEndSite = {unit::kSvsImporter, 8};
constexpr FailureSite kValueTextSite = {unit::kSvsImporter, 9};
constexpr FailureSite kValueCounterSite = {unit::kSvsImporter, 10};
constexpr FailureSite kNumberTextSite = {unit::kSvsImporter, 11};
constexpr FailureSite kValueStoreSite = {unit::kSvsImporter, 12};
constexpr FailureSite kSeparatorSite = {unit::kSvsImporter, 13};
constexpr FailureSite kSwitchSite = {unit::kSvsImporter, 14};

// One import: the shape whose columns and name it fills, and the counts typed for every record.
// The counts are 16-bit like every count of the program, and so is their arithmetic.
struct SvsImport {
  const Shape& target;
  std::int16_t points = 0;  // N, the points of each half
  std::int16_t half = 0;    // 2N value lines of each half
  std::int16_t total = 0;   // 4N value lines per record
};

// N and 2N go to the count parameters as soon as N is read.
void AskDatums(Import& im, SvsImport& import, std::int16_t& dataCount, std::int16_t& enhCount) {
  TextChannel& out = im.rt.out;
  TextChannel& in = im.rt.in;
  PutText(out, "What is the number of datums per record <N>:");
  CheckIo(im.rt, kDatumsPromptSite);
  import.points = LowWord(GetInteger(in));
  SkipLine(in);
  CheckIo(im.rt, kDatumsReadSite);
  import.half = LowWord(2 * import.points);
  dataCount = import.points;
  enhCount = import.half;
  EchoCounts(im, "N=", import.points, "2N=", import.half, kDatumsEchoSite);
  import.total = LowWord(4 * import.points);
}

// The counters shown are those left by the record before (or by the last import).
void ShowHeader(Import& im, NameText& name) {
  TextChannel& out = im.rt.out;
  PutLineEnd(out);
  CheckIo(im.rt, kHeaderLineEndSite);
  PutText(out, "getting file name");
  PutLineEnd(out);
  CheckIo(im.rt, kHeaderTitleSite);
  PutText(out, "Nkount=");
  PutInteger(out, im.recordCounters.counterN);
  PutText(out, "  NNkount=");
  PutInteger(out, im.recordCounters.counterNN);
  PutLineEnd(out);
  CheckIo(im.rt, kHeaderCountersSite);
  TakeRecordName(im, name, "filename is ", kHeaderNameSite);
}

// The next line of the record that is no marker line (" * ").
void ReadValueLineText(Import& im) {
  ReadSourceLine(im);
  while (im.reader.recordTag.View() == " * ") ReadSourceLine(im);
}

// Within each half the lines alternate X and Y of points 1 to N; the counter restarts with the
// second half.
void ReadValueLine(Import& im, SvsImport& import, int k) {
  TextChannel& out = im.rt.out;
  std::int16_t& counter = im.recordCounters.counterN;
  EchoRecordLine(im, kValueLineEndSite, kValueTextSite);
  counter = static_cast<std::int16_t>(counter + 1);
  PutText(out, "N=");
  PutInteger(out, counter);
  CheckIo(im.rt, kValueCounterSite);
  const int index = (counter + 1) / 2;
  const bool isX = counter % 2 != 0;
  TakeNumberText(im, 1, 14);
  PutText(out, isX ? "X=" : " Y=");
  PutText(out, im.reader.numberText);
  CheckIo(im.rt, kNumberTextSite);
  const bool firstHalf = k <= import.half;
  CoordColumn& column = firstHalf ? (isX ? import.target.dataX : import.target.dataY)
                                  : (isX ? import.target.enhX : import.target.enhY);
  StoreNumberText(im, column, index, kValueStoreSite);
  PutText(out, " / ");
  CheckIo(im.rt, kSeparatorSite);
  if (k == import.half) {
    counter = 0;
    PutLineEnd(out);
    PutText(out, "Switching to 2nd SVD!");
    PutLineEnd(out);
    CheckIo(im.rt, kSwitchSite);
  }
}

// Within a record only the marker tag is tested: a line tagged "end" or "$$ " among the value
// lines is a value line. Every value line is read, also past the 60 entries of a column, so that
// the text stays in step; the store keeps at most 60 points of each half.
void ReadRecord(Import& im, SvsImport& import) {
  ShowHeader(im, import.target.name);
  im.recordCounters.counterN = 0;
  for (int k = 1; k <= import.total; ++k) {
    ReadValueLineText(im);
    ReadValueLine(im, import, k);
  }
  const std::int16_t stored = StoredCount(import.points);
  StoreRecordShape(im.rt, im.files, import.target, stored, stored, im.recordNames);
}

}  // namespace

void ImportSvs(Import& im, const Shape& target) {
  OpenSourceText(im, ".svs");
  SvsImport import{target};
  AskDatums(im, import, target.dataCount, target.enhCount);
  ReadRecordsToEnd(im, target, [&im, &import] { ReadRecord(im, import); });
  CloseSourceText(im);
}
