/*
 * Checks that the checked operations return ordinary results and end the run with a runtime error
 * when the result is invalid or out of range. Failing operations are held as callables, and each
 * runs on its own memory console, so one ending does not prevent the next. Exit status and message
 * are then compared with the expected code and the caller's site.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "numbers/RealArithmetic.h"
#include "support/MemoryConsole.h"

namespace {

// The message prints both parts in hexadecimal: 12 and 42 appear as 000C:002A.
constexpr FailureSite kSite = {12, 42};

struct FailureCase {
  const char* what;
  std::function<void()> operation;
  int code;
};

TEST(RealArithmetic, NumericFailuresStopAtTheCallersSite) {
  const Extended huge = std::numeric_limits<Extended>::max();
  // Division by zero gives 200 whatever the zero's sign, but 0 / 0 gives 207. Rounding happens
  // before the range is judged: 2147483647.5 ties up to 2^31 and fails, and -2147483648.75 becomes
  // -2147483649.
  const FailureCase cases[] = {
      {"1 / 0", [] { CheckedDivide(TestRt(), 1, 0, kSite); }, 200},
      {"-1 / -0", [] { CheckedDivide(TestRt(), -1, -0.0L, kSite); }, 200},
      {"0 / 0", [] { CheckedDivide(TestRt(), 0, 0, kSite); }, 207},
      {"quotient beyond the range", [&] { CheckedDivide(TestRt(), huge, 0.5L, kSite); }, 205},
      {"product beyond the range", [&] { CheckedMultiply(TestRt(), huge, -2, kSite); }, 205},
      {"sum beyond the range", [&] { CheckedAdd(TestRt(), huge, huge, kSite); }, 205},
      {"difference beyond the range", [&] { CheckedSubtract(TestRt(), -huge, huge, kSite); }, 205},
      {"invalid result",
       [] { CheckedResult(TestRt(), std::numeric_limits<Extended>::quiet_NaN(), kSite); }, 207},
      {"round 2^31", [] { RoundToInt32(TestRt(), 2147483648.0L, kSite); }, 207},
      {"round a tie up to 2^31", [] { RoundToInt32(TestRt(), 2147483647.5L, kSite); }, 207},
      {"round below -2^31", [] { RoundToInt32(TestRt(), -2147483648.75L, kSite); }, 207},
      {"round 1e30", [] { RoundToInt32(TestRt(), 1e30L, kSite); }, 207},
      {"round NaN",
       [] { RoundToInt32(TestRt(), std::numeric_limits<Extended>::quiet_NaN(), kSite); }, 207},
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
    EXPECT_EQ(CheckedDivide(TestRt(), 1, 4, kSite), 0.25L);
    EXPECT_EQ(CheckedDivide(TestRt(), 0, -3, kSite), 0);
    EXPECT_EQ(CheckedMultiply(TestRt(), 2.5L, -4, kSite), -10);
    // too small for the format: 0 without failure
    const Extended tiny = std::numeric_limits<Extended>::denorm_min();
    // The exact product lies far below the smallest subnormal, so underflow must not be treated as
    // a failure.
    EXPECT_EQ(CheckedMultiply(TestRt(), tiny, tiny, kSite), 0);
    EXPECT_EQ(CheckedDivide(TestRt(), tiny, 4, kSite), 0);
  });
  EXPECT_FALSE(run.ended);
}

struct RoundCase {
  Extended value;
  std::int32_t rounded;
};

// -2147483648.5 lies between -2147483649 and -2147483648; the even one is chosen, which just fits
// 32 bits.
TEST(RealArithmetic, RoundToInt32GoesToTheNearestAndTiesToEven) {
  const RoundCase cases[] = {
      {0.5L, 0},
      {1.5L, 2},
      {2.5L, 2},
      {-2.5L, -2},
      {-3.5L, -4},
      {2.4999999L, 2},
      {2.5000001L, 3},
      {-0.4L, 0},
      {7, 7},
      {-7.6L, -8},
      {2147483647.4L, 2147483647},
      {-2147483648.5L, -2147483647 - 1},  // a tie to the even end of the range
      {-2147483648.0L, -2147483647 - 1},
  };
  RunResult run = RunWithConsole("", [&] {
    for (const RoundCase& c : cases)
      EXPECT_EQ(RoundToInt32(TestRt(), c.value, kSite), c.rounded) << c.value;
  });
  EXPECT_FALSE(run.ended);
}

}  // namespace
