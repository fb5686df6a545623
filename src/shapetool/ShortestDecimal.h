#pragma once
// The shortest decimal text of a six-byte real: the fewest significant digits that the program's
// own reading (ParseReal, then its rounding to six bytes) turns back into exactly the same six
// bytes; of two such texts with as few digits, the one nearer the value.
//
// Plain digits for magnitudes from 1e-6 up to below 1e15 ("3.25", "-0.001", "120"), else one
// digit before the point and a decimal exponent ("1.5e20", "-2e-30"); "0" for zero. The text is
// also a JSON number.

#include <string>

#include "numbers/Real6.h"

std::string ShortestDecimal(const Real6& value);

// The text of digits x 10^exponent in the form above (digits: '0' to '9', the first not '0';
// trailing zeros are moved into the exponent).
std::string DecimalText(bool negative, std::string digits, int exponent);
