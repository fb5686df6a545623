#include "editing/RawMultiplier.h"

#include "runtime/CheckedReal.h"
#include "runtime/Correction.h"
#include "runtime/RealChannel.h"
#include "runtime/Termination.h"
#include "runtime/TextChannel.h"

namespace {
constexpr FailureSite kPromptSite = {unit::kRawMultiplier, 1};
constexpr FailureSite kStoreSite = {unit::kRawMultiplier, 2};
constexpr FailureSite kReadSite = {unit::kRawMultiplier, 3};
}  // namespace

void AskRawMultiplier(Runtime& rt, Real6& multiplier) {
  const Real6 old = multiplier;
  AskAgainOnMistake(rt, [&] {
    multiplier = old;
    TextChannel& out = rt.out;
    TextChannel& in = rt.in;
    PutText(out, "Enter multiplier of raw data: ");
    CheckIo(rt, kPromptSite);
    // A bad token leaves 0 here and its code pending: the check after the line skip stops then.
    multiplier = ToReal6(rt, GetReal(in), kStoreSite);
    SkipLine(in);
    CheckIo(rt, kReadSite);
  });
}
