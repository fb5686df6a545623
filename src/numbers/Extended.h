#pragma once
// The working precision of every real calculation: an extended real of our own, in plain C++,
// that gives the same bits on every machine. A sign, a 15-bit exponent (bias 16383) and a 64-bit
// mantissa with an explicit integer bit, the range and the results of the x87 extended format:
//   - every operation rounds its exact result once to 64 bits, to nearest, a tie to the even one;
//   - results below the smallest normal value are subnormal (down to 2^-16445), smaller ones 0;
//   - a result too large for the format is an infinity of its sign; an invalid operation
//     (infinity - infinity, 0 x infinity, 0 / 0, infinity / infinity) gives the default NaN
//     (sign set, mantissa C000000000000000); a NaN operand gives a NaN as the x87 picks it.
// Value semantics, 16 bytes, no state anywhere: nothing depends on the machine's floating point.
//   Extended(1) / 10 -> 0.1 as sign 0, exponent field 3FFB, mantissa CCCCCCCCCCCCCCCD

#include <bit>
#include <compare>
#include <concepts>
#include <cstdint>
#include <optional>
#include <type_traits>

class Extended {
 public:
  static constexpr int kBias = 16383;
  static constexpr std::uint16_t kSignBit = 0x8000;
  static constexpr std::uint16_t kExponentMask = 0x7FFF;  // all ones: infinities and NaNs
  static constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
  static constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;

  // +0.
  constexpr Extended() = default;

  // Exactly the integer: every integer of up to 64 bits fits the mantissa.
  //   Extended(-3) -> sign 1, exponent field 4000, mantissa C000000000000000
  template <std::integral Integer>
  requires(!std::same_as<Integer, bool>) constexpr Extended(
      Integer value) {  // NOLINT: integers take part in expressions as they are
    std::uint64_t magnitude = static_cast<std::uint64_t>(value);
    bool negative = false;
    if constexpr (std::is_signed_v<Integer>) {
      negative = value < 0;
      if (negative) magnitude = 0 - magnitude;
    }
    if (magnitude == 0) return;
    const int zeros = std::countl_zero(magnitude);
    mantissa_ = magnitude << zeros;
    signExponent_ = static_cast<std::uint16_t>((negative ? kSignBit : 0) | (kBias + 63 - zeros));
  }

  // The value of a memory image as the x87 stores it: signExponent holds the sign in its top bit
  // and the exponent field below it, mantissa the 64 bits with the integer bit on top. An image
  // the x87 does not make itself is taken as the x87 reads it: an exponent field 0 with the
  // integer bit set as the same value with the field 1; a field above 0 without the integer bit
  // (unnormal, pseudo-infinity, pseudo-NaN) as the default NaN.
  //   FromBits(0x3FFF, 0x8000000000000000) -> 1      FromBits(0xFFFF, 0xC000000000000000) -> NaN
  static constexpr Extended FromBits(std::uint16_t signExponent, std::uint64_t mantissa) {
    Extended x;
    const bool integerBit = (mantissa & kIntegerBit) != 0;
    if ((signExponent & kExponentMask) == 0 && integerBit) ++signExponent;
    if ((signExponent & kExponentMask) != 0 && !integerBit) return DefaultNan();
    x.signExponent_ = signExponent;
    x.mantissa_ = mantissa;
    return x;
  }
  // The image of the value: FromBits(x.SignExponentBits(), x.MantissaBits()) is x.
  //   Extended(1).SignExponentBits() -> 3FFF, Extended(1).MantissaBits() -> 8000000000000000
  constexpr std::uint16_t SignExponentBits() const { return signExponent_; }
  constexpr std::uint64_t MantissaBits() const { return mantissa_; }

  // +infinity.
  static constexpr Extended Infinity() { return Raw(kExponentMask, kIntegerBit); }
  // The NaN an invalid operation gives: sign set, exponent field 7FFF, mantissa C000000000000000.
  static constexpr Extended DefaultNan() { return Raw(kSignBit | kExponentMask, 0xC0ull << 56); }
  // The largest finite value, (2 - 2^-63) x 2^16383: exponent field 7FFE, all mantissa bits set.
  static constexpr Extended Largest() { return Raw(kExponentMask - 1, ~std::uint64_t{0}); }
  // The smallest normal value, 2^-16382: exponent field 1, mantissa 8000000000000000.
  static constexpr Extended SmallestNormal() { return Raw(1, kIntegerBit); }
  // The smallest value above 0, the subnormal 2^-16445: exponent field 0, mantissa 1.
  static constexpr Extended SmallestSubnormal() { return Raw(0, 1); }

