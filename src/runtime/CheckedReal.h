#pragma once
// Real operations that can fail, as the program's numeric failures: 200 for a division by zero,
// 205 for a result beyond the extended range (or the six-byte real's), 207 for an invalid
// operation (0 / 0, or a real too large to be rounded to a 32-bit integer). Each stops the
// program at the caller's site. Results too small for the format become 0 (or a subnormal
// value) without failure. The numbers themselves are worked out in numbers/.

#include <cstdint>

#include "numbers/Extended.h"
#include "numbers/Real6.h"
#include "runtime/FailureSite.h"
#include "runtime/RealFailureCodes.h"
#include "runtime/Runtime.h"

// value itself when it is finite; an infinity stops with 205, a NaN with 207.
Extended CheckedResult(Runtime& rt, Extended value, FailureSite site);

Extended CheckedAdd(Runtime& rt, Extended a, Extended b, FailureSite site);
Extended CheckedSubtract(Runtime& rt, Extended a, Extended b, FailureSite site);
Extended CheckedMultiply(Runtime& rt, Extended a, Extended b, FailureSite site);
// a / b; b = 0 stops with 200 for a != 0 and with 207 for 0 / 0.
Extended CheckedDivide(Runtime& rt, Extended a, Extended b, FailureSite site);

// The nearest 32-bit integer, a tie to the even one; outside the 32-bit range stops with 207.
std::int32_t RoundToInt32(Runtime& rt, Extended value, FailureSite site);

// The Real6 of value (RoundToReal6); a value too large for one stops with 205.
Real6 ToReal6(Runtime& rt, Extended value, FailureSite site);
