#include "numbers/RealArithmetic.h"

#include <cmath>

#include "runtime/Termination.h"

Extended CheckedResult(Runtime& rt, Extended value, FailureSite site) {
  if (std::isnan(value)) RunError(rt, real_failure::kInvalidOperation, site);
  if (std::isinf(value)) RunError(rt, real_failure::kOverflow, site);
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
  if (b == 0) {
    RunError(
        rt,
        a == 0 || std::isnan(a) ? real_failure::kInvalidOperation : real_failure::kDivisionByZero,
        site);
  }
  return CheckedResult(rt, a / b, site);
}

std::int32_t RoundToInt32(Runtime& rt, Extended value, FailureSite site) {
  constexpr Extended kLowest = -2147483648.0L;
  constexpr Extended kHighest = 2147483647.0L;
  // Ties to even, done by hand so that no rounding mode of the environment is involved.
  Extended below = std::floor(value);
  Extended rest = value - below;  // exact for every value that can be in range
  Extended rounded = below;
  if (rest > 0.5L || (rest == 0.5L && std::fmod(below, 2.0L) != 0)) rounded = below + 1;
  if (!(rounded >= kLowest && rounded <= kHighest))
    RunError(rt, real_failure::kInvalidOperation, site);
  return static_cast<std::int32_t>(rounded);
}
