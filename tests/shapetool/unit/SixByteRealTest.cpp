// The tool's reading of reals against the program's own rounding: the size check refuses exactly
// the values on which the program's rounding would stop, and texts read as the program reads them.

#include <gtest/gtest.h>

#include "shapetool/SixByteReal.h"
#include "support/ExtendedValues.h"
#include "support/MemoryConsole.h"

namespace {

constexpr FailureSite kSite = {99, 2};

TEST(FitsReal6, EndsExactlyWhereTheProgramsRoundingStops) {
  const Extended limit = Scaled((1LL << 41) - 1, 86);  // 2^127 - 2^86
  const Extended below =
      FromParts(false, (((1ull << 41) - 1) << 23) - 1, 63);  // the value under it
  for (Extended v : {below, -below}) {
    ASSERT_TRUE(FitsReal6(v));
    RunResult run =
        RunWithConsole("", [&] { EXPECT_EQ(*RoundToReal6(v), ToReal6(TestRt(), v, kSite)); });
    EXPECT_FALSE(run.ended);
    EXPECT_EQ(RoundToReal6(v)->bytes[0], 0xFF);
  }
  for (Extended v : {limit, -limit, Scaled(1, 127), Scaled(1, 997)}) {
    EXPECT_FALSE(FitsReal6(v));
    EXPECT_FALSE(RoundToReal6(v).has_value());
    RunResult run = RunWithConsole("", [&] { ToReal6(TestRt(), v, kSite); });
    EXPECT_EQ(run.exitStatus, 205) << v;
  }
  EXPECT_FALSE(FitsReal6(Extended::Infinity()));
  EXPECT_FALSE(FitsReal6(Extended::DefaultNan()));
}

struct ReadCase {
  const char* text;
  RealReading reading;
  Extended value;  // rounded to six bytes, when read
};

TEST(ReadReal6, TakesTheProgramsRealTextAndRoundsAsItStores) {
  const ReadCase cases[] = {
      {"3.25", RealReading::kRead, Scaled(13, -2)},
      {" -2.5 ", RealReading::kRead, Scaled(-5, -1)},
      {"1E3", RealReading::kRead, 1000},
      {"+.5", RealReading::kRead, Scaled(1, -1)},
      {".", RealReading::kRead, 0},      // the program reads a lone point as 0
      {"1e-39", RealReading::kRead, 0},  // below the smallest six-byte real: 0, as stored
      {"1.7e38", RealReading::kRead, FromParts(false, 0xFFC99E3C66FD68D2, 63)},
      {"1.8e38", RealReading::kTooLarge, 0},
      {"-1e39", RealReading::kTooLarge, 0},
      {"1e400", RealReading::kTooLarge, 0},
      {"1e5000", RealReading::kNotANumber, 0},
      {"", RealReading::kNotANumber, 0},
      {"abc", RealReading::kNotANumber, 0},
      {"1,5", RealReading::kNotANumber, 0},
      {"0x10", RealReading::kNotANumber, 0},
      {"nan", RealReading::kNotANumber, 0},
  };
  for (const ReadCase& c : cases) {
    Real6 value;
    ASSERT_EQ(ReadReal6(c.text, value), c.reading) << c.text;
    if (c.reading != RealReading::kRead) continue;
    RunResult run =
        RunWithConsole("", [&] { EXPECT_EQ(value, ToReal6(TestRt(), c.value, kSite)) << c.text; });
    EXPECT_FALSE(run.ended);
  }
}

}  // namespace
