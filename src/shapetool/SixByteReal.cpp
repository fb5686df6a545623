#include "shapetool/SixByteReal.h"

#include "numbers/RealText.h"
#include "runtime/Runtime.h"

namespace {

// ToReal6 is only called on values that fit, so it never stops at this site.
constexpr FailureSite kNeverReached = {0, 0};

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

}  // namespace

bool FitsReal6(Extended value) {
  static const Extended kLimit = FromParts(false, (1ull << 41) - 1, 86);  // 2^127 - 2^86
  return IsFinite(value) && Abs(value) < kLimit;
}

std::optional<Real6> RoundToReal6(Extended value) {
  if (!FitsReal6(value)) return std::nullopt;
  // The runtime is there for the signature alone: no failure can happen, nothing is written.
  static Runtime rt;
  return ToReal6(rt, value, kNeverReached);
}

RealReading ReadReal6(std::string_view text, Real6& value) {
  int errorPosition = 0;
  const Extended read = ParseReal(TrimBlanks(text), errorPosition);
  if (errorPosition != 0) return RealReading::kNotANumber;
  std::optional<Real6> rounded = RoundToReal6(read);
  if (!rounded) return RealReading::kTooLarge;
  value = *rounded;
  return RealReading::kRead;
}
