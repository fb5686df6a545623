#pragma once
// Text forms of reals: the field PutReal writes (FormatReal) and the text GetReal reads
// (ParseReal); runtime/RealChannel.h puts them on a text channel.
#include <string_view>

#include "numbers/Extended.h"

inline constexpr int kNoDecimals = -1;

// Where the field of a number goes, piece by piece: the blanks that right-align it, then its
// characters in runs of up to 64.
class RealFieldSink {
 public:
  virtual void Blanks(int count) = 0;  // count may be 0 or below: then there are none
  virtual void Chars(std::string_view chars) = 0;

 protected:
  ~RealFieldSink() = default;
};

// value right-aligned in a field of width; decimals >= 0 gives the fixed form, kNoDecimals the
// scientific form with width - 8 significant digits (2 to 18).
void FormatReal(RealFieldSink& sink, Extended value, int width, int decimals = kNoDecimals);
// text to real; errorPosition 0 on success, else the 1-based position where the scan stopped.
Extended ParseReal(std::string_view text, int& errorPosition);
