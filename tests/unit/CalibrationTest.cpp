/*
 * Checks Calibrate, which multiplies the counted entries of one shape's coordinate columns by a
 * multiplier and asks for another at the console when the stored one is exactly 1. The fixture
 * fills the shared test workspace with values that tell columns, entries and shapes apart. Run
 * then calibrates inside a memory console and reads one character more, so a test sees how much
 * input was used up. ExpectShape compares whole columns, the entries past the counts included.
 * Further tests cover repeated runs, counts out of range, rounding and the runtime errors that end
 * the run.
 */
#include <gtest/gtest.h>

#include <string>

#include "editing/Calibration.h"
#include "runtime/CheckedReal.h"
#include "runtime/TextChannel.h"
#include "support/ExtendedValues.h"
#include "support/MemoryConsole.h"
#include "workspace/Shape.h"
#include "workspace/ShapeWorkspace.h"

namespace {

// Used for the tests' own conversions, apart from the 0006 sites that Calibrate's failures name.
constexpr FailureSite kSite = {0, 0};
constexpr Real6 kOne = {{0x81, 0, 0, 0, 0, 0}};

Real6 R6(Extended value) {
  return ToReal6(TestRt(), value, kSite);
}

// Data pair k of shape 1 holds (k, -k), its enhancement point k (10k, k / 2), shape 2 the same
// negated; the counts are 3 and 2.
class Calibration : public testing::Test {
 protected:
  // The workspace outlives a test, so each one starts from a reset. Tests that loop over cases
  // call this again, because a run leaves its products in the columns.
  void SetUp() override {
    TestProgram().Reset();
    InitWorkspace(TestWorkspace());
    ShapeWorkspace& w = TestWorkspace();
    // Fills past the counts too, up to the capacity, so that scaling one entry too many changes a
    // known value.
    for (int k = 1; k <= kColumnCapacity; ++k) {
      w.shape1DataX[k] = R6(k);
      w.shape1DataY[k] = R6(-k);
      w.shape1EnhX[k] = R6(10 * k);
      w.shape1EnhY[k] = R6(Scaled(k, -1));
      w.shape2DataX[k] = R6(-k);
      w.shape2DataY[k] = R6(k);
      w.shape2EnhX[k] = R6(-10 * k);
      w.shape2EnhY[k] = R6(Scaled(-k, -1));
    }
    // The data and enhancement counts differ, so using one for the other would show at entry 3.
    // ExpectShape has both numbers written in.
    w.dataCount = 3;
    w.shape1EnhCount = 2;
    w.shape2EnhCount = 2;
  }

  // Calibrate as "C" (shape 1) or "K" (shape 2) runs it, then one character read.
  RunResult Run(int shape, const std::string& input) {
    return RunWithConsole(input, [&] {
      ShapeWorkspace& w = TestWorkspace();
      Calibrate(TestRt(), w.magFactor, ShapeOf(w, shape));
      // Takes the first character Calibrate left unread: '\r' after the answer "2", or the 'n' of
      // "next" when it asked nothing.
      nextChar = GetChar(TestRt().in);
    });
  }

  // Checks every entry of one shape: counted entries scaled by factor, the others as set up.
  static void ExpectShape(int shape, Extended factor) {
    // The comparison is exact, so factor must leave every product representable, as 1, 2, 4 and
    // -0.5 do. For shape 2, k = 2 and factor 2, data X must be -1 * 2 * 2 = -4.
    ShapeWorkspace& w = TestWorkspace();
    const Extended sign = shape == 1 ? 1 : -1;
    CoordColumn& dx = shape == 1 ? w.shape1DataX : w.shape2DataX;
    CoordColumn& dy = shape == 1 ? w.shape1DataY : w.shape2DataY;
    CoordColumn& ex = shape == 1 ? w.shape1EnhX : w.shape2EnhX;
    CoordColumn& ey = shape == 1 ? w.shape1EnhY : w.shape2EnhY;
    for (int k = 1; k <= kColumnCapacity; ++k) {
      Extended data = k <= 3 ? factor : 1, enh = k <= 2 ? factor : 1;
      ASSERT_EQ(ToExtended(dx[k]), sign * k * data) << shape << " data " << k;
      ASSERT_EQ(ToExtended(dy[k]), -sign * k * data) << shape << " data " << k;
      ASSERT_EQ(ToExtended(ex[k]), sign * 10 * k * enh) << shape << " enh " << k;
      ASSERT_EQ(ToExtended(ey[k]), sign * Scaled(k, -1) * enh) << shape << " enh " << k;
    }
  }