 private:
  static constexpr Extended Raw(std::uint16_t signExponent, std::uint64_t mantissa) {
    Extended x;
    x.signExponent_ = signExponent;
    x.mantissa_ = mantissa;
    return x;
  }

  std::uint64_t mantissa_ = 0;
  std::uint16_t signExponent_ = 0;
};

// ---- classification ----

// Whether x is a NaN (quiet or signalling).   IsNan(Extended::DefaultNan()) -> true
constexpr bool IsNan(Extended x) {
  return (x.SignExponentBits() & Extended::kExponentMask) == Extended::kExponentMask &&
         (x.MantissaBits() << 1) != 0;
}
// Whether x is an infinity of either sign.   IsInf(-Extended::Infinity()) -> true
constexpr bool IsInf(Extended x) {
  return (x.SignExponentBits() & Extended::kExponentMask) == Extended::kExponentMask &&
         (x.MantissaBits() << 1) == 0;
}
// Whether x is neither an infinity nor a NaN.   IsFinite(Extended::Largest()) -> true
constexpr bool IsFinite(Extended x) {
  return (x.SignExponentBits() & Extended::kExponentMask) != Extended::kExponentMask;
}
// Whether the sign bit is set, as for -0 and the default NaN.   SignBit(-Extended()) -> true
constexpr bool SignBit(Extended x) {
  return (x.SignExponentBits() & Extended::kSignBit) != 0;
}

// ---- sign ----

// x with its sign flipped, NaNs and zeros included (as the x87's change of sign).
//   -Extended(2) -> -2      -Extended() -> -0
constexpr Extended operator-(Extended x) {
  return Extended::FromBits(x.SignExponentBits() ^ Extended::kSignBit, x.MantissaBits());
}
// x with its sign cleared, NaNs included (as the x87's absolute value).   Abs(-2) -> 2
constexpr Extended Abs(Extended x) {
  return Extended::FromBits(x.SignExponentBits() & Extended::kExponentMask, x.MantissaBits());
}

// ---- comparison ----

// Equal values: -0 == +0; a NaN equals nothing, not even itself.   Extended(2) == 2 -> true
constexpr bool operator==(Extended a, Extended b) {
  if (IsNan(a) || IsNan(b)) return false;
  if (((a.SignExponentBits() | b.SignExponentBits()) & Extended::kExponentMask) == 0 &&
      (a.MantissaBits() | b.MantissaBits()) == 0) {
    return true;  // two zeros
  }
  return a.SignExponentBits() == b.SignExponentBits() && a.MantissaBits() == b.MantissaBits();
}

// The order of values; unordered when either is a NaN, -0 equivalent to +0.
//   Extended(-1) < 0 -> true      (Extended::DefaultNan() <=> 0) -> unordered
constexpr std::partial_ordering operator<=>(Extended a, Extended b) {
  if (IsNan(a) || IsNan(b)) return std::partial_ordering::unordered;
  if (a == b) return std::partial_ordering::equivalent;
  const bool aNegative = SignBit(a) && !(a == Extended());
  const bool bNegative = SignBit(b) && !(b == Extended());
  if (aNegative != bNegative) {
    return aNegative ? std::partial_ordering::less : std::partial_ordering::greater;
  }
  // Same sign: the magnitudes order as (exponent field, mantissa) for every value the type holds.
  const std::uint16_t aField = a.SignExponentBits() & Extended::kExponentMask;
  const std::uint16_t bField = b.SignExponentBits() & Extended::kExponentMask;
  const bool aLarger = aField != bField ? aField > bField : a.MantissaBits() > b.MantissaBits();
  return aLarger != aNegative ? std::partial_ordering::greater : std::partial_ordering::less;
}

// ---- arithmetic: each exact result rounded once to nearest, a tie to even ----

