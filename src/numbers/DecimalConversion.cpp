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

// The full quotient and remainder of (high x 2^64 + low) / divisor, for high below divisor,
// where the machine divides 128 by 64 bits; false where it does not.
bool DivideWide(std::uint64_t high, std::uint64_t low, std::uint64_t divisor,
                std::uint64_t& quotient, std::uint64_t& remainder) {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
  __asm__("divq %[divisor]"
          : "=a"(quotient), "=d"(remainder)
          : "a"(low), "d"(high), [divisor] "r"(divisor)
          : "cc");
  return true;
#elif defined(__SIZEOF_INT128__)
  __extension__ using Wide = unsigned __int128;
  const Wide dividend = static_cast<Wide>(high) << 64 | low;
  quotient = static_cast<std::uint64_t>(dividend / divisor);
  remainder = static_cast<std::uint64_t>(dividend % divisor);
  return true;
#else
  (void)high, (void)low, (void)divisor, (void)quotient, (void)remainder;
  return false;
#endif
}

// whole x 5^q x 2^q for q from 0 to 27: the product is exact in 128 bits, so its rounding to 64
// is too.
BinaryNumber ExactProduct(std::uint64_t whole, int q) {
  const Natural128 product = MultiplyWide(whole, SmallPowerOfFive(q));
  if (product.high == 0) {
    const int shift = std::countl_zero(product.low);
    return {product.low << shift, q - shift};
  }
  const int zeros = std::countl_zero(product.high);
  std::uint64_t mantissa =
      zeros == 0 ? product.high : product.high << zeros | product.low >> (64 - zeros);
  const std::uint64_t rest = product.low << zeros;
  int exponent = q + 64 - zeros;
  if (rest > kTopBit || (rest == kTopBit && (mantissa & 1) != 0)) {
    if (++mantissa == 0) {
      mantissa = kTopBit;
      ++exponent;
    }
  }
  return {mantissa, exponent};
}

// whole x 10^-k = whole / 5^k x 2^-k for k from 1 to 27: one division of whole x 2^t by 5^k
// with a quotient of 64 bits, whose remainder tells the rounding exactly (5^k is odd: never a
// tie). False where the machine has no such division.
bool ExactQuotient(std::uint64_t whole, int k, BinaryNumber& result) {
  const std::uint64_t divisor = SmallPowerOfFive(k);
  // whole x 2^t / 5^k lies in (2^62, 2^64) for this t.
  int t = 63 + BitLength(divisor) - BitLength(whole);
  const std::uint64_t high = t >= 64 ? whole << (t - 64) : whole >> (64 - t);  // t is 2 or more
  const std::uint64_t low = t >= 64 ? 0 : whole << t;
  std::uint64_t quotient = 0, remainder = 0;
  if (!DivideWide(high, low, divisor, quotient, remainder)) return false;
  if (quotient < kTopBit) {  // one more bit, from the remainder
    const bool bit = remainder >= divisor - remainder;
    quotient = quotient << 1 | (bit ? 1 : 0);
    remainder = bit ? remainder - (divisor - remainder) : remainder << 1;
    ++t;
  }
  if (remainder > divisor - remainder && ++quotient == 0) {  // above the half: up
    quotient = kTopBit;
    --t;
  }
  result = {quotient, -t - k};
  return true;
}

Decision FastWholeToBinary(std::uint64_t w, bool truncated, int q, BinaryNumber& result) {
  if (!truncated && q >= 0 && q <= kLargestSmallPowerOfFive) {
    result = ExactProduct(w, q);
    return Decision::kDecided;
  }
  if (!truncated && q < 0 && q >= -kLargestSmallPowerOfFive && ExactQuotient(w, -q, result)) {
    return Decision::kDecided;
  }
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

Decision FastDecimalToBinary(const std::uint8_t* digits, int count, int exponent,
                             BinaryNumber& result) {
  int taken = count < kWholeDecimalDigits ? count : kWholeDecimalDigits;
  std::uint64_t w = 0;
  for (int i = 0; i < taken; ++i) w = w * 10 + digits[i];
  bool truncated = false;
  for (int i = taken; i < count; ++i) truncated = truncated || digits[i] != 0;
  return FastWholeToBinary(w, truncated, exponent + (count - taken), result);
}

// The number of decimal digits of value (not 0).
int DecimalLength(std::uint64_t value) {
  int n = 1;
  for (; value >= 10; value /= 10) ++n;
  return n;
}

// What the size alone decides for count digits x 10^exponent: beyond the largest value
// (kOverflow), below half the smallest one (kDecided: 0), or nothing yet.
Decision RangeDecision(int count, int exponent) {
  if (count - 1 + exponent >= kOverflowDecimalExponent) return Decision::kOverflow;
  if (count + exponent < kVanishingDecimalExponent) return Decision::kDecided;
  return Decision::kUndecided;
}

// The extended value of a result, exactly (it fits): a normal one's fields straight from its
// mantissa and exponent, the rest (subnormal, 0) through FromParts.
Extended ExtendedOf(BinaryNumber value) {
  const int field = value.exponent + kMantissaBits - 1 + Extended::kBias;
  if ((value.mantissa & kTopBit) != 0 && field >= 1 && field < Extended::kExponentMask) {
    return Extended::FromBits(static_cast<std::uint16_t>(field), value.mantissa);
  }
  return FromParts(false, value.mantissa, value.exponent);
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
  Decision decision = RangeDecision(count, exponent);
  if (decision == Decision::kUndecided) {
    decision = FastDecimalToBinary(digits, count, exponent, result);
  }
  if (decision == Decision::kUndecided)
    return ExactDecimalToBinary(digits, count, exponent, result);
  return decision == Decision::kDecided;
}

bool WholeDecimalToBinary(std::uint64_t whole, int exponent, BinaryNumber& result) {
  result = {0, 0};
  if (whole == 0) return true;
  Decision decision = Decision::kUndecided;
  // The number of digits matters only near the ends of the range.
  if (exponent < kVanishingDecimalExponent ||
      exponent > kOverflowDecimalExponent - kWholeDecimalDigits) {
    decision = RangeDecision(DecimalLength(whole), exponent);
  }
  if (decision == Decision::kUndecided)
    decision = FastWholeToBinary(whole, false, exponent, result);
  if (decision != Decision::kUndecided) return decision == Decision::kDecided;
  const int count = DecimalLength(whole);
  std::uint8_t digits[kWholeDecimalDigits];
  for (int i = count - 1; i >= 0; --i, whole /= 10) {
    digits[i] = static_cast<std::uint8_t>(whole % 10);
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
  result = inRange ? ExtendedOf(binary) : 0;
  return inRange;
}

bool WholeDecimalToExtended(std::uint64_t whole, int exponent, Extended& result) {
  BinaryNumber binary;
  bool inRange = WholeDecimalToBinary(whole, exponent, binary);
  result = inRange ? ExtendedOf(binary) : 0;
  return inRange;
}
