#pragma once
// Exact conversions between decimal digits and the extended format: binary to 18 significant
// decimal digits, and decimal digits to the nearest extended value. Both round once, to nearest,
// a tie to the even neighbour.
//
// The conversions work on integers: a 64-bit mantissa with a binary exponent on one side, decimal
// digits with a decimal exponent on the other. They bound the exact result between two 192-bit
// products with a 128-bit power of five; when both bounds round alike that is the result, and
// only when they do not (a value within about 2^-60 of a rounding edge, a subnormal result) the
// exact big-number conversion of ExactConversion.h decides.

#include <cstdint>

#include "numbers/Extended.h"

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

// The 18 significant digits of value (its mantissa not 0), correctly rounded.
DecimalDigits BinaryToDecimal(BinaryNumber value);

// The longest digit string taken whole; a longer one keeps a sticky last digit (texts hold at
// most 255 characters, so that never happens in the program).
inline constexpr int kMaxDecimalDigits = 256;

// Digits (values 0 to 9, the first not 0; at most kMaxDecimalDigits) x 10^exponent rounded once
// to the extended format: a 64-bit mantissa with its top bit set, or a subnormal value (a smaller
// mantissa with the lowest exponent), or 0 (mantissa 0) for a result below the smallest subnormal
// value. Returns false when the result overflows the extended range.
bool DecimalToBinary(const std::uint8_t* digits, int count, int exponent, BinaryNumber& result);

// floor(log10(value)) or one less, for a mantissa that is not 0.
int DecimalExponentEstimate(BinaryNumber value);

// The same on the extended type.
// The 18 significant digits of a finite magnitude above 0, correctly rounded.
DecimalDigits ExactDecimalDigits(Extended magnitude);
// Returns false when the result overflows the extended range; a result below the smallest
// subnormal value is 0.
bool DecimalToExtended(const std::uint8_t* digits, int count, int exponent, Extended& result);
