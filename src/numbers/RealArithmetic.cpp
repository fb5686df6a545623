/*
 * Arithmetic on extended reals in which a NaN or infinite result is reported through RunError at
 * the caller's site. The four operations pass their raw result through one shared check; rounding
 * to an integer makes its own range test.
 */
#include "numbers/RealArithmetic.h"

#include <limits>

#include "runtime/Termination.h"

Extended CheckedResult(Runtime& rt, Extended value, FailureSite site) {
  if (IsNan(value)) RunError(rt, real_failure::kInvalidOperation, site);
  if (IsInf(value)) RunError(rt, real_failure::kOverflow, site);
  return value;
}

Extended CheckedAdd(Runtime& rt, Extended a, Extended b, FailureSite site) {
  return CheckedResult(rt, a + b, site);
}

Extended CheckedSubtract(Runtime& rt, Extended a, Extended b, FailureSite site) {
  return CheckedResult(rt, a - b, site);
}

Extended CheckedMultiply(Runtime& rt, Extended a, Extended b, FailureSite site) {
  return CheckedResult(rt, a * b, site);
}

Extended CheckedDivide(Runtime& rt, Extended a, Extended b, FailureSite site) {
  // Tested before dividing, because the infinite quotient of 1 / 0 would otherwise be reported as
  // an overflow; 0 / 0 counts as an invalid operation.
  if (b == 0) {
    RunError(rt,
             a == 0 || IsNan(a) ? real_failure::kInvalidOperation : real_failure::kDivisionByZero,
             site);
  }
  return CheckedResult(rt, a / b, site);
}

std::int32_t RoundToInt32(Runtime& rt, Extended value, FailureSite site) {
  constexpr Extended kLowest = std::numeric_limits<std::int32_t>::min();
  constexpr Extended kHighest = std::numeric_limits<std::int32_t>::max();
  // Ties to even, done by hand.
  Extended below = Floor(value);
  Extended rest = value - below;  // exact for every value that can be in range
  Extended rounded = below;
  const Extended half = FromParts(false, 1, -1);
  // 2.5 stays at 2, 3.5 goes to 4, and -2.5 has floor -3, which is odd, so it goes to -2.
  if (rest > half || (rest == half && Fmod(below, 2) != 0)) rounded = below + 1;
  // Negated so that a NaN, which fails both comparisons, is refused too. Testing after rounding
  // accepts 2147483647.4 but not 2147483647.5.
  if (!(rounded >= kLowest && rounded <= kHighest))
    RunError(rt, real_failure::kInvalidOperation, site);
  return static_cast<std::int32_t>(TruncateToInt64(rounded));
}
