// The fast decimal conversions against the exact big-number ones on arbitrary inputs: the first
// byte chooses the direction, the rest gives the digits and the decimal exponent, or the
// mantissa and the binary exponent. Any difference aborts.

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "numbers/DecimalConversion.h"
#include "numbers/ExactConversion.h"

namespace {

// Two bytes as a number from low to high.
int Within(const std::uint8_t* bytes, int low, int high) {
  unsigned value = static_cast<unsigned>(bytes[0]) << 8 | bytes[1];
  return low + static_cast<int>(value % static_cast<unsigned>(high - low + 1));
}

void CheckToBinary(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return;
  // Around the edges of the range as often as near 1.
  int exponent = (data[0] & 1) != 0 ? Within(data, -5300, 5100) : Within(data, -40, 40);
  data += 2;
  size -= 2;
  std::uint8_t digits[kMaxDecimalDigits];
  int count = 0;
  for (; count < static_cast<int>(size) && count < kMaxDecimalDigits; ++count) {
    digits[count] = static_cast<std::uint8_t>(data[count] % 10);
  }
  if (digits[0] == 0) digits[0] = 1;
  BinaryNumber fast{1, 1}, exact{2, 2};
  bool fastInRange = DecimalToBinary(digits, count, exponent, fast);
  bool exactInRange = ExactDecimalToBinary(digits, count, exponent, exact);
  if (fastInRange != exactInRange) std::abort();
  if (fastInRange && (fast.mantissa != exact.mantissa || fast.exponent != exact.exponent)) {
    std::abort();
  }
}

void CheckToDecimal(const std::uint8_t* data, std::size_t size) {
  if (size < 10) return;
  std::uint64_t mantissa = 0;
  std::memcpy(&mantissa, data, sizeof mantissa);
  if (mantissa == 0) mantissa = 1;
  int exponent = (data[8] & 1) != 0
                     ? Within(data + 8, kLowestBinaryExponent, kHighestBinaryExponent)
                     : Within(data + 8, -200, 140);
  DecimalDigits fast = BinaryToDecimal({mantissa, exponent});
  DecimalDigits exact = ExactBinaryToDecimal({mantissa, exponent});
  if (fast.exponent != exact.exponent ||
      std::memcmp(fast.digits, exact.digits, kSignificantDigits) != 0) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  if ((data[0] & 1) != 0) {
    CheckToBinary(data + 1, size - 1);
  } else {
    CheckToDecimal(data + 1, size - 1);
  }
  return 0;
}
