#pragma once
// Exact conversions between decimal digits and the extended format, on fixed-size natural
// numbers: binary to 18 significant decimal digits, and decimal digits to the nearest extended
// value. Both round once, to nearest, a tie to the even neighbour.

#include <cstdint>

#include "numbers/Extended.h"

inline constexpr int kSignificantDigits = 18;

// magnitude = d1.d2...d18 x 10^exponent, digits as characters '0' to '9'.
struct DecimalDigits {
  char digits[kSignificantDigits];
  int exponent;
};

// The 18 significant digits of a finite magnitude above 0, correctly rounded.
DecimalDigits ExactDecimalDigits(Extended magnitude);

// The longest digit string taken whole; a longer one keeps a sticky last digit (texts hold at
// most 255 characters, so that never happens in the program).
inline constexpr int kMaxDecimalDigits = 256;

// Digits (values 0 to 9, the first not 0) x 10^exponent rounded once to the extended format.
// Returns false when the result overflows the extended range; a result below the smallest
// subnormal value is 0.
bool DecimalToExtended(const std::uint8_t* digits, int count, int exponent, Extended& result);
