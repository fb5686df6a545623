#pragma once
// The two forms the decimal conversions take a value in: a 64-bit mantissa with a binary
// exponent, and 18 significant decimal digits with a decimal exponent; the range of the extended
// format in each.

#include <bit>
#include <cstdint>

inline constexpr int kSignificantDigits = 18;

// magnitude = d1.d2...d18 x 10^exponent, digits as characters '0' to '9'.
struct DecimalDigits {
  char digits[kSignificantDigits];
  int exponent;
};

// mantissa x 2^exponent.
struct BinaryNumber {
  std::uint64_t mantissa;
  int exponent;
};

// The range of the extended format, as the exponent of the last mantissa bit.
inline constexpr int kLowestBinaryExponent = -16445;     // of the smallest subnormal value
inline constexpr int kHighestBinaryExponent = 16320;     // of the largest value
inline constexpr int kOverflowDecimalExponent = 4933;    // 10^4933 is beyond the largest value
inline constexpr int kVanishingDecimalExponent = -4952;  // 10^-4952 is below half the smallest

// Every number of up to 19 decimal digits fits 64 bits: the most digits held in one integer.
inline constexpr int kWholeDecimalDigits = 19;

// The longest digit string taken whole; a longer one keeps a sticky last digit (texts hold at
// most 255 characters, so that never happens in the program).
inline constexpr int kMaxDecimalDigits = 256;

// floor(log10(value)) or one less, for a mantissa that is not 0: floor(n x log10(2)) for the
// binary exponent n of the leading bit, from log10(2) in 32-bit fixed point rounded towards the
// lower product.
constexpr int DecimalExponentEstimate(BinaryNumber value) {
  constexpr std::int64_t kLog10Of2Below = 1292913986;  // log10(2) x 2^32 = 1292913986.28...
  constexpr std::int64_t kLog10Of2Above = 1292913987;
  std::int64_t n = value.exponent + std::bit_width(value.mantissa) - 1;
  return static_cast<int>((n * (n >= 0 ? kLog10Of2Below : kLog10Of2Above)) >> 32);
}
