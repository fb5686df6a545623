/*
 * Reads a real in two steps, parsing and then rounding to six bytes, and tells by its result which
 * step refused the text; value is written only when both succeed.
 */
#include "shapetool/SixByteReal.h"

#include <optional>

#include "numbers/RealText.h"

namespace {

// Only spaces and tabs go; a line end stays in the text.
std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

}  // namespace

RealReading ReadReal6(std::string_view text, Real6& value) {
  int errorPosition = 0;
  const Extended read = ParseReal(TrimBlanks(text), errorPosition);
  if (errorPosition != 0) return RealReading::kNotANumber;
  const std::optional<Real6> rounded = RoundToReal6(read);
  if (!rounded) return RealReading::kTooLarge;
  value = *rounded;
  return RealReading::kRead;
}
