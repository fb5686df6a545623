/*
 * Computes first and checks afterwards: the four operations pass their result through
 * CheckedResult, which lets only finite values out. The conversions instead stop when the rounding
 * gives no value.
 */
#include "runtime/CheckedReal.h"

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
  // Tested before dividing: 5 / 0 would otherwise give an infinity and stop as an overflow, not as
  // a division by zero. A NaN over zero counts as an invalid operation.
  if (b == 0) {
    RunError(rt,
             a == 0 || IsNan(a) ? real_failure::kInvalidOperation : real_failure::kDivisionByZero,
             site);
  }
  return CheckedResult(rt, a / b, site);
}

std::int32_t RoundToInt32(Runtime& rt, Extended value, FailureSite site) {
  const std::optional<std::int32_t> nearest = NearestInt32(value);
  // RunError must not return here, since an empty nearest has nothing to dereference.
  if (!nearest) RunError(rt, real_failure::kInvalidOperation, site);
  return *nearest;
}

Real6 ToReal6(Runtime& rt, Extended value, FailureSite site) {
  const std::optional<Real6> rounded = RoundToReal6(value);
  // A finite Extended can still be too large for Real6.
  if (!rounded) RunError(rt, real_failure::kOverflow, site);
  return *rounded;
}
