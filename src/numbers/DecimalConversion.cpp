#include "numbers/DecimalConversion.h"

#include <array>
#include <bit>
#include <cstring>

#include "numbers/ExactConversion.h"
#include "numbers/PowersOfFive.h"
#include "numbers/WideNatural.h"

namespace {

constexpr std::uint64_t kTenPow17 = 100000000000000000ull;
constexpr std::uint64_t kTenPow18 = 1000000000000000000ull;
constexpr std::uint64_t kTopBit = std::uint64_t{1} << 63;
constexpr int kMantissaBits = 64;
constexpr int kWholeDigits = 19;  // every 19-digit number fits 64 bits

// What two bounds on one value tell about its rounding.
enum class Decision { kDecided, kOverflow, kUndecided };

// The value lies within [low, high] (low == high and exact: it is low). Rounds it at bit cut
// (from 1 to 192), to nearest with a tie to the even neighbour, when every value within the
// bounds rounds alike and the result fits 64 bits; a carry out of the 64 bits leaves rounded 0
// and sets carry.
bool RoundAtBit(const Natural192& low, const Natural192& high, bool exact, int cut,
                std::uint64_t& rounded, bool& carry) {
  if (cut < 1 || cut > 192) return false;
  Natural192 halves = ShiftRight(low, cut - 1);
  if (halves.words[2] != 0 || halves.words[1] > 1) return false;  // beyond 64 bits
  if (!(halves == ShiftRight(high, cut - 1))) return false;       // an edge lies between the bounds
  rounded = halves.words[0] >> 1 | halves.words[1] << 63;
  carry = false;
  if ((halves.words[0] & 1) == 0) return true;  // below the half
  if (LowBitsZero(low, cut - 1)) {
    if (!exact) return false;             // the value may be exactly the half
    if ((rounded & 1) == 0) return true;  // a tie: the even neighbour
  }
  ++rounded;
  carry = rounded == 0;
  return true;
}

// The bounds w x 5^q (w + 1 when truncated) within [low, high] x 2^exponent.
struct ScaledBounds {
  Natural192 low;
  Natural192 high;
  int exponent = 0;
  bool exact = false;
};

bool ScaleByPowerOfFive(std::uint64_t w, bool truncated, int q, ScaledBounds& bounds) {
  PowerOfFiveBounds power;
  if (!PowerOfFive(q, power)) return false;
  bounds.low = MultiplyWide(w, power.low);
  bounds.high = bounds.low;
  bounds.exponent = power.exponent;
  bounds.exact = power.error == 0 && !truncated;
  if (truncated && !AddWide(bounds.high, power.low)) return false;
  std::uint64_t factor = truncated ? w + 1 : w;
  return AddWide(bounds.high, MultiplyWide(factor, power.error));
}

// The largest negative power of ten whose power of five a 64-bit number can hold as a factor.
constexpr int kDivisiblePowers = 27;

// round(m x 2^binaryExponent x 10^scale) when the bounds decide it.
Decision ScaledRounded(std::uint64_t m, int binaryExponent, int scale, std::uint64_t& out) {
  std::uint64_t quotient = 0;
  if (scale < 0 && scale >= -kDivisiblePowers && DividesByPowerOfFive(m, -scale, quotient)) {
    // Exactly quotient x 2^(binaryExponent + scale), which no bound would decide at its edges.
    int power = binaryExponent + scale;
    if (power >= 0) {
      if (std::countl_zero(quotient) < power) return Decision::kUndecided;  // beyond 64 bits
      out = quotient << power;
      return Decision::kDecided;
    }
    Natural192 exact;
    exact.words[0] = quotient;
    bool carry = false;
    if (!RoundAtBit(exact, exact, true, -power, out, carry) || carry) return Decision::kUndecided;
    return Decision::kDecided;
  }
  ScaledBounds b;
  if (!ScaleByPowerOfFive(m, false, scale, b)) return Decision::kUndecided;
  int fractionBits = -(b.exponent + binaryExponent + scale);
  bool carry = false;
  if (!RoundAtBit(b.low, b.high, b.exact, fractionBits, out, carry) || carry) {
    return Decision::kUndecided;
  }
  return Decision::kDecided;
}

// "00" to "99".
constexpr std::array<char, 200> MakeDigitPairs() {
  std::array<char, 200> pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char>('0' + i / 10);
    pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}
constexpr std::array<char, 200> kDigitPairs = MakeDigitPairs();

// The nine digits of value (below 10^9), with leading zeros.
void WriteNineDigits(std::uint32_t value, char* out) {
  out[8] = static_cast<char>('0' + value % 10);
  value /= 10;
  for (int i = 6; i >= 0; i -= 2, value /= 100) {
    std::memcpy(out + i, &kDigitPairs[2 * (value % 100)], 2);
  }
}

// The 18 digits of value (below 10^18), in two independent halves.
void WriteDigits(std::uint64_t value, char* out) {
  constexpr std::uint64_t kTenPow9 = 1000000000;
  WriteNineDigits(static_cast<std::uint32_t>(value / kTenPow9), out);
  WriteNineDigits(static_cast<std::uint32_t>(value % kTenPow9), out + 9);
}

bool FastBinaryToDecimal(BinaryNumber value, DecimalDigits& result) {
  int e = DecimalExponentEstimate(value);
  std::uint64_t scaled = 0;
  for (int attempt = 0;; ++attempt) {
    if (attempt == 2) return false;
    if (ScaledRounded(value.mantissa, value.exponent, 17 - e, scaled) != Decision::kDecided) {
      return false;
    }
    if (scaled < kTenPow17) return false;  // the estimate is never above the exponent
    if (scaled == kTenPow18) {
      // Rounded up into the next decade: there the value rounds to 10^17.
      scaled = kTenPow17;
      ++e;
      break;
    }
    if (scaled < kTenPow18) break;
    ++e;
  }
  WriteDigits(scaled, result.digits);
  result.exponent = e;
  return true;
}

Decision FastDecimalToBinary(const std::uint8_t* digits, int count, int exponent,
                             BinaryNumber& result) {
  int taken = count < kWholeDigits ? count : kWholeDigits;
  std::uint64_t w = 0;
  for (int i = 0; i < taken; ++i) w = w * 10 + digits[i];
  bool truncated = false;
  for (int i = taken; i < count; ++i) truncated = truncated || digits[i] != 0;
  int q = exponent + (count - taken);
  std::uint64_t quotient = 0;
  if (!truncated && q < 0 && q >= -kDivisiblePowers && DividesByPowerOfFive(w, -q, quotient)) {
    // Exactly quotient x 2^q, which no bound would decide.
    int shift = std::countl_zero(quotient);
    result = {quotient << shift, q - shift};
    return Decision::kDecided;
  }
  // value = w x 10^q = w x 5^q x 2^q, a little more when digits were dropped
  ScaledBounds b;
  if (!ScaleByPowerOfFive(w, truncated, q, b)) return Decision::kUndecided;
  int length = BitLength(b.low);
  if (BitLength(b.high) != length) return Decision::kUndecided;
  int cut = length - kMantissaBits;
  int lastBitExponent = b.exponent + q + cut;
  if (lastBitExponent < kLowestBinaryExponent) return Decision::kUndecided;  // subnormal
  std::uint64_t mantissa = 0;
  bool carry = false;
  if (!RoundAtBit(b.low, b.high, b.exact, cut, mantissa, carry)) return Decision::kUndecided;
  if (carry) {
    mantissa = kTopBit;
    ++lastBitExponent;
  }
  if (lastBitExponent > kHighestBinaryExponent) return Decision::kOverflow;
  result = {mantissa, lastBitExponent};
  return Decision::kDecided;
}

}  // namespace

