#pragma once
// The codes of the program's numeric failures (CheckedReal.h raises them).

#include <cstdint>

namespace real_failure {
inline constexpr std::int16_t kDivisionByZero = 200;
inline constexpr std::int16_t kOverflow = 205;  // beyond the extended range or the Real6's
inline constexpr std::int16_t kInvalidOperation = 207;
}  // namespace real_failure
