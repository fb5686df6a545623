#include "editing/RawMultiplier.h"

#include "numbers/RealText.h"
#include "runtime/Termination.h"
#include "runtime/TextChannel.h"

namespace {
constexpr FailureSite kPromptSite = {unit::kRawMultiplier, 1};
constexpr FailureSite kStoreSite = {unit::kRawMultiplier, 2};
constexpr FailureSite kReadSite = {unit::kRawMultiplier, 3};
}  // namespace

void AskRawMultiplier(Real6& multiplier) {
  TextChannel& out = StandardOutput();
  TextChannel& in = StandardInput();
  PutText(out, "Enter multiplier of raw data: ");
  CheckIo(kPromptSite);
  // A bad token leaves 0 here and its code pending: the check after the line skip stops then.
  multiplier = ToReal6(GetReal(in), kStoreSite);
  SkipLine(in);
  CheckIo(kReadSite);
}
