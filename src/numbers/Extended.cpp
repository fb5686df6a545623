#include "numbers/Extended.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>

#include "numbers/Wide128.h"

namespace {

constexpr std::uint64_t kIntegerBit = Extended::kIntegerBit;
constexpr int kMantissaBits = 64;
// Exponents beyond these bounds are held there: any value scaled so far is an infinity or 0.
constexpr int kExponentClamp = 1 << 17;

enum class Kind { kZero, kFinite, kInfinity, kNan };

// A value taken apart for arithmetic: a finite one is mantissa x 2^exponent, the mantissa below
// 2^63 for a subnormal value.
struct Unpacked {
  Kind kind;
  bool negative;
  int exponent;
  std::uint64_t mantissa;
};

Unpacked Unpack(Extended x) {
  const int field = x.SignExponentBits() & Extended::kExponentMask;
  Unpacked u{Kind::kFinite, SignBit(x), 0, x.MantissaBits()};
  if (field == Extended::kExponentMask) {
    u.kind = (u.mantissa << 1) == 0 ? Kind::kInfinity : Kind::kNan;
  } else if (u.mantissa == 0) {
    u.kind = Kind::kZero;
  } else {
    // The exponent field 0 of subnormal values works as 1, without the integer bit.
    u.exponent = (field == 0 ? 1 : field) - Extended::kBias - (kMantissaBits - 1);
  }
  return u;
}

// Moves the highest 1 bit of a finite mantissa to the top.
void Normalize(Unpacked& u) {
  const int zeros = std::countl_zero(u.mantissa);
  u.mantissa <<= zeros;
  u.exponent -= zeros;
}

int Clamped(int exponent) {
  return exponent > kExponentClamp    ? kExponentClamp
         : exponent < -kExponentClamp ? -kExponentClamp
                                      : exponent;
}

Extended Signed(bool negative, Extended magnitude) {
  return negative ? -magnitude : magnitude;
}

Extended Zero(bool negative) {
  return Signed(negative, Extended());
}

Extended Infinity(bool negative) {
  return Signed(negative, Extended::Infinity());
}

Extended Quiet(Extended nan) {
  return Extended::FromBits(nan.SignExponentBits(), nan.MantissaBits() | Extended::kQuietBit);
}

// The NaN that an operation with a NaN operand gives, as the x87 picks it: a quiet NaN before a
// signalling one, else the larger mantissa, else the positive one; made quiet.
Extended NanResult(Extended a, Extended b) {
  if (!IsNan(b)) return Quiet(a);
  if (!IsNan(a)) return Quiet(b);
  const bool aQuiet = (a.MantissaBits() & Extended::kQuietBit) != 0;
  const bool bQuiet = (b.MantissaBits() & Extended::kQuietBit) != 0;
  if (aQuiet != bQuiet) return aQuiet ? a : b;
  if (a.MantissaBits() != b.MantissaBits()) {
    return Quiet(a.MantissaBits() > b.MantissaBits() ? a : b);
  }
  return Quiet(SignBit(a) ? b : a);
}

// The value (magnitude + a bit of sticky) x 2^exponent rounded once to the format, the sign
// given. sticky stands for bits below the magnitude that are not all 0; when it is set the
// magnitude has its highest 1 bit at 64 or above, so that the bits under the 64 kept ones are
// known well enough to round.
Extended Round(bool negative, int exponent, Wide128 magnitude, bool sticky) {
  if (magnitude == Wide128{}) return Zero(negative);
  const int zeros = CountLeadingZeros(magnitude);
  magnitude = ShiftLeft(magnitude, zeros);
  // The top bit is now worth 2^(exponent + 127): the exponent field of a normal result.
  int field = Clamped(exponent) - zeros + 127 + Extended::kBias;
  if (field >= Extended::kExponentMask) return Infinity(negative);
  if (field <= 0) {
    // A subnormal result: the kept bits end at 2^-16445, whose field is 0 but works as 1.
    magnitude = ShiftRightSticky(magnitude, 1 - field, sticky);
    field = 0;
  }
  std::uint64_t kept = magnitude.high;
  const std::uint64_t rest = magnitude.low;
  const bool up = rest > kIntegerBit || (rest == kIntegerBit && (sticky || (kept & 1) != 0));
  if (up) {
    ++kept;
    if (kept == 0) {  // a carry out of the 64 bits
      kept = kIntegerBit;
      ++field;
    } else if (field == 0 && kept == kIntegerBit) {
      field = 1;  // a subnormal value rounded up to the smallest normal one
    }
  }
  if (field >= Extended::kExponentMask) return Infinity(negative);
  if (kept == 0) return Zero(negative);
  return Extended::FromBits(static_cast<std::uint16_t>((negative ? Extended::kSignBit : 0) | field),
                            kept);
}

// a + b, with b's sign flipped first when flipB.
Extended AddSigned(Extended a, Extended b, bool flipB) {
  if (IsNan(a) || IsNan(b)) return NanResult(a, b);
  Unpacked x = Unpack(a);
  Unpacked y = Unpack(b);
  if (flipB) y.negative = !y.negative;
  if (x.kind == Kind::kInfinity || y.kind == Kind::kInfinity) {
    if (x.kind == Kind::kInfinity && y.kind == Kind::kInfinity && x.negative != y.negative) {
      return Extended::DefaultNan();
    }
    return Infinity(x.kind == Kind::kInfinity ? x.negative : y.negative);
  }
  if (x.kind == Kind::kZero && y.kind == Kind::kZero) return Zero(x.negative && y.negative);
  if (y.kind == Kind::kZero) return a;
  if (x.kind == Kind::kZero) return Signed(flipB, b);
  // |x| >= |y|: magnitudes order as (exponent, mantissa) here, subnormal values included.
  if (y.exponent > x.exponent || (y.exponent == x.exponent && y.mantissa > x.mantissa)) {
    Unpacked t = x;
    x = y;
    y = t;
  }
  // Both mantissas x 2^63, so that a sum cannot leave the 128 bits and 63 bits lie below.
  const Wide128 larger = {x.mantissa >> 1, x.mantissa << 63};
  bool sticky = false;
  const Wide128 smaller =
      ShiftRightSticky({y.mantissa >> 1, y.mantissa << 63}, x.exponent - y.exponent, sticky);
  const int exponent = x.exponent - 63;
  if (x.negative == y.negative) return Round(x.negative, exponent, Add(larger, smaller), sticky);
  Wide128 difference = Subtract(larger, smaller);
  // The lost bits of the smaller one are taken away too: one unit less, and a rest above it.
  if (sticky) difference = Subtract(difference, {0, 1});
  if (difference == Wide128{} && !sticky) return Zero(false);  // an exact 0 is +0
  return Round(x.negative, exponent, difference, sticky);
}

}  // namespace

