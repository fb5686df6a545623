#include "shapetool/ShortestDecimal.h"

#include <cstdint>

#include "numbers/DecimalConversion.h"
#include "numbers/RealText.h"
#include "shapetool/SixByteReal.h"

namespace {

constexpr int kPlainFrom = -6;  // the smallest decimal exponent written in plain digits
constexpr int kPlainUpTo = 14;  // the largest

bool ReadsBackAs(const std::string& text, const Real6& value) {
  Real6 read;
  return ReadReal6(text, read) == RealReading::kRead && read == value;
}

}  // namespace

std::string DecimalText(bool negative, std::string digits, int exponent) {
  // digits x 10^exponent, the trailing zeros moved into the exponent.
  while (digits.size() > 1 && digits.back() == '0') {
    digits.pop_back();
    ++exponent;
  }
  const int count = static_cast<int>(digits.size());
  const int leading = count - 1 + exponent;  // the decimal exponent of the first digit
  std::string text = negative ? "-" : "";
  if (leading < kPlainFrom || leading > kPlainUpTo) {
    text += digits[0];
    if (count > 1) text += '.' + digits.substr(1);
    return text + "e" + std::to_string(leading);
  }
  if (exponent >= 0) return text + digits + std::string(static_cast<std::size_t>(exponent), '0');
  const int point = count + exponent;  // digits before the point
  if (point > 0) {
    const auto before = static_cast<std::size_t>(point);
    return text + digits.substr(0, before) + "." + digits.substr(before);
  }
  return text + "0." + std::string(static_cast<std::size_t>(-point), '0') + digits;
}

std::string ShortestDecimal(const Real6& value) {
  const Extended exact = ToExtended(value);
  if (exact == 0) return "0";
  const bool negative = exact < 0;
  const DecimalDigits decimal = ExactDecimalDigits(Abs(exact));
  // With n digits the nearest texts below and above the value are among the first n of its 18
  // correctly rounded digits and their neighbours one unit away.
  std::uint64_t lead = 0;
  for (int n = 1; n <= kSignificantDigits; ++n) {
    lead = lead * 10 + static_cast<std::uint64_t>(decimal.digits[n - 1] - '0');
    const int exponent = decimal.exponent - (n - 1);
    std::string best;
    Extended bestDistance = 0;
    for (std::uint64_t candidate : {lead, lead + 1, lead - 1}) {
      if (candidate == 0) continue;
      std::string text = DecimalText(negative, std::to_string(candidate), exponent);
      if (!ReadsBackAs(text, value)) continue;
      int errorPosition = 0;
      const Extended distance = Abs(ParseReal(text, errorPosition) - exact);
      if (best.empty() || distance < bestDistance) {
        best = std::move(text);
        bestDistance = distance;
      }
    }
    if (!best.empty()) return best;
  }
  // Never reached: 18 digits always read back to a 40-bit value.
  return DecimalText(negative, std::string(decimal.digits, kSignificantDigits),
                     decimal.exponent - (kSignificantDigits - 1));
}
