#pragma once
// Text forms of reals: PutReal, GetReal, ParseReal.
#include <string_view>

#include "numbers/Extended.h"
#include "runtime/TextChannel.h"

inline constexpr int kNoDecimals = -1;

// value right-aligned in a field of width; decimals >= 0 gives the fixed form, kNoDecimals the
// scientific form with width - 8 significant digits (2 to 18).
void PutReal(TextChannel& channel, Extended value, int width, int decimals = kNoDecimals);
// A real token from the channel; the end of input gives 0; a bad token sets the I/O status to 106.
Extended GetReal(TextChannel& channel);
// text to real; errorPosition 0 on success, else the 1-based position where the scan stopped.
Extended ParseReal(std::string_view text, int& errorPosition);
