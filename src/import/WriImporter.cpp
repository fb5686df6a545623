#include "import/WriImporter.h"

#include <string_view>

#include "files/ShapeFile.h"
#include "import/SourceText.h"
#include "import/WriLogicalLines.h"
#include "numbers/RealText.h"
#include "runtime/CheckedReal.h"
#include "runtime/RealChannel.h"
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

constexpr int kTagLength = RecordTagText::kCapacity;
constexpr int kFieldWidth = 14;  // characters taken behind a field's label
constexpr int kConstWidth = 23;  // the scientific form with 15 significant digits

bool TagIs(Import& im, std::string_view tag) {
  return im.reader.recordTag.View() == tag;
}

void ReInitialise(Import& im, const Shape& target) {
  PutText(im.rt.out, "re-init");
  CheckIo(im.rt, kReInitSite);
  im.wri.breakSeen = false;
  im.wri.recordCount = 0;
  target.dataCount = 0;
  target.enhCount = 0;
  im.wri.dataMode = false;
  im.wri.enhanceMode = false;
}

void NextLogicalLine(Import& im) {
  if (im.window.index != 0 && im.window.linePending) {
    TakePendingLine(im);
  } else {
    ReadLogicalLine(im);
  }
}

void PrintRecordCount(Import& im) {
  im.wri.breakSeen = true;
  TextChannel& out = im.rt.out;
  PutInteger(out, im.wri.recordCount, 4);
  PutLineEnd(out);
  CheckIo(im.rt, kCountLineSite);
  im.wri.recordCount = 0;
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
Extended FieldNumber(Import& im, std::string_view label) {
  NumberTextText& number = im.reader.numberText;
  int at = FindText(label, im.reader.lineBuffer);
  number = SubText(im.reader.lineBuffer, at + 3, kFieldWidth);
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
void ComputeScaleConst(Import& im) {
  Real6 sum = {};
  Real6 steps = {};
  const Extended first = ToExtended(im.wri.calibList[1]);
  for (int i = 2; i <= im.wri.calibCount; ++i) {
    sum = ToReal6(im.rt, (ToExtended(sum) + ToExtended(im.wri.calibList[i])) - first, kSumSite);
    steps = ToReal6(im.rt, (ToExtended(steps) + i) - 1, kStepsSite);
  }
  if (ToExtended(sum) == 0) {
    im.wri.scaleConst = kRealOne;
    return;
  }
  Extended product =
      CheckedMultiply(im.rt, ToExtended(im.wri.stepValue), ToExtended(steps), kProductSite);
  Extended quotient = CheckedDivide(im.rt, product, ToExtended(sum), kDivisionSite);
  im.wri.scaleConst = ToReal6(im.rt, quotient, kQuotientSite);
}

void OnHeader(Import& im, const Shape& target) {
  TextChannel& out = im.rt.out;
  PutLineEnd(out);
  CheckIo(im.rt, kHeaderLineEndSite);
  TrimLineBuffer(im);
  // No "@@", or "@@" first: the empty name.
  const int end = FindText("@@", im.reader.lineBuffer);
  target.name = SubText(im.reader.lineBuffer, 1, end - 1);
  // Mended: a name (or the "@@" that ends it) in the part of a line past its 100th character is
  // lost; the store refuses the name that is left.
  if (!WholeUpTo(im, end == 0 ? kWholeLine : end + 1)) target.name.MarkCut();
  im.wri.dataMode = true;
  PutText(out, target.name);
  PutText(out, ":");
  CheckIo(im.rt, kHeaderNameSite);
  ComputeScaleConst(im);
  PutText(out, " CONST=");
  PutReal(out, ToExtended(im.wri.scaleConst), kConstWidth);
  PutText(out, "/");
  CheckIo(im.rt, kHeaderConstSite);
}

// The next entry of a 60-entry list, or 0 when the list is full: further points and readings
// are ignored, so no entry past 60 is written and no count goes above 60.
int NextEntry(std::int16_t& count) {
  if (count >= kColumnCapacity) return 0;
  return ++count;
}

void StorePoint(Import& im, CoordColumn& xs, CoordColumn& ys, std::int16_t& count) {
  int entry = NextEntry(count);
  if (entry == 0) return;
  const Extended scale = ToExtended(im.wri.scaleConst);
  xs[entry] =
      ToReal6(im.rt, CheckedMultiply(im.rt, FieldNumber(im, "X ="), scale, kPointXProductSite),
              kPointXSite);
  ys[entry] =
      ToReal6(im.rt, CheckedMultiply(im.rt, FieldNumber(im, "Y ="), scale, kPointYProductSite),
              kPointYSite);
}

void StoreReading(Import& im) {
  int entry = NextEntry(im.wri.calibCount);
  if (entry == 0) return;
  im.wri.calibList[entry] = ToReal6(im.rt, FieldNumber(im, "D ="), kReadingSite);
}

void OnPointLine(Import& im, const Shape& target) {
  TrimLineBuffer(im);
  if (im.wri.dataMode) {
    StorePoint(im, target.dataX, target.dataY, target.dataCount);
  } else if (im.wri.enhanceMode) {
    StorePoint(im, target.enhX, target.enhY, target.enhCount);
  } else {
    StoreReading(im);
  }
}

void OnUnitLine(Import& im) {
  im.wri.stepValue = ToReal6(im.rt, NumberOrFailurePosition(im.reader.lineBuffer), kStepValueSite);
}

void OnCalibration(Import& im) {
  im.wri.calibCount = 0;
  im.wri.dataMode = false;
  im.wri.enhanceMode = false;
}

// With "group" in its text: stores the group and goes on (the tag "new" re-initialises at the
// next pass). Without: prints the counts and ends the import, with its count line.
void OnEndLine(Import& im, const Shape& target, int& tagLength) {
  TextChannel& out = im.rt.out;
  if (FindText("group", im.reader.lineBuffer) != 0) {
    PutText(out, "storing ");
    PutText(out, target.name);
    CheckIo(im.rt, kStoringSite);
    StoreRecordShape(im.rt, im.files, target, target.dataCount, target.enhCount, im.recordNames);
    im.reader.recordTag = "new";
    return;
  }
  PutText(out, "N=");
  PutInteger(out, target.dataCount);
  PutText(out, "  N=");
  PutInteger(out, target.enhCount);
  CheckIo(im.rt, kEndCountsSite);
  tagLength = 0;
}

void ActOnRecord(Import& im, const Shape& target, int& tagLength) {
  if (TagIs(im, "$$ ")) {
    OnHeader(im, target);
  } else if (TagIs(im, " * ")) {
    OnPointLine(im, target);
  } else if (TagIs(im, " = ")) {
    OnUnitLine(im);
  } else if (TagIs(im, "## ")) {
    im.wri.dataMode = false;
    im.wri.enhanceMode = true;
  } else if (TagIs(im, "cal")) {
    OnCalibration(im);
  } else if (TagIs(im, "end")) {
    OnEndLine(im, target, tagLength);
  } else if (TagIs(im, "ini")) {
    ReInitialise(im, target);
  }
}

// One pass of the main loop: one logical line.
void InterpretNextLine(Import& im, const Shape& target) {
  if (TagIs(im, "new")) ReInitialise(im, target);
  NextLogicalLine(im);
  int tagLength = im.window.lineTag.Length();
  if (im.reader.recordTag.Length() == kTagLength) {
    ++im.wri.recordCount;
    ActOnRecord(im, target, tagLength);
  }
  if (tagLength < kTagLength) PrintRecordCount(im);
  // Reproduced on purpose: from the first short line on, every logical line is followed by a
  // reset, which drops the pending line (its text goes unread until the next re-init).
  if (im.wri.breakSeen) ResetWindow(im);
  ClearLogicalLine(im);
  im.reader.numberText.Clear();
}

}  // namespace

void ImportWri(Import& im, const Shape& target) {
  im.wri.stepValue = kRealOne;
  OpenSourceText(im, ".wri");
  ResetWindow(im);
  im.reader.recordTag.Clear();
  ReInitialise(im, target);
  im.wri.scaleConst = kRealOne;
  ClearLogicalLine(im);
  while (!TagIs(im, "end")) InterpretNextLine(im, target);
  CloseSourceText(im);
}
