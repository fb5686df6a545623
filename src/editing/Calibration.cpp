#include "editing/Calibration.h"

#include <algorithm>

#include "runtime/CheckedReal.h"
#include "runtime/Correction.h"
#include "runtime/RealChannel.h"
#include "runtime/Termination.h"
#include "runtime/TextChannel.h"

namespace {
constexpr FailureSite kCurrentMultiplierSite = {unit::kCalibration, 1};
constexpr FailureSite kNewMultiplierPromptSite = {unit::kCalibration, 2};
constexpr FailureSite kStoreMultiplierSite = {unit::kCalibration, 3};
constexpr FailureSite kMultiplierReadSite = {unit::kCalibration, 4};
constexpr FailureSite kStoreDataXSite = {unit::kCalibration, 5};
constexpr FailureSite kStoreDataYSite = {unit::kCalibration, 6};
constexpr FailureSite kStoreEnhXSite = {unit::kCalibration, 7};
constexpr FailureSite kStoreEnhYSite = {unit::kCalibration, 8};

// The multiplier for this one calibration; the caller's multiplier stays 1.0.
Real6 AskMultiplier(Runtime& rt, Real6 current, int shapeNumber) {
  TextChannel& out = rt.out;
  PutText(out, "current unit multiplier for shape-");
  PutInteger(out, shapeNumber);
  PutText(out, ": ");
  PutReal(out, ToExtended(current), 23);
  PutLineEnd(out);
  CheckIo(rt, kCurrentMultiplierSite);
  Real6 typed{};
  AskAgainOnMistake(rt, [&] {
    PutText(out, "new multiplier for shape-");
    PutInteger(out, shapeNumber);
    PutText(out, ": ");
    PutLineEnd(out);
    CheckIo(rt, kNewMultiplierPromptSite);
    // No line skip: what ends the number (normally the line end) is read at the next prompt.
    typed = ToReal6(rt, GetReal(rt.in), kStoreMultiplierSite);
    // At a terminal every answer is a line of its own.
    if (rt.correcting) rt.in.FinishLine();
    CheckIo(rt, kMultiplierReadSite);
  });
  return typed;
}

// Entries 1 to count (at most the capacity of a column), each product rounded as it is stored;
// the data and the enhancement columns store at sites of their own.
void Scale(Runtime& rt, CoordColumn& x, CoordColumn& y, std::int16_t count, Extended multiplier,
           FailureSite xSite, FailureSite ySite) {
  const int last = std::min<int>(count, kColumnCapacity);
  for (int i = 1; i <= last; ++i) {
    x[i] = ToReal6(rt, ToExtended(x[i]) * multiplier, xSite);
    y[i] = ToReal6(rt, ToExtended(y[i]) * multiplier, ySite);
  }
}

}  // namespace

void Calibrate(Runtime& rt, Real6 multiplier, const Shape& shape) {
  if (ToExtended(multiplier) == 1) multiplier = AskMultiplier(rt, multiplier, shape.number);
  const Extended m = ToExtended(multiplier);
  Scale(rt, shape.dataX, shape.dataY, shape.dataCount, m, kStoreDataXSite, kStoreDataYSite);
  Scale(rt, shape.enhX, shape.enhY, shape.enhCount, m, kStoreEnhXSite, kStoreEnhYSite);
}