Extended operator+(Extended a, Extended b) {
  return AddSigned(a, b, false);
}

Extended operator-(Extended a, Extended b) {
  return AddSigned(a, b, true);
}

Extended operator*(Extended a, Extended b) {
  if (IsNan(a) || IsNan(b)) return NanResult(a, b);
  const Unpacked x = Unpack(a);
  const Unpacked y = Unpack(b);
  const bool negative = x.negative != y.negative;
  if (x.kind == Kind::kInfinity || y.kind == Kind::kInfinity) {
    if (x.kind == Kind::kZero || y.kind == Kind::kZero) return Extended::DefaultNan();
    return Infinity(negative);
  }
  if (x.kind == Kind::kZero || y.kind == Kind::kZero) return Zero(negative);
  return Round(negative, x.exponent + y.exponent, Multiply(x.mantissa, y.mantissa), false);
}

Extended operator/(Extended a, Extended b) {
  if (IsNan(a) || IsNan(b)) return NanResult(a, b);
  Unpacked x = Unpack(a);
  Unpacked y = Unpack(b);
  const bool negative = x.negative != y.negative;
  if (x.kind == Kind::kInfinity) {
    return y.kind == Kind::kInfinity ? Extended::DefaultNan() : Infinity(negative);
  }
  if (y.kind == Kind::kInfinity) return Zero(negative);
  if (y.kind == Kind::kZero) {
    return x.kind == Kind::kZero ? Extended::DefaultNan() : Infinity(negative);
  }
  if (x.kind == Kind::kZero) return Zero(negative);
  Normalize(x);
  Normalize(y);
  // floor(x.mantissa x 2^65 / y.mantissa), one bit at a time: from 2^64 to below 2^66, so that
  // at least one bit lies under the 64 kept ones and the remainder tells the rest.
  constexpr int kExtraBits = 65;
  Wide128 quotient = {0, x.mantissa >= y.mantissa ? 1u : 0u};
  std::uint64_t remainder = x.mantissa - (quotient.low != 0 ? y.mantissa : 0);
  for (int i = 0; i < kExtraBits; ++i) {
    const bool carry = (remainder & kIntegerBit) != 0;
    remainder <<= 1;
    const bool bit = carry || remainder >= y.mantissa;
    if (bit) remainder -= y.mantissa;
    quotient = ShiftLeft(quotient, 1);
    quotient.low |= bit ? 1 : 0;
  }
  return Round(negative, x.exponent - y.exponent - kExtraBits, quotient, remainder != 0);
}

