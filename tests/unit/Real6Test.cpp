#include <gtest/gtest.h>

#include <cmath>

#include "numbers/Real6.h"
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
                         testing::Values(Real6Case{0.0L, {{0, 0, 0, 0, 0, 0}}},
                                         Real6Case{1.0L, {{0x81, 0, 0, 0, 0, 0}}},
                                         Real6Case{2.0L, {{0x82, 0, 0, 0, 0, 0}}},
                                         Real6Case{-1.0L, {{0x81, 0, 0, 0, 0, 0x80}}},
                                         Real6Case{5.0L, {{0x83, 0, 0, 0, 0, 0x20}}},
                                         Real6Case{12.0L, {{0x84, 0, 0, 0, 0, 0x40}}},
                                         Real6Case{20.0L, {{0x85, 0, 0, 0, 0, 0x20}}},
                                         Real6Case{60.0L, {{0x86, 0, 0, 0, 0, 0x70}}},
                                         Real6Case{0.1L, {{0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C}}},
                                         Real6Case{-0.0L, {{0, 0, 0, 0, 0, 0}}}));

TEST(Real6Rounding, OnlyThe41stBitDecidesAndRoundsHalfUpInMagnitude) {
  const Extended ulp = std::ldexp(1.0L, -39);  // one unit in the last kept bit of values in [1, 2)
  EXPECT_EQ(ToExtended(ToReal6(TestRt(), 1.0L + ulp / 2, kSite)), 1.0L + ulp);  // exactly half: up
  EXPECT_EQ(ToExtended(ToReal6(TestRt(), -1.0L - ulp / 2, kSite)), -1.0L - ulp);  // up in magnitude
  EXPECT_EQ(ToExtended(ToReal6(TestRt(), 1.0L + ulp / 2 - ulp / 1024, kSite)), 1.0L);  // 41st bit 0
  EXPECT_EQ(ToExtended(ToReal6(TestRt(), 1.0L + ulp / 4 * 3, kSite)), 1.0L + ulp);
  // A carry out of the 40 bits raises the exponent.
  EXPECT_EQ(ToReal6(TestRt(), 2.0L - ulp / 2, kSite), (Real6{{0x82, 0, 0, 0, 0, 0}}));
}

TEST(Real6Rounding, RangeEdges) {
  const Extended largest = std::ldexp(2.0L - std::ldexp(1.0L, -39), 126);
  EXPECT_EQ(ToReal6(TestRt(), largest, kSite), (Real6{{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}}));
  EXPECT_EQ(ToExtended(Real6{{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}}), largest);
  const Extended smallest = std::ldexp(1.0L, -128);
  EXPECT_EQ(ToReal6(TestRt(), smallest, kSite), (Real6{{0x01, 0, 0, 0, 0, 0}}));
  EXPECT_EQ(ToReal6(TestRt(), smallest / 2, kSite), Real6{});  // underflow gives 0 without failure
  EXPECT_EQ(ToReal6(TestRt(), -std::ldexp(1.0L, -200), kSite), Real6{});
  EXPECT_EQ(ToExtended(Real6{{0, 1, 2, 3, 4, 0xFF}}), 0.0L);  // E = 0 reads as 0
}

TEST(Real6Rounding, TooLargeStopsWithCode205) {
  const Extended ulp = std::ldexp(1.0L, -39);
  for (Extended value :
       {std::ldexp(1.0L, 127), -std::ldexp(1.0L, 127), 1e300L,
        std::ldexp(2.0L - ulp / 2, 126),  // rounds up into 2^127
        std::numeric_limits<Extended>::infinity(), std::numeric_limits<Extended>::quiet_NaN()}) {
    RunResult run = RunWithConsole("", [&] { ToReal6(TestRt(), value, kSite); });
    EXPECT_TRUE(run.ended);
    EXPECT_EQ(run.exitStatus, 205);
    EXPECT_EQ(run.output, "Runtime error 205 at 000D:0007.\r\n");
  }
}

}  // namespace
