#pragma once
// Reals to six bytes as the program takes them: its own real text (ParseReal) and its own
// rounding (RoundToReal6), so that a value too large gives an answer instead of stopping
// anything.

#include <string_view>

#include "numbers/Real6.h"

enum class RealReading { kRead, kNotANumber, kTooLarge };

// The text as the program reads a real and stores it; blanks around it are allowed.
RealReading ReadReal6(std::string_view text, Real6& value);