//   Extended(1) + Extended::FromBits(0x3FBF, 1ull << 63) -> 1 (2^-64 is half a unit: a tie, kept
//   at the even 1)      Largest() + Largest() -> infinity      Infinity() + -Infinity() -> NaN
// A sum that is exactly 0 is +0, unless both operands are -0.
Extended operator+(Extended a, Extended b);
// a + (-b), a NaN b keeping its sign.   Extended(1) - 1 -> +0
Extended operator-(Extended a, Extended b);
//   Extended(3) * -2 -> -6      SmallestSubnormal() * FromParts(false, 1, -1) -> 0 (a tie to
//   the even 0)      Extended() * Infinity() -> NaN
Extended operator*(Extended a, Extended b);
//   Extended(1) / 3 -> 0x3FFD AAAAAAAAAAAAAAAB      Extended(1) / 0 -> infinity
//   Extended(-1) / 0 -> -infinity      Extended() / 0 -> NaN
Extended operator/(Extended a, Extended b);

// ---- building and taking apart ----

// -mantissa x 2^exponent when negative, else mantissa x 2^exponent, rounded once to nearest
// (a tie to even), for any mantissa and exponent: too large gives an infinity, below half the
// smallest subnormal a zero of the sign.
//   FromParts(false, 5, -1) -> 2.5      FromParts(true, 3, -16446) -> -2^-16444 (1.5 units: a tie
//   to the even 2)      FromParts(false, 1, 16384) -> infinity
Extended FromParts(bool negative, std::uint64_t mantissa, int exponent);

// |x| = mantissa x 2^exponent exactly, the mantissa from 2^63 to 2^64 - 1 (subnormal values
// too), for a finite x other than 0. Zero gives mantissa 0 and exponent 0; so do infinities and
// NaNs, which are no finite value: test IsFinite first where they can occur.
//   ToParts(-2.5) -> negative, mantissa A000000000000000, exponent -62
struct ExtendedParts {
  bool negative;
  std::uint64_t mantissa;
  int exponent;
};
ExtendedParts ToParts(Extended x);

// x = fraction x 2^exponent with 0.5 <= |fraction| < 1 (as std::frexp). Zero gives itself and
// exponent 0; an infinity itself, a NaN itself made quiet, both with exponent 0.
//   Frexp(12, &e) -> 0.75, e = 4      Frexp(SmallestSubnormal(), &e) -> 0.5, e = -16444
Extended Frexp(Extended x, int* exponent);
// x x 2^exponent, rounded once (as std::ldexp): subnormal results round to nearest even, too
// large ones are infinities; an infinity or 0 stays itself, a NaN is made quiet.
//   Ldexp(3, -2) -> 0.75      Ldexp(Largest(), 1) -> infinity
Extended Ldexp(Extended x, int exponent);

// ---- integers ----

// The largest integral value not above x (as std::floor); infinities and zeros stay themselves,
// a NaN is made quiet.   Floor(2.5) -> 2      Floor(-2.5) -> -3      Floor(-0.5) -> -1
Extended Floor(Extended x);
// x - n x y exactly, n the integer quotient x / y cut toward 0 (as std::fmod); the result has
// the sign of x. y = 0 or an infinite x gives the default NaN, an infinite y gives x.
//   Fmod(7, 2) -> 1      Fmod(-7, 2) -> -1      Fmod(-4, 2) -> -0
Extended Fmod(Extended x, Extended y);
// The integral value nearest to x, a tie to the even one (as the x87 rounds to an integer, and
// std::nearbyint in the default rounding); infinities and zeros stay themselves, the sign of a
// result 0 is x's, a NaN is made quiet.
//   NearestIntegral(2.5) -> 2      NearestIntegral(-3.5) -> -4      NearestIntegral(-0.25) -> -0
Extended NearestIntegral(Extended x);
// The integer part of x, cut toward 0; a NaN, or a value whose integer part is outside the
// 64-bit range, gives -2^63 (the x87's integer indefinite).
//   TruncateToInt64(-2.75) -> -2      TruncateToInt64(Ldexp(1, 63)) -> -2^63
std::int64_t TruncateToInt64(Extended x);
// The 32-bit integer nearest to x, a tie to the even one; nothing outside the 32-bit range (and
// for a NaN).   NearestInt32(2.5) -> 2      NearestInt32(Ldexp(1, 31)) -> nothing
std::optional<std::int32_t> NearestInt32(Extended x);

// ---- doubles ----

// x rounded once to the nearest double, a tie to the even one, subnormal doubles included; too
// large gives an infinity; a NaN keeps its sign and the top 52 bits of its mantissa, made quiet
// (as the x87 stores a double).
//   ToDouble(Extended(1) / 3) -> 0x3FD5555555555555      ToDouble(Largest()) -> infinity
double ToDouble(Extended x);