DecimalDigits BinaryToDecimal(BinaryNumber value) {
  DecimalDigits result{};
  if (FastBinaryToDecimal(value, result)) return result;
  return ExactBinaryToDecimal(value);
}

bool DecimalToBinary(const std::uint8_t* digits, int count, int exponent, BinaryNumber& result) {
  result = {0, 0};
  if (count == 0) return true;
  if (count - 1 + exponent >= kOverflowDecimalExponent) return false;
  if (count + exponent < kVanishingDecimalExponent) return true;
  switch (FastDecimalToBinary(digits, count, exponent, result)) {
    case Decision::kDecided:
      return true;
    case Decision::kOverflow:
      return false;
    case Decision::kUndecided:
      break;
  }
  return ExactDecimalToBinary(digits, count, exponent, result);
}

DecimalDigits ExactDecimalDigits(Extended magnitude) {
  const ExtendedParts parts = ToParts(magnitude);  // magnitude = m x 2^exponent, the top bit set
  return BinaryToDecimal({parts.mantissa, parts.exponent});
}

bool DecimalToExtended(const std::uint8_t* digits, int count, int exponent, Extended& result) {
  BinaryNumber binary;
  bool inRange = DecimalToBinary(digits, count, exponent, binary);
  result = inRange ? FromParts(false, binary.mantissa, binary.exponent) : 0;  // exact: it fits
  return inRange;
}
