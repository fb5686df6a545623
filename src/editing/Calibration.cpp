#include "editing/Calibration.h"

#include <algorithm>

#include "numbers/RealText.h"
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
Real6 AskMultiplier(Real6 current, int shapeNumber) {
  TextChannel& out = StandardOutput();
  PutText(out, "current unit multiplier for shape-");
  PutInteger(out, shapeNumber);
  PutText(out, ": ");
  PutReal(out, ToExtended(current), 23);
  PutLineEnd(out);
  CheckIo(kCurrentMultiplierSite);
  PutText(out, "new multiplier for shape-");
  PutInteger(out, shapeNumber);
  PutText(out, ": ");
  PutLineEnd(out);
  CheckIo(kNewMultiplierPromptSite);
  // No line skip: what ends the number (normally the line end) is read at the next prompt.
  Real6 typed = ToReal6(GetReal(StandardInput()), kStoreMultiplierSite);
  CheckIo(kMultiplierReadSite);
  return typed;
}

// Entries 1 to count (at most the capacity of a column), each product rounded as it is stored;
// the data and the enhancement columns store at sites of their own.
void Scale(CoordColumn& x, CoordColumn& y, std::int16_t count, Extended multiplier,
           FailureSite xSite, FailureSite ySite) {
  const int last = std::min<int>(count, kColumnCapacity);
  for (int i = 1; i <= last; ++i) {
    x[i] = ToReal6(ToExtended(x[i]) * multiplier, xSite);
    y[i] = ToReal6(ToExtended(y[i]) * multiplier, ySite);
  }
}

}  // namespace

void Calibrate(Real6 multiplier, std::int16_t enhCount, CoordColumn& dataX, CoordColumn& dataY,
               CoordColumn& enhX, CoordColumn& enhY, int shapeNumber) {
  if (ToExtended(multiplier) == 1.0L) multiplier = AskMultiplier(multiplier, shapeNumber);
  const Extended m = ToExtended(multiplier);
  Scale(dataX, dataY, workspace.dataCount, m, kStoreDataXSite, kStoreDataYSite);
  Scale(enhX, enhY, enhCount, m, kStoreEnhXSite, kStoreEnhYSite);
}
