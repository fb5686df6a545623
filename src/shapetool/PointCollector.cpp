/*
 * Checks points given as four texts and stores them in the columns of their kind. Add tests kind,
 * index, x and y in that order, setting at before each test so that it names the failing part. The
 * reasons it gives show foreign text through Quoted.
 */
#include "shapetool/PointCollector.h"

#include "shapetool/SixByteReal.h"

namespace {

bool IsWholeNumber(std::string_view text) {
  // Nine digits at most fit an int, so the std::stoi in Add cannot overflow.
  if (text.empty() || text.size() > 9) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// The reason a value text is refused, or an empty text when value holds it.
std::string ReadCoordinate(const char* axis, std::string_view text, Real6& value) {
  switch (ReadReal6(text, value)) {
    case RealReading::kRead:
      return {};
    case RealReading::kNotANumber:
      return std::string(axis) + " " + Quoted(text) + " is not a number";
    case RealReading::kTooLarge:
      break;
  }
  return std::string(axis) + " " + Quoted(text) +
         " does not fit a six-byte real (magnitudes below 1.7e38)";
}

}  // namespace

std::string Quoted(std::string_view text) {
  constexpr std::size_t kShown = 40;
  std::string shown;
  for (char c : text.substr(0, kShown)) {
    const auto byte = static_cast<unsigned char>(c);
    shown += byte < 0x20 || byte == 0x7F ? '?' : c;
  }
  return "\"" + shown + (text.size() > kShown ? "...\"" : "\"");
}

bool PointCollector::Add(std::string_view kind, std::string_view index, std::string_view x,
                         std::string_view y, std::string& error, PointPart& at) {
  at = PointPart::kKind;
  const bool data = kind == "data";
  if (!data && kind != "enhancement") {
    error = "kind " + Quoted(kind) + " is neither data nor enhancement";
    return false;
  }
  int& count = data ? points_.dataCount : points_.enhCount;
  const std::string expected = std::to_string(count + 1);
  at = PointPart::kIndex;
  if (!IsWholeNumber(index)) {
    error = "index " + Quoted(index) + " is not a whole number (" + std::string(kind) + " point " +
            expected + " comes next)";
    return false;
  }
  // Tested before the number is compared, so a 61st point is reported as one too many whatever
  // whole number it bears.
  if (count == kColumnCapacity) {
    error = "more than 60 " + std::string(kind) + " points";
    return false;
  }
  if (std::stoi(std::string(index)) != count + 1) {
    error = std::string(kind) + " point " + expected + " comes next, not " + std::string(index);
    return false;
  }
  Real6 xValue, yValue;
  at = PointPart::kX;
  if (error = ReadCoordinate("x", x, xValue); !error.empty()) return false;
  at = PointPart::kY;
  if (error = ReadCoordinate("y", y, yValue); !error.empty()) return false;
  // Raised only once both values are read, so a refused point changes nothing. It comes before the
  // stores because the columns count from 1: the first point goes to [1].
  ++count;
  (data ? points_.dataX : points_.enhX)[count] = xValue;
  (data ? points_.dataY : points_.enhY)[count] = yValue;
  return true;
}