Extended FromParts(bool negative, std::uint64_t mantissa, int exponent) {
  return Round(negative, exponent, {0, mantissa}, false);
}

ExtendedParts ToParts(Extended x) {
  Unpacked u = Unpack(x);
  if (u.kind != Kind::kFinite) return {u.negative, 0, 0};
  Normalize(u);
  return {u.negative, u.mantissa, u.exponent};
}

Extended Frexp(Extended x, int* exponent) {
  *exponent = 0;
  Unpacked u = Unpack(x);
  if (u.kind == Kind::kNan) return Quiet(x);
  if (u.kind != Kind::kFinite) return x;
  Normalize(u);
  *exponent = u.exponent + kMantissaBits;
  return FromParts(u.negative, u.mantissa, -kMantissaBits);
}

Extended Ldexp(Extended x, int exponent) {
  Unpacked u = Unpack(x);
  if (u.kind == Kind::kNan) return Quiet(x);
  if (u.kind != Kind::kFinite) return x;
  return FromParts(u.negative, u.mantissa, u.exponent + Clamped(exponent));
}

Extended Floor(Extended x) {
  Unpacked u = Unpack(x);
  if (u.kind == Kind::kNan) return Quiet(x);
  if (u.kind != Kind::kFinite || u.exponent >= 0) return x;  // already integral
  if (u.exponent <= -kMantissaBits) {                        // below 1 in magnitude
    return u.negative ? Extended(-1) : Extended();
  }
  const int fractionBits = -u.exponent;
  std::uint64_t integer = u.mantissa >> fractionBits;
  const bool fraction = (u.mantissa << (kMantissaBits - fractionBits)) != 0;
  if (u.negative && fraction) ++integer;  // below 2^63: no carry out
  return FromParts(u.negative, integer, 0);
}

Extended Fmod(Extended x, Extended y) {
  if (IsNan(x) || IsNan(y)) return NanResult(x, y);
  Unpacked a = Unpack(x);
  Unpacked b = Unpack(y);
  if (a.kind == Kind::kInfinity || b.kind == Kind::kZero) return Extended::DefaultNan();
  if (b.kind == Kind::kInfinity || a.kind == Kind::kZero) return x;
  Normalize(a);
  Normalize(b);
  if (a.exponent < b.exponent || (a.exponent == b.exponent && a.mantissa < b.mantissa)) return x;
  // The remainder of a.mantissa x 2^(a.exponent - b.exponent) by b.mantissa, one bit at a time;
  // at most some 32900 steps, for the widest exponent range.
  std::uint64_t remainder = a.mantissa >= b.mantissa ? a.mantissa - b.mantissa : a.mantissa;
  for (int shift = a.exponent - b.exponent; shift > 0; --shift) {
    const bool carry = (remainder & kIntegerBit) != 0;
    remainder <<= 1;
    if (carry || remainder >= b.mantissa) remainder -= b.mantissa;
  }
  return FromParts(a.negative, remainder, b.exponent);  // exact: no rounding happens
}

std::optional<std::int32_t> NearestInt32(Extended x) {
  constexpr Extended kLowest = std::numeric_limits<std::int32_t>::min();
  constexpr Extended kHighest = std::numeric_limits<std::int32_t>::max();
  // Ties to even, done by hand.
  const Extended below = Floor(x);
  const Extended rest = x - below;  // exact for every value that can be in range
  Extended rounded = below;
  const Extended half = FromParts(false, 1, -1);
  if (rest > half || (rest == half && Fmod(below, 2) != 0)) rounded = below + 1;
  if (!(rounded >= kLowest && rounded <= kHighest)) return std::nullopt;
  return static_cast<std::int32_t>(TruncateToInt64(rounded));
}