  char nextChar = 0;
};

class Question : public Calibration, public testing::WithParamInterface<int> {};

TEST_P(Question, AsksWhileTheMultiplierIs1AndLeavesTheRestOfTheLine) {
  const int shape = GetParam();
  const std::string s = std::to_string(shape);
  RunResult run = Run(shape, "2\r\nnext\r\n");
  EXPECT_FALSE(run.ended);
  EXPECT_EQ(run.output, "current unit multiplier for shape-" + s + ":  1.00000000000000E+0000\r\n" +
                            "new multiplier for shape-" + s + ": \r\n");
  ExpectShape(shape, 2);
  // 3 - shape is the other shape, which must stay as set up.
  ExpectShape(3 - shape, 1);
  EXPECT_EQ(ToExtended(TestWorkspace().magFactor), 1);  // used for this calibration only
  EXPECT_EQ(nextChar, '\r');
}

INSTANTIATE_TEST_SUITE_P(Shapes, Question, testing::Values(1, 2));

TEST_F(Calibration, TheAnswerEndsAtTheFirstBlankAndTheRestStays) {
  Run(1, "-0.5 more\r\n");
  ExpectShape(1, Scaled(-1, -1));
  EXPECT_EQ(nextChar, ' ');
}

TEST_F(Calibration, AnyOtherMultiplierIsAppliedWithoutAQuestion) {
  // 0.999999 and 1.000001 show that being close to 1 is not enough to bring the question.
  const Real6 multipliers[] = {
      {{0x82, 0, 0, 0, 0, 0x20}},              // 2.5
      {{0x80, 0x08, 0x39, 0xEF, 0xFF, 0x7F}},  // 0.999999
      {{0x81, 0x7C, 0x63, 0x08, 0x00, 0x00}},  // 1.000001
      {{0x81, 0, 0, 0, 0, 0x80}},              // -1
      {},                                      // 0
  };
  for (const Real6& m : multipliers) {
    SetUp();
    TestWorkspace().magFactor = m;
    RunResult run = Run(1, "next\r\n");
    EXPECT_EQ(run.output, "") << ToExtended(m);
    EXPECT_EQ(nextChar, 'n') << ToExtended(m);
    const Extended applied = ToExtended(TestWorkspace().magFactor);
    ShapeWorkspace& w = TestWorkspace();
    // The expected products go through R6 as well, since they need not fit a Real6 exactly.
    // Enhancement Y 2 was 2 / 2 = 1, and data X 4 lies past the count of 3.
    EXPECT_EQ(w.shape1DataX[3], R6(3 * applied)) << ToExtended(m);
    EXPECT_EQ(w.shape1EnhY[2], R6(1 * applied)) << ToExtended(m);
    EXPECT_EQ(ToExtended(w.shape1DataX[4]), 4) << ToExtended(m);
  }
}

// The second run starts from the first one's products: 3 becomes 6, then 12.
TEST_F(Calibration, EveryRunMultipliesAgain) {
  TestWorkspace().magFactor = R6(2);
  Run(1, "");
  Run(1, "");
  ExpectShape(1, 4);
}

TEST_F(Calibration, CountsBelow1ChangeNothingAndCountsAbove60StopAt60) {
  TestWorkspace().magFactor = R6(3);
  for (std::int16_t count : {std::int16_t{0}, std::int16_t{-5}}) {
    TestWorkspace().dataCount = count;
    TestWorkspace().shape1EnhCount = count;
    EXPECT_EQ(Run(1, "").output, "");
  }
  TestWorkspace().dataCount = 3;
  TestWorkspace().shape1EnhCount = 2;
  ExpectShape(1, 1);

  TestWorkspace().magFactor = R6(2);
  // Both counts exceed the column, so the scaling must stop at kColumnCapacity. Enhancement Y k
  // was k / 2, hence k after doubling.
  TestWorkspace().dataCount = 100;
  TestWorkspace().shape1EnhCount = 32767;
  Run(1, "");
  for (int k = 1; k <= kColumnCapacity; ++k) {
    ASSERT_EQ(ToExtended(TestWorkspace().shape1DataX[k]), 2 * k);
    ASSERT_EQ(ToExtended(TestWorkspace().shape1EnhY[k]), k);
  }
  EXPECT_EQ(ToExtended(TestWorkspace().shape2EnhX[1]), -10);  // the column after shape-1's
}

TEST_F(Calibration, EachProductIsRoundedHalfUpWhenStored) {
  const Extended ulp = Scaled(1, -39);  // of values from 1 to 2
  // 1 + 2^-39 is the next Real6 above 1; its product with 1.5 needs one bit more than the format
  // keeps.
  TestWorkspace().shape1DataX[1] = R6(1 + ulp);
  TestWorkspace().magFactor = R6(Scaled(3, -1));
  Run(1, "");
  // 1.5 + 1.5 ulp lies half-way between two Real6 values: the larger one is stored.
  EXPECT_EQ(ToExtended(TestWorkspace().shape1DataX[1]), Scaled(3, -1) + 2 * ulp);
}

// With 1e38 entry 1 still fits, but 2 * 1e38 is above the Real6 limit of about 1.7e38. With 1e37
// the data reach only 3e37 and enhancement X 1 gives 1e38, while X 2 gives 2e38 and fails.
TEST_F(Calibration, FailuresStopTheRun) {
  struct {
    Real6 multiplier;
    const char* input;
    int status;
    const char* lastLine;
  } cases[] = {{kOne, "2x\r\n", 106, "Runtime error 106 at 0006:0004.\r\n"},
               {kOne, "1e39\r\n", 205, "Runtime error 205 at 0006:0003.\r\n"},
               {{{0xFF, 0xB5, 0x50, 0x99, 0x76, 0x16}},
                "",
                205,  // 1e38
                "Runtime error 205 at 0006:0005.\r\n"},
               {{{0xFF, 0xB5, 0x50, 0x99, 0x76, 0x96}},
                "",
                205,  // -1e38
                "Runtime error 205 at 0006:0005.\r\n"},
               // the data fit; enhancement X 2 (20) is the first product too large
               {{{0xFB, 0xBB, 0x1A, 0xC2, 0xBD, 0x70}},
                "",
                205,  // 1e37
                "Runtime error 205 at 0006:0007.\r\n"}};
  for (const auto& c : cases) {
    SetUp();
    TestWorkspace().magFactor = c.multiplier;
    RunResult run = Run(1, c.input);
    EXPECT_TRUE(run.ended) << c.input;
    EXPECT_EQ(run.exitStatus, c.status) << c.input;
    // With a multiplier of 1 the question is printed before the message, so the comparison starts
    // at the last "Runtime".
    EXPECT_EQ(run.output.substr(run.output.rfind("Runtime")), c.lastLine) << c.input;
  }
}

}  // namespace
