#pragma once
// Reals to six bytes as the program takes them: its own real text (ParseReal) and its own
// rounding (ToReal6), with the size checked first, so that a value too large gives an answer
// instead of stopping anything.

#include <optional>
#include <string_view>

#include "numbers/Extended.h"
#include "numbers/Real6.h"

// Whether value has a six-byte real: it is finite and its magnitude is below 2^127 - 2^86 (from
// there on the program's rounding reaches 2^127, one beyond the largest six-byte real).
bool FitsReal6(Extended value);

// The program's rounding of value to six bytes, or nothing when it does not fit.
std::optional<Real6> RoundToReal6(Extended value);

enum class RealReading { kRead, kNotANumber, kTooLarge };

// The text as the program reads a real and stores it; blanks around it are allowed.
RealReading ReadReal6(std::string_view text, Real6& value);