std::int64_t TruncateToInt64(Extended x) {
  constexpr std::int64_t kIndefinite = std::numeric_limits<std::int64_t>::min();
  const Unpacked u = Unpack(x);
  if (u.kind == Kind::kZero || (u.kind == Kind::kFinite && u.exponent <= -kMantissaBits)) return 0;
  // 2^63 or more in magnitude (normal values have the integer bit set): only -2^63 is in range,
  // and it is the indefinite value itself.
  if (u.kind != Kind::kFinite || u.exponent >= 0) return kIndefinite;
  const auto magnitude = static_cast<std::int64_t>(u.mantissa >> -u.exponent);  // below 2^63
  return u.negative ? -magnitude : magnitude;
}

Extended NearestIntegral(Extended x) {
  const Unpacked u = Unpack(x);
  if (u.kind == Kind::kNan) return Quiet(x);
  if (u.kind != Kind::kFinite || u.exponent >= 0) return x;  // already integral
  if (u.exponent < -kMantissaBits) return Zero(u.negative);  // below 1/2 in magnitude
  const int fractionBits = -u.exponent;                      // 1 to 64
  std::uint64_t integer = fractionBits == kMantissaBits ? 0 : u.mantissa >> fractionBits;
  const std::uint64_t rest =
      fractionBits == kMantissaBits ? u.mantissa : u.mantissa & ((1ull << fractionBits) - 1);
  const std::uint64_t half = 1ull << (fractionBits - 1);
  if (rest > half || (rest == half && (integer & 1) != 0)) ++integer;  // below 2^63 + 1
  return FromParts(u.negative, integer, 0);
}

double ToDouble(Extended x) {
  constexpr int kDoubleLowestExponent = -1074;  // of the last bit of the smallest subnormal
  constexpr int kDoubleBias = 1023;
  constexpr int kDoubleFractionBits = 52;
  constexpr std::uint64_t kDoubleExponentAll = 0x7FF;
  const Unpacked u = Unpack(x);
  std::uint64_t bits = u.negative ? std::uint64_t{1} << 63 : 0;
  if (u.kind == Kind::kNan) {
    const std::uint64_t mantissa = x.MantissaBits() | Extended::kQuietBit;
    bits |= kDoubleExponentAll << kDoubleFractionBits | ((mantissa << 1) >> 12);
  } else if (u.kind == Kind::kInfinity) {
    bits |= kDoubleExponentAll << kDoubleFractionBits;
  } else if (u.kind == Kind::kFinite) {
    Unpacked n = u;
    Normalize(n);
    // Keep 53 bits, fewer where the double is subnormal; round the rest to nearest even.
    int shift = kMantissaBits - kDoubleFractionBits - 1;
    int last = n.exponent + shift;  // the exponent of the last bit kept
    if (last < kDoubleLowestExponent) {
      shift += kDoubleLowestExponent - last;
      last = kDoubleLowestExponent;
    }
    std::uint64_t kept = 0;
    if (shift < kMantissaBits) {
      kept = n.mantissa >> shift;
      const std::uint64_t rest = n.mantissa & ((std::uint64_t{1} << shift) - 1);
      const std::uint64_t half = std::uint64_t{1} << (shift - 1);
      if (rest > half || (rest == half && (kept & 1) != 0)) ++kept;
    } else if (shift == kMantissaBits && n.mantissa > kIntegerBit) {
      kept = 1;  // above half the smallest subnormal double
    }
    if (kept >> (kDoubleFractionBits + 1)) {  // a carry out of the 53 bits
      kept >>= 1;
      ++last;
    }
    const std::uint64_t implicit = std::uint64_t{1} << kDoubleFractionBits;
    const std::int64_t field = kept >= implicit ? last + kDoubleFractionBits + kDoubleBias : 0;
    if (field >= static_cast<std::int64_t>(kDoubleExponentAll)) {
      bits |= kDoubleExponentAll << kDoubleFractionBits;
    } else {
      bits |= static_cast<std::uint64_t>(field) << kDoubleFractionBits | (kept & (implicit - 1));
    }
  }
  // Copied, not std::bit_cast: the C++ library of the WebAssembly build has no bit_cast yet.
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}
