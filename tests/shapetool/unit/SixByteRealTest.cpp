// The tool's reading of reals against the program's own rounding: texts read as the program reads
// them, and refused as too large exactly where the program's store would stop.

#include <gtest/gtest.h>

#include "runtime/CheckedReal.h"
#include "shapetool/SixByteReal.h"
#include "support/ExtendedValues.h"
#include "support/MemoryConsole.h"

namespace {

constexpr FailureSite kSite = {99, 2};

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
