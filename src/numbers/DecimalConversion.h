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

#include "numbers/ConversionForms.h"
#include "numbers/Extended.h"

// The 18 significant digits of value (its mantissa not 0), correctly rounded.
DecimalDigits BinaryToDecimal(BinaryNumber value);

// Digits (values 0 to 9, the first not 0; at most kMaxDecimalDigits) x 10^exponent rounded once
// to the extended format: a 64-bit mantissa with its top bit set, or a subnormal value (a smaller
// mantissa with the lowest exponent), or 0 (mantissa 0) for a result below the smallest subnormal
// value. Returns false when the result overflows the extended range.
bool DecimalToBinary(const std::uint8_t* digits, int count, int exponent, BinaryNumber& result);

// The same for whole (below 10^19) x 10^exponent, whole 0 giving 0.
bool WholeDecimalToBinary(std::uint64_t whole, int exponent, BinaryNumber& result);

// The same on the extended type.
// The 18 significant digits of a finite magnitude above 0, correctly rounded.
DecimalDigits ExactDecimalDigits(Extended magnitude);
// Returns false when the result overflows the extended range; a result below the smallest
// subnormal value is 0.
bool DecimalToExtended(const std::uint8_t* digits, int count, int exponent, Extended& result);
bool WholeDecimalToExtended(std::uint64_t whole, int exponent, Extended& result);
