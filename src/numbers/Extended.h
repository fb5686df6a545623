#pragma once
// The working precision of every real calculation: the extended format with a 64-bit mantissa
// and a 15-bit exponent.

#include <limits>

using Extended = long double;

static_assert(std::numeric_limits<Extended>::digits == 64,
              "vordix needs a long double with a 64-bit mantissa (the x87 extended format, as on "
              "x86-64 Linux); this compiler or target has none");
static_assert(std::numeric_limits<Extended>::max_exponent == 16384,
              "vordix needs a long double with a 15-bit exponent");
