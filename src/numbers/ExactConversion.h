#pragma once
// The exact decimal conversions on big naturals: every value of the extended range, in time
// that grows with the size of its exponent. The fast conversions (DecimalConversion.h) fall back
// to these where 128-bit bounds cannot decide the rounding, and the tests compare with them.

#include <cstdint>

#include "numbers/ConversionForms.h"

// As BinaryToDecimal.
DecimalDigits ExactBinaryToDecimal(BinaryNumber value);
// As DecimalToBinary.
bool ExactDecimalToBinary(const std::uint8_t* digits, int count, int exponent,
                          BinaryNumber& result);
