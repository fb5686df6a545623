#pragma once
// Reals on a text channel: the field of a number written (PutReal) and a number token read
// (GetReal), in the text forms of numbers/RealText.h.

#include "numbers/Extended.h"
#include "numbers/RealText.h"
#include "runtime/TextChannel.h"

// value right-aligned in a field of width; decimals >= 0 gives the fixed form, kNoDecimals the
// scientific form with width - 8 significant digits (2 to 18).
void PutReal(TextChannel& channel, Extended value, int width, int decimals = kNoDecimals);
// A real token from the channel; the end of input gives 0; a bad token sets the I/O status to 106.
Extended GetReal(TextChannel& channel);
