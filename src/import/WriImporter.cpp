#include "import/WriImporter.h"

#include <string_view>

#include "files/ShapeFile.h"
#include "import/SourceText.h"
#include "import/WriLogicalLines.h"
#include "numbers/RealArithmetic.h"
#include "numbers/RealText.h"
#include "runtime/Termination.h"
#include "runtime/TextChannel.h"

namespace {

constexpr FailureSite kReInitSite = {unit::kWriImporter, 1};
constexpr FailureSite kCountLineSite = {unit::kWriImporter, 2};
constexpr FailureSite kHeaderLineEndSite = {unit::kWriImporter, 3};
constexpr FailureSite kHeaderNameSite = {unit::kWriImporter, 4};
constexpr FailureSite kHeaderConstSite = {unit::kWriImporter, 5};
constexpr FailureSite kStoringSite = {unit::kWriImporter, 6};
constexpr FailureSite kEndCountsSite = {unit::kWriImporter, 7};
constexpr FailureSite kSumSite = {unit::kWriImporter, 8};
constexpr FailureSite kStepsSite = {unit::kWriImporter, 9};
constexpr FailureSite kQuotientSite = {unit::kWriImporter, 10};
constexpr FailureSite kPointXSite = {unit::kWriImporter, 11};
constexpr FailureSite kPointYSite = {unit::kWriImporter, 12};
constexpr FailureSite kReadingSite = {unit::kWriImporter, 13};
constexpr FailureSite kStepValueSite = {unit::kWriImporter, 14};
constexpr FailureSite kProductSite = {unit::kWriImporter, 15};
constexpr FailureSite kDivisionSite = {unit::kWriImporter, 16};
constexpr FailureSite kPointXProductSite = {unit::kWriImporter, 17};
constexpr FailureSite kPointYProductSite = {unit::kWriImporter, 18};

constexpr Real6 kRealOne = {{0x81, 0, 0, 0, 0, 0}};
constexpr int kTagLength = RecordTagText::kCapacity;
constexpr int kFieldWidth = 14;  // characters taken behind a field's label
constexpr int kConstWidth = 23;  // the scientific form with 15 significant digits

// The interpreter's state. Only stepValue lives for one import; the rest is kept between imports.
struct WriImportState {
  Real6 stepValue = kRealOne;   // the value of one calibration step, set by unit lines
  Real6 scaleConst = kRealOne;  // applied to every X and Y value; 1.0 at the start of an import
  CoordColumn calibList{};      // the "D =" readings in the order read
  std::int16_t calibCount = 0;
  bool dataMode = false;         // point lines are data points (whatever enhanceMode holds)
  bool enhanceMode = false;      // point lines are enhancement points; neither flag: readings
  bool breakSeen = false;        // a logical line was followed by a short raw line
  std::int16_t recordCount = 0;  // logical lines with a three-character tag since the count line
};

WriImportState state;

// The seven parameters of the running import.
struct ImportTarget {
  CoordColumn& dataX;
  CoordColumn& dataY;
  CoordColumn& enhX;
  CoordColumn& enhY;
  std::int16_t& dataCount;
  std::int16_t& enhCount;
  NameText& name;
};

bool TagIs(std::string_view tag) {
  return reader.recordTag.View() == tag;
}

void ReInitialise(ImportTarget& target) {
  PutText(StandardOutput(), "re-init");
  CheckIo(kReInitSite);
  state.breakSeen = false;
  state.recordCount = 0;
  target.dataCount = 0;
  target.enhCount = 0;
  state.dataMode = false;
  state.enhanceMode = false;
}

void NextLogicalLine() {
  if (window.index != 0 && window.linePending) {
    TakePendingLine();
  } else {
    ReadLogicalLine();
  }
}

void PrintRecordCount() {
  state.breakSeen = true;
  TextChannel& out = StandardOutput();
  PutInteger(out, state.recordCount, 4);
  PutLineEnd(out);
  CheckIo(kCountLineSite);
  state.recordCount = 0;
}

// A number that does not convert is replaced by the position where its conversion failed.
Extended NumberOrFailurePosition(std::string_view text) {
  int errorPosition = 0;
  Extended value = ParseReal(text, errorPosition);
  return errorPosition == 0 ? value : static_cast<Extended>(errorPosition);
}

// The number behind a three-character label such as "X =": up to 14 characters from just behind
// the label (from position 3 when the label is missing), up to the first blank after the number;
// a number with no blank behind it gives the empty text, whose failure position is 1.
Extended FieldNumber(std::string_view label) {
  NumberTextText& number = reader.numberText;
  int at = FindText(label, reader.lineBuffer);
  number = SubText(reader.lineBuffer, at + 3, kFieldWidth);
  int first = 1;
  while (first <= number.Length() && number.At(first) == ' ') ++first;
  number = SubText(number, first, number.Length());
  number = SubText(number, 1, FindText(" ", number) - 1);
  return NumberOrFailurePosition(number);
}

// ScaleConst = StepValue * sum(i - 1) / sum(Di - D1), i from 2 to CalibCount, both sums held
// as Real6 after every step. When the sum of differences is 0 (fewer than two readings, readings
// equal to the first, or differences that cancel) there is no quotient: the values are then
// taken as they stand (1.0).
void ComputeScaleConst() {
  Real6 sum = {};
  Real6 steps = {};
  const Extended first = ToExtended(state.calibList[1]);
  for (int i = 2; i <= state.calibCount; ++i) {
    sum = ToReal6((ToExtended(sum) + ToExtended(state.calibList[i])) - first, kSumSite);
    steps = ToReal6((ToExtended(steps) + i) - 1, kStepsSite);
  }
  if (ToExtended(sum) == 0) {
    state.scaleConst = kRealOne;
    return;
  }
  Extended product = CheckedMultiply(ToExtended(state.stepValue), ToExtended(steps), kProductSite);
  Extended quotient = CheckedDivide(product, ToExtended(sum), kDivisionSite);
  state.scaleConst = ToReal6(quotient, kQuotientSite);
}

void OnHeader(ImportTarget& target) {
  TextChannel& out = StandardOutput();
  PutLineEnd(out);
  CheckIo(kHeaderLineEndSite);
  TrimLineBuffer();
  // No "@@", or "@@" first: the empty name.
  target.name = SubText(reader.lineBuffer, 1, FindText("@@", reader.lineBuffer) - 1);
  state.dataMode = true;
  PutText(out, target.name);
  PutText(out, ":");
  CheckIo(kHeaderNameSite);
  ComputeScaleConst();
  PutText(out, " CONST=");
  PutReal(out, ToExtended(state.scaleConst), kConstWidth);
  PutText(out, "/");
  CheckIo(kHeaderConstSite);
}

// The next entry of a 60-entry list, or 0 when the list is full: further points and readings
// are ignored, so no entry past 60 is written and no count goes above 60.
int NextEntry(std::int16_t& count) {
  if (count >= kColumnCapacity) return 0;
  return ++count;
}

void StorePoint(CoordColumn& xs, CoordColumn& ys, std::int16_t& count) {
  int entry = NextEntry(count);
  if (entry == 0) return;
  const Extended scale = ToExtended(state.scaleConst);
  xs[entry] = ToReal6(CheckedMultiply(FieldNumber("X ="), scale, kPointXProductSite), kPointXSite);
  ys[entry] = ToReal6(CheckedMultiply(FieldNumber("Y ="), scale, kPointYProductSite), kPointYSite);
}

void StoreReading() {
  int entry = NextEntry(state.calibCount);
  if (entry == 0) return;
  state.calibList[entry] = ToReal6(FieldNumber("D ="), kReadingSite);
}

void OnPointLine(ImportTarget& target) {
  TrimLineBuffer();
  if (state.dataMode) {
    StorePoint(target.dataX, target.dataY, target.dataCount);
  } else if (state.enhanceMode) {
    StorePoint(target.enhX, target.enhY, target.enhCount);
  } else {
    StoreReading();
  }
}

void OnUnitLine() {
  state.stepValue = ToReal6(NumberOrFailurePosition(reader.lineBuffer), kStepValueSite);
}

void OnCalibration() {
  state.calibCount = 0;
  state.dataMode = false;
  state.enhanceMode = false;
}

// With "group" in its text: stores the group and goes on (the tag "new" re-initialises at the
// next pass). Without: prints the counts and ends the import, with its count line.
void OnEndLine(ImportTarget& target, int& tagLength) {
  TextChannel& out = StandardOutput();
  if (FindText("group", reader.lineBuffer) != 0) {
    PutText(out, "storing ");
    PutText(out, target.name);
    CheckIo(kStoringSite);
    StoreShape(target.dataX, target.dataY, target.enhX, target.enhY, target.dataCount,
               target.enhCount, target.name);
    reader.recordTag = "new";
    return;
  }
  PutText(out, "N=");
  PutInteger(out, target.dataCount);
  PutText(out, "  N=");
  PutInteger(out, target.enhCount);
  CheckIo(kEndCountsSite);
  tagLength = 0;
}

void ActOnRecord(ImportTarget& target, int& tagLength) {
  if (TagIs("$$ ")) {
    OnHeader(target);
  } else if (TagIs(" * ")) {
    OnPointLine(target);
  } else if (TagIs(" = ")) {
    OnUnitLine();
  } else if (TagIs("## ")) {
    state.dataMode = false;
    state.enhanceMode = true;
  } else if (TagIs("cal")) {
    OnCalibration();
  } else if (TagIs("end")) {
    OnEndLine(target, tagLength);
  } else if (TagIs("ini")) {
    ReInitialise(target);
  }
}

// One pass of the main loop: one logical line.
void InterpretNextLine(ImportTarget& target) {
  if (TagIs("new")) ReInitialise(target);
  NextLogicalLine();
  int tagLength = window.lineTag.Length();
  if (reader.recordTag.Length() == kTagLength) {
    ++state.recordCount;
    ActOnRecord(target, tagLength);
  }
  if (tagLength < kTagLength) PrintRecordCount();
  // Reproduced on purpose: from the first short line on, every logical line is followed by a
  // reset, which drops the pending line (its text goes unread until the next re-init).
  if (state.breakSeen) ResetWindow();
  reader.lineBuffer.Clear();
  reader.numberText.Clear();
}

}  // namespace

void WriImporter(CoordColumn& dataX, CoordColumn& dataY, CoordColumn& enhX, CoordColumn& enhY,
                 std::int16_t& dataCount, std::int16_t& enhCount, NameText& name) {
  ImportTarget target = {dataX, dataY, enhX, enhY, dataCount, enhCount, name};
  state.stepValue = kRealOne;
  OpenSourceText(".wri");
  ResetWindow();
  reader.recordTag.Clear();
  ReInitialise(target);
  state.scaleConst = kRealOne;
  reader.lineBuffer.Clear();
  while (!TagIs("end")) InterpretNextLine(target);
  CloseSourceText();
}

void ResetWriImporter() {
  state = WriImportState{};
  ResetLogicalLines();
}
