// The extended type on values stated as bits: the roundings, the range edges and the special
// values, the same on every machine. The x87 comparison (ExtendedOracleTest) covers the bulk.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <limits>

#include "numbers/Extended.h"
#include "support/ExtendedValues.h"

namespace {

// The value with this image: sign and exponent field, mantissa.
Extended Bits(std::uint16_t signExponent, std::uint64_t mantissa) {
  // The arguments need not come back unchanged: a pattern the type does not keep is read as
  // another one. Field 0x8000 with mantissa 0x8000000000000001, for example, is expected below to
  // equal field 0x8001 with the same mantissa. Where an expected value is built here from such a
  // pattern, the comparison is with what it was read as.
  return Extended::FromBits(signExponent, mantissa);
}

::testing::AssertionResult SameBits(Extended actual, Extended expected) {
  // The images are compared instead of using ==, which holds -0 and +0 equal and a NaN unequal to
  // itself. With == a lost sign of zero would pass, and a correct NaN result would fail.
  if (actual.SignExponentBits() == expected.SignExponentBits() &&
      actual.MantissaBits() == expected.MantissaBits()) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << actual << ", expected " << expected;
}

// The exponent field is biased by 0x3FFF and the mantissa shows its integer bit at bit 63, so this
// is 1.0 x 2^0. The last mantissa bit is then worth 2^-63, the unit behind the tie cases below.
const Extended kOne = Bits(0x3FFF, 0x8000000000000000);
// Bit 62 of the mantissa marks a NaN as quiet. The low bits, 5 here and 9 in the signalling one,
// differ so that a result shows which operand it came from.
const Extended kQuietNan = Bits(0x7FFF, 0xC000000000000005);
// Bit 62 is clear. Made quiet, this becomes 0xC000000000000009, the image expected wherever an
// operation passes this NaN on.
const Extended kSignallingNan = Bits(0x7FFF, 0x8000000000000009);

TEST(Extended, IntegersAreExact) {
  EXPECT_TRUE(SameBits(Extended(), Bits(0, 0)));
  EXPECT_TRUE(SameBits(Extended(1), kOne));
  // -3 is -1.5 x 2^1: field 0x4000 with the sign bit gives 0xC000, and 1.5 is the mantissa
  // 0xC000000000000000.
  EXPECT_TRUE(SameBits(Extended(-3), Bits(0xC000, 0xC000000000000000)));
  // The magnitude 2^63 does not fit a signed 64-bit integer, so negating the argument as one would
  // overflow. The field is 0x3FFF + 63 = 0x403E, with the sign 0xC03E.
  EXPECT_TRUE(SameBits(Extended(std::numeric_limits<std::int64_t>::min()),
                       Bits(0xC03E, 0x8000000000000000)));
  // All 64 mantissa bits are in use here. Taken through a signed integer, the same argument would
  // arrive as -1.
  EXPECT_TRUE(SameBits(Extended(std::numeric_limits<std::uint64_t>::max()),
                       Bits(0x403E, 0xFFFFFFFFFFFFFFFF)));
  EXPECT_TRUE(SameBits(Extended(std::int16_t{-32768}), Bits(0xC00E, 0x8000000000000000)));
}

TEST(Extended, ImagesTheX87DoesNotMakeAreReadAsItReadsThem) {
  // exponent field 0 with the integer bit: the same value with the field 1
  EXPECT_TRUE(SameBits(Bits(0x8000, 0x8000000000000001), Bits(0x8001, 0x8000000000000001)));
  // a field above 0 without the integer bit: the default NaN
  EXPECT_TRUE(SameBits(Bits(0x3FFF, 0x4000000000000000), Extended::DefaultNan()));
  EXPECT_TRUE(SameBits(Bits(0x7FFF, 0), Extended::DefaultNan()));  // a pseudo-infinity
}

// One row of the tables below, checked as operation(a, b) in that order. std::function lets the
// standard operator objects and the function Fmod fill the same field; the text names the row when
// it fails.
struct BinaryCase {
  const char* what;
  std::function<Extended(Extended, Extended)> operation;
  Extended a;
  Extended b;
  Extended expected;
};

// Several rows build operands with the operators under test, such as 2^-64 + 2^-127. That sum
// spans exactly 64 bits and so needs no rounding; an operand that had to be rounded would no
// longer pose the intended case.
TEST(Extended, EachOperationRoundsOnceToNearestEven) {
  const Extended half = Scaled(1, -1);
  // Near 1 a unit is 2^-63, so adding 2^-64 is a tie: mantissa ...00 stays, while ...01 goes up to
  // ...02. Adding 2^-127 as well takes the sum past the tie, so bits that far down must still
  // influence the rounding. In the 66-bit product, 3 x 0xAAAAAAAAAAAAAAAB is 2^65 + 1, which
  // stands for 4 + 2^-63; the unit at 4 is 2^-61, so the excess is a quarter unit and is dropped.
  const BinaryCase cases[] = {
      {"a sum a tie kept even", std::plus<>(), kOne, Scaled(1, -64), kOne},
      {"a sum a tie rounded up to even", std::plus<>(), Bits(0x3FFF, 0x8000000000000001),
       Scaled(1, -64), Bits(0x3FFF, 0x8000000000000002)},
      {"a sum just above a tie", std::plus<>(), kOne, Scaled(1, -64) + Scaled(1, -127),
       Bits(0x3FFF, 0x8000000000000001)},
      {"a difference that borrows from far below", std::minus<>(), Extended(4),
       Scaled(1, -62) + Scaled(1, -125), Bits(0x4000, 0xFFFFFFFFFFFFFFFF)},
      {"a carry out of the mantissa", std::plus<>(), Bits(0x3FFF, 0xFFFFFFFFFFFFFFFF),
       Scaled(1, -63), Extended(2)},
      {"an exact cancellation is +0", std::plus<>(), Extended(-5), Extended(5), Extended()},
      {"-0 + -0 stays -0", std::plus<>(), -Extended(), -Extended(), -Extended()},
      {"-0 - +0 is -0", std::minus<>(), -Extended(), Extended(), -Extended()},
      // 2^64 + 1 and 2^65 - 2^32 - 1: 65 bits, the last one half a unit
      {"a product a tie kept even", std::multiplies<>(), Extended(274177), Extended(67280421310721),
       Scaled(1, 64)},
      {"a product a tie rounded up to even", std::multiplies<>(), Extended((1ull << 33) + 1),
       Extended((1ull << 32) - 1), Bits(0x403F, 0xFFFFFFFF80000000)},
      {"a product of 66 bits rounded down", std::multiplies<>(), Extended(3),
       Bits(0x3FFF, 0xAAAAAAAAAAAAAAAB), Extended(4)},
      {"1 / 3", std::divides<>(), kOne, Extended(3), Bits(0x3FFD, 0xAAAAAAAAAAAAAAAB)},
      {"2 / 3", std::divides<>(), Extended(2), Extended(3), Bits(0x3FFE, 0xAAAAAAAAAAAAAAAB)},
      {"-1 / 10", std::divides<>(), Extended(-1), Extended(10), Bits(0xBFFB, 0xCCCCCCCCCCCCCCCD)},
      {"an exact quotient", std::divides<>(), Extended(-7), Scaled(1, -3), Extended(-56)},
      {"a product of signs", std::multiplies<>(), Extended(3), Extended(-2), Extended(-6)},
      {"a zero product keeps the sign", std::multiplies<>(), -Extended(), Extended(2), -Extended()},
      {"half", std::multiplies<>(), half, half, Scaled(1, -2)},
  };
  for (const BinaryCase& c : cases) {
    EXPECT_TRUE(SameBits(c.operation(c.a, c.b), c.expected)) << c.what;
  }
}

TEST(Extended, TheEdgesOfTheRange) {
  // This is 2^16384 - 2^16320, with a unit of 2^16320. Adding 2^16318 is therefore a quarter unit
  // and rounds back, while 2^16319 is half a unit; the mantissa is all ones, hence odd, and the
  // tie goes up to infinity.
  const Extended largest = Extended::Largest();
  // This is 2^-16445, the fixed unit of the subnormal range. Results there are rounded to a
  // multiple of it, however few mantissa bits that leaves.
  const Extended tiny = Extended::SmallestSubnormal();
  // Fields 0 and 1 share one scale, so a subnormal sum that carries into bit 63 just takes field
  // 1: 0x4000000000000000 + 0x4000000000000001 gives 0x8000000000000001 units. The product rounded
  // up into the normal range is 2^63 - 2^-63 units exactly, which rounds to 2^63 units, the
  // smallest normal value. The quotient is 2^63 / 3 units, whose fraction of two thirds rounds up
  // to ...AB.
  const BinaryCase cases[] = {
      {"a sum too large", std::plus<>(), largest, largest, Extended::Infinity()},
      {"a product too large", std::multiplies<>(), -largest, Extended(2), -Extended::Infinity()},
      {"a quarter unit above the largest rounds down", std::plus<>(), largest, Scaled(1, 16318),
       largest},
      {"half a unit above the largest: a tie to the even 2^16384", std::plus<>(), largest,
       Scaled(1, 16319), Extended::Infinity()},
      {"the smallest subnormal halved: a tie to 0", std::multiplies<>(), tiny, Scaled(1, -1),
       Extended()},
      {"three quarters of it round up", std::multiplies<>(), tiny, Scaled(3, -2), tiny},
      {"1.5 of it: a tie to 2", std::multiplies<>(), tiny, Scaled(3, -1), Scaled(1, -16444)},
      {"a negative result below the range is -0", std::divides<>(), -tiny, Extended(3),
       -Extended()},
      {"subnormal values add exactly", std::plus<>(), Bits(0, 0x4000000000000000),
       Bits(0, 0x4000000000000001), Bits(1, 0x8000000000000001)},
      {"the smallest normal value halved", std::multiplies<>(), Extended::SmallestNormal(),
       Scaled(1, -1), Bits(0, 0x4000000000000000)},
      {"a subnormal product rounded up into the normal range", std::multiplies<>(),
       Bits(0, 0x7FFFFFFFFFFFFFFF), Bits(0x3FFF, 0x8000000000000001), Extended::SmallestNormal()},
      {"a subnormal quotient", std::divides<>(), Extended::SmallestNormal(), Extended(3),
       Bits(0, 0x2AAAAAAAAAAAAAAB)},
  };
  for (const BinaryCase& c : cases) {
    EXPECT_TRUE(SameBits(c.operation(c.a, c.b), c.expected)) << c.what;
  }
}

TEST(Extended, InvalidOperationsAndNanOperands) {
  const Extended inf = Extended::Infinity();
  // The default NaN has its sign bit set, and the invalid operations below must give exactly that
  // image whatever the signs of their operands.
  const Extended nan = Extended::DefaultNan();
  // With one NaN operand the result is that NaN made quiet. With two, a quiet one goes before a
  // signalling one, then the larger mantissa wins, then the positive sign. The difference 1 -
  // (-NaN) must keep the minus sign, so subtraction cannot simply negate its second operand and
  // add when that operand is a NaN.
  const BinaryCase cases[] = {
      {"inf - inf", std::minus<>(), inf, inf, nan},
      {"inf + -inf", std::plus<>(), inf, -inf, nan},
      {"inf + inf", std::plus<>(), inf, inf, inf},
      {"0 x inf", std::multiplies<>(), Extended(), -inf, nan},
      {"0 / 0", std::divides<>(), Extended(), -Extended(), nan},
      {"inf / inf", std::divides<>(), inf, -inf, nan},
      {"1 / 0", std::divides<>(), kOne, Extended(), inf},
      {"-1 / 0", std::divides<>(), -kOne, Extended(), -inf},
      {"1 / -0", std::divides<>(), kOne, -Extended(), -inf},
      {"1 / inf", std::divides<>(), kOne, -inf, -Extended()},
      {"a NaN operand made quiet", std::plus<>(), kOne, kSignallingNan,
       Bits(0x7FFF, 0xC000000000000009)},
      {"a NaN keeps its sign in a difference", std::minus<>(), kOne, -kQuietNan, -kQuietNan},
      {"a quiet NaN before a signalling one", std::multiplies<>(), kSignallingNan, -kQuietNan,
       -kQuietNan},
      {"the larger mantissa", std::divides<>(), kQuietNan, Bits(0xFFFF, 0xC000000000000006),
       Bits(0xFFFF, 0xC000000000000006)},
      {"equal mantissas: the positive one", std::plus<>(), -kQuietNan, kQuietNan, kQuietNan},
  };
  for (const BinaryCase& c : cases) {
    EXPECT_TRUE(SameBits(c.operation(c.a, c.b), c.expected)) << c.what;
  }
}

TEST(Extended, ComparisonsOrderValuesAndLeaveNansUnordered) {
  EXPECT_TRUE(Extended(-1) < 0);
  EXPECT_TRUE(-Extended() == Extended());
  // The sign bit alone must not decide an order: the two zeros differ in it and are still equal.
  EXPECT_FALSE(-Extended() < Extended());
  EXPECT_TRUE(Extended::SmallestSubnormal() > 0);
  EXPECT_TRUE(Extended::SmallestSubnormal() < Extended::SmallestNormal());
  EXPECT_TRUE(-Extended::Infinity() < -Extended::Largest());
  // Among negative values the larger magnitude is the smaller value, so the comparison of
  // magnitudes has to be turned round.
  EXPECT_TRUE(Extended(-3) < Extended(-2));
  EXPECT_TRUE(Extended(2) == 2);
  for (Extended nan : {Extended::DefaultNan(), kSignallingNan}) {
    EXPECT_FALSE(nan == nan);
    EXPECT_TRUE(nan != nan);
    // All four relations are false for a NaN, so !(a < b) cannot stand in for a >= b where a NaN
    // may occur.
    EXPECT_FALSE(nan < 1 || nan > 1 || nan <= 1 || nan >= 1);
    EXPECT_TRUE((nan <=> 0) == std::partial_ordering::unordered);
  }
}

TEST(Extended, SignAndClassification) {
  // Negation flips the sign bit and is not 0 - x, which would give +0 here.
  EXPECT_TRUE(SameBits(-Extended(), Bits(0x8000, 0)));
  EXPECT_TRUE(SameBits(-kQuietNan, Bits(0xFFFF, 0xC000000000000005)));
  EXPECT_TRUE(SameBits(Abs(Extended(-2)), Extended(2)));
  // The sign is cleared on a NaN too, so the default NaN turns from field 0xFFFF to 0x7FFF.
  EXPECT_TRUE(SameBits(Abs(Extended::DefaultNan()), Bits(0x7FFF, 0xC000000000000000)));
  EXPECT_TRUE(IsNan(kSignallingNan) && !IsInf(kSignallingNan) && !IsFinite(kSignallingNan));
  EXPECT_TRUE(IsInf(-Extended::Infinity()) && !IsNan(Extended::Infinity()));
  EXPECT_TRUE(IsFinite(Extended::Largest()) && IsFinite(Extended::SmallestSubnormal()));
  EXPECT_TRUE(SignBit(Extended::DefaultNan()) && !SignBit(Extended()));
}

TEST(Extended, BuildingAndTakingApart) {
  // The arguments are sign, integer mantissa and power of two: 5 x 2^-1 = 2.5 = 1.25 x 2^1, so
  // field 0x4000 and mantissa 0xA000000000000000.
  EXPECT_TRUE(SameBits(FromParts(false, 5, -1), Bits(0x4000, 0xA000000000000000)));
  // 3 x 2^-16446 is one and a half of the smallest subnormal value, a tie that goes to the even 2.
  EXPECT_TRUE(SameBits(FromParts(true, 3, -16446), -Scaled(1, -16444)));
  EXPECT_TRUE(SameBits(FromParts(false, 1, 16384), Extended::Infinity()));
  // A zero mantissa gives a zero whatever the exponent, and the sign is kept.
  EXPECT_TRUE(SameBits(FromParts(true, 0, 7), -Extended()));
  // 2^64 - 1 times 2^-1: 64 bits kept whole; times 2^-16446, 2^63 - 1/2 units of the smallest
  // subnormal value: a tie to the even neighbour, the smallest normal value
  EXPECT_TRUE(SameBits(FromParts(false, ~std::uint64_t{0}, -1), Bits(0x403D, ~std::uint64_t{0})));
  EXPECT_TRUE(SameBits(FromParts(false, ~std::uint64_t{0}, -16446), Extended::SmallestNormal()));

  // The exponent belongs to the mantissa as a whole 64-bit integer, not as a fraction:
  // 0xA000000000000000 is 5 x 2^61, and times 2^-62 that is 2.5.
  const ExtendedParts p = ToParts(Scaled(-5, -1));
  EXPECT_TRUE(p.negative);
  EXPECT_EQ(p.mantissa, 0xA000000000000000);
  EXPECT_EQ(p.exponent, -62);
  const ExtendedParts tiny = ToParts(Extended::SmallestSubnormal());
  EXPECT_EQ(tiny.mantissa, 0x8000000000000000);  // subnormal values come out normalised
  EXPECT_EQ(tiny.exponent, -16445 - 63);
  EXPECT_EQ(ToParts(Extended()).mantissa, 0u);
  // Infinity gives the same mantissa 0 as zero does, so a caller must tell them apart before
  // taking a value into parts.
  EXPECT_EQ(ToParts(Extended::Infinity()).mantissa, 0u);

  // Starting from a value no case expects shows that Frexp really stores an exponent.
  int e = 99;
  // The fraction lies in [0.5, 1), so 12 is 0.75 x 2^4.
  EXPECT_TRUE(SameBits(Frexp(Extended(12), &e), Scaled(3, -2)));
  EXPECT_EQ(e, 4);
  EXPECT_TRUE(SameBits(Frexp(Extended::SmallestSubnormal(), &e), Scaled(1, -1)));
  EXPECT_EQ(e, -16444);
  EXPECT_TRUE(SameBits(Frexp(-Extended(), &e), -Extended()));
  // The previous call left -16444 here, so a zero operand must store 0 and not leave the variable
  // alone.
  EXPECT_EQ(e, 0);
  EXPECT_TRUE(SameBits(Frexp(kSignallingNan, &e), Bits(0x7FFF, 0xC000000000000009)));

  EXPECT_TRUE(SameBits(Ldexp(Extended(3), -2), Scaled(3, -2)));
  EXPECT_TRUE(SameBits(Ldexp(Extended::Largest(), 1), Extended::Infinity()));
  EXPECT_TRUE(SameBits(Ldexp(Extended(3), -16446), Scaled(1, -16444)));  // a tie to even
  // The extreme scales check that adding the scale to the operand's own exponent does not wrap
  // round: the results must still be infinity and, for the lowest scale, a zero with the operand's
  // sign.
  EXPECT_TRUE(SameBits(Ldexp(kOne, std::numeric_limits<int>::max()), Extended::Infinity()));
  EXPECT_TRUE(SameBits(Ldexp(-kOne, std::numeric_limits<int>::min()), -Extended()));
}

TEST(Extended, IntegralParts) {
  struct Case {
    Extended value;
    Extended floor;
    std::int64_t truncated;
  };
  // Negative fractions separate the two functions: -2.5 has the floor -3 but truncates to -2, and
  // even the tiniest negative value has the floor -1. The lowest integer is the result for 2^63
  // and infinity, which do not fit, and also the true result for -2^63, so that result alone does
  // not show that a value was out of range.
  const Case cases[] = {
      {Scaled(5, -1), 2, 2},
      {Scaled(-5, -1), -3, -2},
      {Scaled(-1, -1), -1, 0},
      {Scaled(1, -70), 0, 0},
      {-Extended::SmallestSubnormal(), -1, 0},
      {-Extended(), -Extended(), 0},
      {Extended(-7), -7, -7},
      {Scaled(-11, -2), -3, -2},
      {Scaled((1ll << 62) + 1, -1), Extended(1ll << 61), 1ll << 61},
      {Scaled(1, 63), Scaled(1, 63), std::numeric_limits<std::int64_t>::min()},
      {Scaled(-1, 63), Scaled(-1, 63), std::numeric_limits<std::int64_t>::min()},
      {Extended::Infinity(), Extended::Infinity(), std::numeric_limits<std::int64_t>::min()},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(SameBits(Floor(c.value), c.floor)) << c.value;
    EXPECT_EQ(TruncateToInt64(c.value), c.truncated) << c.value;
  }
  EXPECT_TRUE(SameBits(Floor(kSignallingNan), Bits(0x7FFF, 0xC000000000000009)));
  EXPECT_EQ(TruncateToInt64(Extended::DefaultNan()), std::numeric_limits<std::int64_t>::min());
}

TEST(Extended, NearestIntegralValuesTieToEven) {
  // 2.5 goes down to 2 and 3.5 up to 4, both even. A negative value that rounds to zero gives -0,
  // as -0.25 does.
  const struct {
    Extended value;
    Extended nearest;
  } cases[] = {
      {Scaled(5, -1), 2},
      {Scaled(7, -1), 4},
      {Scaled(-7, -1), -4},
      {Scaled(-1, -2), -Extended()},
      {Scaled(1, -1), Extended()},
      {Scaled(3, -2), 1},
      {Bits(0x403D, 0xFFFFFFFFFFFFFFFF), Scaled(1, 63)},  // 2^63 - 1/2: a tie to the even 2^63
      {Scaled(1, -70), Extended()},
      {Extended(-9), -9},
  };
  for (const auto& c : cases) EXPECT_TRUE(SameBits(NearestIntegral(c.value), c.nearest)) << c.value;
  EXPECT_TRUE(SameBits(NearestIntegral(kSignallingNan), Bits(0x7FFF, 0xC000000000000009)));
}

TEST(Extended, DoublesRoundOnceToNearestEven) {
  // A double keeps 53 bits, so its unit at 1 is 2^-52 and 1 + 2^-53 is a tie. A NaN loses its low
  // 11 mantissa bits: 0x1800 >> 11 leaves 3, while 0x401 >> 11 leaves nothing, and the quiet bit
  // is set on the way.
  const struct {
    Extended value;
    std::uint64_t bits;
  } cases[] = {
      {Extended(1) / 3, 0x3FD5555555555555},
      {Scaled(-5, -1), 0xC004000000000000},
      {1 + Scaled(1, -53), 0x3FF0000000000000},            // a tie kept even
      {1 + Scaled(3, -53), 0x3FF0000000000002},            // a tie rounded up to even
      {Scaled(1, -1074), 0x0000000000000001},              // the smallest subnormal double
      {Scaled(1, -1075), 0},                               // half of it: a tie to 0
      {Scaled(3, -1076), 0x0000000000000001},              // three quarters of it
      {Scaled((1LL << 53) - 1, 971), 0x7FEFFFFFFFFFFFFF},  // the largest double
      {Scaled(1, 1024), 0x7FF0000000000000},               // too large
      {-Extended::Infinity(), 0xFFF0000000000000},
      {Bits(0xFFFF, 0x8000000000000401), 0xFFF8000000000000},  // a NaN's low bits are lost
      {Bits(0x7FFF, 0xC000000000001800), 0x7FF8000000000003},
  };
  for (const auto& c : cases) {
    // The bits are compared because two NaN doubles never compare equal.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(ToDouble(c.value)), c.bits) << c.value;
  }
}

TEST(Extended, RemaindersAreExactWithTheSignOfTheDividend) {
  const Extended nan = Extended::DefaultNan();
  // The quotient is cut toward zero: 7.5 mod -2 takes -3 times -2 away and leaves 1.5, and a zero
  // remainder keeps the dividend's sign. Computing a - b x quotient with rounded operations would
  // not do: the integer part of 2^16383 / 3 has far more than 64 significant bits, yet the
  // remainder must be exactly 2, since an odd power of two leaves 2 when divided by 3. An infinite
  // divisor returns a finite dividend unchanged.
  const BinaryCase cases[] = {
      {"7 mod 2", Fmod, Extended(7), Extended(2), kOne},
      {"-7 mod 2", Fmod, Extended(-7), Extended(2), -kOne},
      {"-4 mod 2", Fmod, Extended(-4), Extended(2), -Extended()},
      {"7.5 mod -2", Fmod, Scaled(15, -1), Extended(-2), Scaled(3, -1)},
      {"a smaller dividend", Fmod, Extended(1), Extended(3), kOne},
      {"2^16383 mod 3", Fmod, Scaled(1, 16383), Extended(3), Extended(2)},
      {"the largest by the smallest subnormal", Fmod, Extended::Largest(),
       Extended::SmallestSubnormal(), Extended()},
      {"by 0", Fmod, Extended(5), Extended(), nan},
      {"of infinity", Fmod, Extended::Infinity(), Extended(2), nan},
      {"by infinity", Fmod, Extended(-5), Extended::Infinity(), Extended(-5)},
  };
  for (const BinaryCase& c : cases) {
    EXPECT_TRUE(SameBits(c.operation(c.a, c.b), c.expected)) << c.what;
  }
}

}  // namespace
