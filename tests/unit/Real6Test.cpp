#include <gtest/gtest.h>

#include "numbers/Real6.h"
#include "numbers/RealText.h"
#include "numbers/Wide128.h"
#include "runtime/CheckedReal.h"
#include "support/ExtendedValues.h"
#include "support/MemoryConsole.h"

namespace {

constexpr FailureSite kSite = {13, 7};

struct Real6Case {
  Extended value;
  Real6 bytes;
};

class Real6Examples : public testing::TestWithParam<Real6Case> {};

TEST_P(Real6Examples, StoreAndLoadGiveTheBytesAndTheValue) {
  const Real6Case& c = GetParam();
  EXPECT_EQ(ToReal6(TestRt(), c.value, kSite), c.bytes);
  Real6 stored = ToReal6(TestRt(), c.value, kSite);
  EXPECT_EQ(ToReal6(TestRt(), ToExtended(stored), kSite), stored);  // loading is exact
}

INSTANTIATE_TEST_SUITE_P(Cases, Real6Examples,
                         testing::Values(Real6Case{0, {{0, 0, 0, 0, 0, 0}}},
                                         Real6Case{1, {{0x81, 0, 0, 0, 0, 0}}},
                                         Real6Case{2, {{0x82, 0, 0, 0, 0, 0}}},
                                         Real6Case{-1, {{0x81, 0, 0, 0, 0, 0x80}}},
                                         Real6Case{5, {{0x83, 0, 0, 0, 0, 0x20}}},
                                         Real6Case{12, {{0x84, 0, 0, 0, 0, 0x40}}},
                                         Real6Case{20, {{0x85, 0, 0, 0, 0, 0x20}}},
                                         Real6Case{60, {{0x86, 0, 0, 0, 0, 0x70}}},
                                         // 0.1, the nearest extended value
                                         Real6Case{FromParts(false, 0xCCCCCCCCCCCCCCCDull, -67),
                                                   {{0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C}}},
                                         Real6Case{-Extended(), {{0, 0, 0, 0, 0, 0}}}));

TEST(Real6Rounding, OnlyThe41stBitDecidesAndRoundsHalfUpInMagnitude) {
  const Extended ulp = Scaled(1, -39);  // one unit in the last kept bit of values in [1, 2)
  EXPECT_EQ(ToExtended(ToReal6(TestRt(), 1 + ulp / 2, kSite)), 1 + ulp);         // exactly half: up
  EXPECT_EQ(ToExtended(ToReal6(TestRt(), -1 - ulp / 2, kSite)), -1 - ulp);       // up in magnitude
  EXPECT_EQ(ToExtended(ToReal6(TestRt(), 1 + ulp / 2 - ulp / 1024, kSite)), 1);  // 41st bit 0
  EXPECT_EQ(ToExtended(ToReal6(TestRt(), 1 + ulp / 4 * 3, kSite)), 1 + ulp);
  // A carry out of the 40 bits raises the exponent.
  EXPECT_EQ(ToReal6(TestRt(), 2 - ulp / 2, kSite), (Real6{{0x82, 0, 0, 0, 0, 0}}));
}

TEST(Real6Rounding, RangeEdges) {
  const Extended largest = Scaled((1LL << 40) - 1, 87);
  EXPECT_EQ(ToReal6(TestRt(), largest, kSite), (Real6{{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}}));
  EXPECT_EQ(ToExtended(Real6{{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}}), largest);
  const Extended smallest = Scaled(1, -128);
  EXPECT_EQ(ToReal6(TestRt(), smallest, kSite), (Real6{{0x01, 0, 0, 0, 0, 0}}));
  EXPECT_EQ(ToReal6(TestRt(), smallest / 2, kSite), Real6{});  // underflow gives 0 without failure
  EXPECT_EQ(ToReal6(TestRt(), Scaled(-1, -200), kSite), Real6{});
  EXPECT_EQ(ToExtended(Real6{{0, 1, 2, 3, 4, 0xFF}}), 0);  // E = 0 reads as 0
}

TEST(Real6Rounding, TooLargeStopsWithCode205) {
  for (Extended value : {Scaled(1, 127), Scaled(-1, 127), Scaled(1, 997),
                         Scaled((1LL << 41) - 1, 86),  // rounds up into 2^127
                         Extended::Infinity(), -Extended::Infinity(), Extended::DefaultNan()}) {
    RunResult run = RunWithConsole("", [&] { ToReal6(TestRt(), value, kSite); });
    EXPECT_TRUE(run.ended);
    EXPECT_EQ(run.exitStatus, 205);
    EXPECT_EQ(run.output, "Runtime error 205 at 000D:0007.\r\n");
  }
}

// The plain rounding ends exactly where the program's store stops with 205.
TEST(Real6Rounding, NothingExactlyWhereTheStoreStops) {
  const Extended limit = Scaled((1LL << 41) - 1, 86);  // 2^127 - 2^86
  const Extended below =
      FromParts(false, (((1ull << 41) - 1) << 23) - 1, 63);  // the value under it
  for (Extended v : {below, -below}) {
    ASSERT_TRUE(RoundToReal6(v).has_value()) << v;
    EXPECT_EQ(RoundToReal6(v)->bytes[0], 0xFF);
    RunResult run =
        RunWithConsole("", [&] { EXPECT_EQ(*RoundToReal6(v), ToReal6(TestRt(), v, kSite)); });
    EXPECT_FALSE(run.ended);
  }
  for (Extended v : {limit, -limit, Scaled(1, 127), Scaled(1, 997), Extended::Infinity(),
                     Extended::DefaultNan()}) {
    EXPECT_FALSE(RoundToReal6(v).has_value()) << v;
    RunResult run = RunWithConsole("", [&] { ToReal6(TestRt(), v, kSite); });
    EXPECT_EQ(run.exitStatus, 205) << v;
  }
}

// The .wri scale path: a number read from the text times the scale constant, stored as a Real6.
// The product is rounded to 64 bits first and then to the 40 bits of the Real6; rounded only
// once, from the exact product, it would end one unit of the 40th bit lower.
TEST(Real6Rounding, AProductIsRoundedTo64BitsBeforeItIsStored) {
  RunResult run = RunWithConsole("", [] {
    int errorPosition = -1;
    const Extended x = ParseReal(".9E0", errorPosition);
    ASSERT_EQ(errorPosition, 0);
    const Extended scale = ToExtended(Real6{{0x73, 0x43, 0x92, 0x9D, 0x9C, 0x4C}});
    EXPECT_EQ(ToReal6(TestRt(), CheckedMultiply(TestRt(), x, scale, kSite), kSite),
              (Real6{{0x73, 0x70, 0xD0, 0x8D, 0x26, 0x38}}));
    // The exact product cut to its first 64 bits, as a wider product cut there would be, gives
    // another Real6: the case tells the two apart.
    const Wide128 exact = Multiply(ToParts(x).mantissa, ToParts(scale).mantissa);
    const int zeros = CountLeadingZeros(exact);
    const Extended cut = FromParts(false, ShiftLeft(exact, zeros).high,
                                   ToParts(x).exponent + ToParts(scale).exponent + 64 - zeros);
    EXPECT_EQ(ToReal6(TestRt(), cut, kSite), (Real6{{0x73, 0x6F, 0xD0, 0x8D, 0x26, 0x38}}));
  });
  EXPECT_FALSE(run.ended);
}

}  // namespace
