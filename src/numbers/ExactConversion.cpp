#include "numbers/ExactConversion.h"

#include "numbers/BigNatural.h"

namespace {

constexpr std::uint64_t kTenPow17 = 100000000000000000ull;
constexpr std::uint64_t kTenPow18 = 1000000000000000000ull;
constexpr std::uint64_t kTopBit = std::uint64_t{1} << 63;
constexpr int kMantissaBits = 64;

// The rounded integer nearest to m x 2^binaryExponent x 10^scale, if it fits 64 bits.
bool RoundedScaledValue(std::uint64_t m, int binaryExponent, int scale, std::uint64_t& out) {
  BigNatural numerator(m);
  BigNatural denominator(1);
  if (scale >= 0) {
    numerator.MultiplyByPowerOf5(scale);
  } else {
    denominator.MultiplyByPowerOf5(-scale);
  }
  ScaledQuotient q = DivideScaled(numerator, denominator, binaryExponent + scale);
  if (!q.fits) return false;
  RoundedQuotient r = RoundHalfEven(q);
  if (r.carry) return false;
  out = r.value;
  return true;
}

}  // namespace

DecimalDigits ExactBinaryToDecimal(BinaryNumber value) {
  DecimalDigits result{};
  // Never above the decimal exponent, at most one below; the digit count corrects it.
  int e = DecimalExponentEstimate(value);
  std::uint64_t scaled = 0;
  for (int attempt = 0; attempt < 4; ++attempt) {
    if (!RoundedScaledValue(value.mantissa, value.exponent, 17 - e, scaled) ||
        scaled >= kTenPow18) {
      ++e;
    } else if (scaled < kTenPow17) {
      --e;
    } else {
      break;
    }
  }
  for (int i = kSignificantDigits - 1; i >= 0; --i, scaled /= 10) {
    result.digits[i] = static_cast<char>('0' + scaled % 10);
  }
  result.exponent = e;
  return result;
}

bool ExactDecimalToBinary(const std::uint8_t* digits, int count, int exponent,
                          BinaryNumber& result) {
  result = {0, 0};
  if (count == 0) return true;
  if (count - 1 + exponent >= kOverflowDecimalExponent) return false;
  if (count + exponent < kVanishingDecimalExponent) return true;
  // value = (numerator / denominator) x 2^exponent, with the powers of 5 of 10^exponent split off
  BigNatural numerator(0);
  for (int i = 0; i < count; ++i) {
    numerator.MultiplySmall(10);
    numerator.AddSmall(digits[i]);
  }
  BigNatural denominator(1);
  if (exponent >= 0) {
    numerator.MultiplyByPowerOf5(exponent);
  } else {
    denominator.MultiplyByPowerOf5(-exponent);
  }
  // Scale so that the quotient holds the 64 mantissa bits: first within [2^62, 2^64).
  int shift = kMantissaBits - 1 - numerator.BitLength() + denominator.BitLength();
  ScaledQuotient q = DivideScaled(numerator, denominator, shift);
  if (q.quotient < kTopBit) q = DivideScaled(numerator, denominator, ++shift);
  int lastBitExponent = exponent - shift;
  if (lastBitExponent < kLowestBinaryExponent) {
    // A subnormal result: fewer mantissa bits, the last one at the lowest exponent.
    shift = exponent - kLowestBinaryExponent;
    lastBitExponent = kLowestBinaryExponent;
    q = DivideScaled(numerator, denominator, shift);
  }
  RoundedQuotient r = RoundHalfEven(q);
  std::uint64_t mantissa = r.value;
  if (r.carry) {
    mantissa = kTopBit;
    ++lastBitExponent;
  }
  if (lastBitExponent > kHighestBinaryExponent) return false;
  result = {mantissa, mantissa == 0 ? 0 : lastBitExponent};
  return true;
}
