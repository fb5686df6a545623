/*
 * Checks the checked Extended operations from both sides: a failing one ends the run with its code
 * and the caller's site, a good one returns its value and lets the run go on. Each failing
 * operation gets a console run of its own, since a failure ends the run it happens in, while good
 * ones share a run. Rounding to 32 bits has a table of its own for ties and the ends of the range.
 */
#include <gtest/gtest.h>

#include <functional>

#include "runtime/CheckedReal.h"
#include "support/ExtendedValues.h"
#include "support/MemoryConsole.h"

namespace {

// Prints as 000C:002A, so swapped halves or decimal digits in the message would show.
constexpr FailureSite kSite = {12, 42};

struct FailureCase {
  const char* what;
  std::function<void()> operation;
  int code;
};

TEST(RealArithmetic, NumericFailuresStopAtTheCallersSite) {
  const Extended huge = Extended::Largest();
  // Code 200 stands for a nonzero value divided by zero, 205 for overflow, 207 for 0 / 0, NaN and
  // integers outside 32 bits. 4294967295 / 2 is 2147483647.5, whose even neighbour 2^31 no longer
  // fits; -8589934595 / 4 is -2147483648.75, nearest to -2147483649.
  const FailureCase cases[] = {
      {"1 / 0", [] { CheckedDivide(TestRt(), 1, 0, kSite); }, 200},
      {"-1 / -0", [] { CheckedDivide(TestRt(), -1, -Extended(), kSite); }, 200},
      {"0 / 0", [] { CheckedDivide(TestRt(), 0, 0, kSite); }, 207},
      {"quotient beyond the range", [&] { CheckedDivide(TestRt(), huge, Scaled(1, -1), kSite); },
       205},
      {"product beyond the range", [&] { CheckedMultiply(TestRt(), huge, -2, kSite); }, 205},
      {"sum beyond the range", [&] { CheckedAdd(TestRt(), huge, huge, kSite); }, 205},
      {"difference beyond the range", [&] { CheckedSubtract(TestRt(), -huge, huge, kSite); }, 205},
      {"invalid result", [] { CheckedResult(TestRt(), Extended::DefaultNan(), kSite); }, 207},
      {"round 2^31", [] { RoundToInt32(TestRt(), 2147483648LL, kSite); }, 207},
      {"round a tie up to 2^31", [] { RoundToInt32(TestRt(), Scaled(4294967295LL, -1), kSite); },
       207},
      {"round below -2^31", [] { RoundToInt32(TestRt(), Scaled(-8589934595LL, -2), kSite); }, 207},
      {"round 2^100", [] { RoundToInt32(TestRt(), Scaled(1, 100), kSite); }, 207},
      {"round NaN", [] { RoundToInt32(TestRt(), Extended::DefaultNan(), kSite); }, 207},
  };
  for (const FailureCase& c : cases) {
    RunResult run = RunWithConsole("", c.operation);
    EXPECT_TRUE(run.ended) << c.what;
    EXPECT_EQ(run.exitStatus, c.code) << c.what;
    EXPECT_EQ(run.output, "Runtime error " + std::to_string(c.code) + " at 000C:002A.\r\n")
        << c.what;
  }
}

TEST(RealArithmetic, ResultsInRangePassUnchanged) {
  RunResult run = RunWithConsole("", [] {
    EXPECT_EQ(CheckedDivide(TestRt(), 1, 4, kSite), Scaled(1, -2));
    EXPECT_EQ(CheckedDivide(TestRt(), 0, -3, kSite), 0);
    EXPECT_EQ(CheckedMultiply(TestRt(), Scaled(5, -1), -4, kSite), -10);
    // too small for the format: 0 without failure
    const Extended tiny = Extended::SmallestSubnormal();
    EXPECT_EQ(CheckedMultiply(TestRt(), tiny, tiny, kSite), 0);
    EXPECT_EQ(CheckedDivide(TestRt(), tiny, 4, kSite), 0);
  });
  EXPECT_FALSE(run.ended);
}

struct RoundCase {
  Extended value;
  std::int32_t rounded;
};

TEST(RealArithmetic, RoundToInt32GoesToTheNearestAndTiesToEven) {
  // An integer times a power of two gives each value exactly: (5 * 2^30 - 1) / 2^31 is 2.5 -
  // 2^-31. -4294967297 / 2 is -2147483648.5, which ties to -2147483648 and so still fits.
  const RoundCase cases[] = {
      {Scaled(1, -1), 0},
      {Scaled(3, -1), 2},
      {Scaled(5, -1), 2},
      {Scaled(-5, -1), -2},
      {Scaled(-7, -1), -4},
      {Scaled((5LL << 30) - 1, -31), 2},  // just below 2.5
      {Scaled((5LL << 30) + 1, -31), 3},  // just above 2.5
      {Scaled(-3, -3), 0},
      {7, 7},
      {Scaled(-61, -3), -8},
      {Scaled(8589934589LL, -2), 2147483647},        // 2147483647.25
      {Scaled(-4294967297LL, -1), -2147483647 - 1},  // a tie to the even end of the range
      {-2147483648LL, -2147483647 - 1},
  };
  RunResult run = RunWithConsole("", [&] {
    for (const RoundCase& c : cases)
      EXPECT_EQ(RoundToInt32(TestRt(), c.value, kSite), c.rounded) << c.value;
  });
  EXPECT_FALSE(run.ended);
}

}  // namespace
