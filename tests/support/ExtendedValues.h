#pragma once
// Extended values in tests, stated exactly and the same on every machine: as an integer times a
// power of two, or through the six bytes of a Real6 image. Failure messages show them as their
// 18 significant digits and their bits.

#include <cstdint>
#include <ostream>

#include "numbers/Extended.h"

// m x 2^exponent, rounded once (exact for every m of up to 64 bits and an exponent in range).
//   Scaled(5, -1) is 2.5, Scaled(-7, 0) is -7, Scaled(1, -39) one unit of a Real6 in [1, 2).
Extended Scaled(std::int64_t m, int exponent);

// "2.50000000000000000E+0000 [4000 A000000000000000]": the digits, then the exponent field with
// the sign and the mantissa.
std::ostream& operator<<(std::ostream& out, Extended value);
