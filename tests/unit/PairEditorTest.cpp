/*
 * Drives EditPairs with typed input given as a string and compares the complete console output,
 * then the stored columns. The fixture refills the first shape's columns with known pairs before
 * each test, and Edit runs the editor on them with a chosen count. Expected tables come from
 * TableOf, which lays them out with printf, apart from one written by hand. The columns live in
 * the shared workspace, so they can still be read after the run has returned.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>

#include "editing/PairEditor.h"
#include "runtime/CheckedReal.h"
#include "support/ExtendedValues.h"
#include "support/MemoryConsole.h"
#include "workspace/ShapeWorkspace.h"

namespace {

// No line end follows the prompt, and typed input does not show up in the captured output, so the
// editor's next text comes directly after it.
const std::string kIndexPrompt = "index of pair to change ( >60 exits ):";

class PairEditor : public testing::Test {
 protected:
  // Pair k holds (k + 0.5, -k); the column after the Y column holds a mark.
  void SetUp() override {
    // The workspace outlives a single test, so it is reset first and filled afterwards.
    TestProgram().Reset();
    for (int k = 1; k <= kColumnCapacity; ++k) {
      // (2k + 1) / 2 is k + 0.5 without rounding: k = 3 gives 7 / 2 = 3.5. Entries count from 1.
      TestWorkspace().shape1DataX[k] = ToReal6(TestRt(), Scaled(2 * k + 1, -1), {0, 0});
      TestWorkspace().shape1DataY[k] = ToReal6(TestRt(), -k, {0, 0});
      TestWorkspace().shape1EnhX[k] = ToReal6(TestRt(), 99, {0, 0});
    }
  }

  static RunResult Edit(std::int16_t count, const std::string& input) {
    return RunWithConsole(input, [count] {
      // The captured count is const inside the lambda; this copy is a plain variable that lives
      // for the whole call.
      std::int16_t shown = count;
      EditPairs(TestRt(), {shown, TestWorkspace().shape1DataX, TestWorkspace().shape1DataY});
    });
  }

  static Extended X(int i) { return ToExtended(TestWorkspace().shape1DataX[i]); }
  static Extended Y(int i) { return ToExtended(TestWorkspace().shape1DataY[i]); }
};

// The table as the layout rules give it for the pairs of SetUp, built with printf.
std::string TableOf(int pairs, int blocks) {
  std::string table;
  char field[32];
  // Block b covers 10(b - 1) + 1 to 10b, ended early by pairs: 23 pairs in 3 blocks give 1-10,
  // 11-20 and 21-23.
  for (int b = 1; b <= blocks; ++b) {
    std::string indexes, xs, ys;
    for (int k = 10 * (b - 1) + 1; k <= 10 * b && k <= pairs; ++k) {
      std::snprintf(field, sizeof field, "%7d", k);
      indexes += field;
      std::snprintf(field, sizeof field, "%7.1f", k + 0.5);
      xs += field;
      // The factor -1.0 makes the argument a double, which %f requires; an int there would be
      // undefined behaviour.
      std::snprintf(field, sizeof field, "%7.1f", -1.0 * k);
      ys += field;
    }
    // A block without pairs still has its four line ends, as the second block for 10 pairs does.
    table += indexes + "\r\n" + xs + "\r\n" + ys + "\r\n\r\n";
  }
  return table;
}

// Does not use TableOf, so a mistake shared by the editor and that helper would show here.
TEST_F(PairEditor, ThreePairsWrittenByHand) {
  RunResult run = Edit(3, "61\r\n");
  EXPECT_EQ(run.output,
            "      1      2      3\r\n"
            "    1.5    2.5    3.5\r\n"
            "   -1.0   -2.0   -3.0\r\n"
            "\r\n" +
                kIndexPrompt);
}

// The expected blocks follow count / 10 + 1, with the count held to 60 and the division truncating
// towards zero: 9 gives 1, 10 gives 2, 75 gives 7, -9 gives 1 and -10 gives 0.
struct TableCase {
  std::int16_t count;
  int pairs;   // listed
  int blocks;  // of four lines each
};

void PrintTo(const TableCase& c, std::ostream* out) {
  *out << "count " << c.count;
}

// Joins the fixture's SetUp and Edit with a parameter, which TEST_P needs.
class Tables : public PairEditor, public testing::WithParamInterface<TableCase> {};

TEST_P(Tables, BlocksOfTenUpToTheCount) {
  const TableCase& c = GetParam();
  RunResult run = Edit(c.count, "61\r\n");
  EXPECT_EQ(run.output, TableOf(c.pairs, c.blocks) + kIndexPrompt) << c.count;
}

INSTANTIATE_TEST_SUITE_P(Cases, Tables,
                         testing::Values(TableCase{0, 0, 1}, TableCase{1, 1, 1}, TableCase{9, 9, 1},
                                         TableCase{10, 10, 2}, TableCase{23, 23, 3},
                                         TableCase{60, 60, 7},
                                         // above the capacity: listed as 60
                                         TableCase{75, 60, 7}, TableCase{32767, 60, 7},
                                         TableCase{-1, 0, 1}, TableCase{-9, 0, 1},
                                         TableCase{-10, 0, 0}, TableCase{-32768, 0, 0}),
                         [](const testing::TestParamInfo<TableCase>& param) {
                           // Test names allow no minus sign, so -10 becomes Minus10 and stays
                           // distinct from Count10.
                           int count = param.param.count;
                           return (count < 0 ? "Minus" : "Count") + std::to_string(std::abs(count));
                         });

// The first pair is typed on one line, the second on two, and the word after 1e3 is skipped with
// the rest of its line.
TEST_F(PairEditor, AnIndexBeyondTheCountIsShownAndChangedUpTo60) {
  RunResult run = Edit(0, "5\r\n1.25 -7\r\n60\r\n0.005\r\n1e3 extra\r\n61\r\n");
  EXPECT_FALSE(run.ended);
  EXPECT_EQ(run.output, TableOf(0, 1) + kIndexPrompt + " current X-Y:      5.50    -5.00\r\n" +
                            "new X-Y pair: " + kIndexPrompt +
                            " current X-Y:     60.50   -60.00\r\n" +
                            "new X-Y pair: " + kIndexPrompt);
  EXPECT_EQ(X(5), Scaled(5, -2));
  EXPECT_EQ(Y(5), -7);
  // 0.005 has no exact binary form, so the stored bytes are compared instead of an extended value.
  EXPECT_EQ(TestWorkspace().shape1DataX[60],
            (Real6{{0x79, 0x71, 0x3D, 0x0A, 0xD7, 0x23}}));  // 0.005
  EXPECT_EQ(Y(60), 1000);
  // Pair 60 is the last entry, and changing it must leave the mark in the following column alone.
  EXPECT_EQ(ToExtended(TestWorkspace().shape1EnhX[1]), 99);
}

// An index below 1 leaves the editor as one above 60 does, and so does the end of input (where
// the index reads as 0): nothing outside entries 1 to 60 is shown or changed.
TEST_F(PairEditor, IndexesOutside1To60LeaveTheEditorUntouched) {
  for (const char* input : {"0\r\n1 2\r\n", "-3\r\n1 2\r\n", "61\r\n1 2\r\n", "32767\r\n",
                            "65536\r\n", "-32768\r\n", ""}) {
    // The framework calls SetUp once per test, not once per input of this loop.
    SetUp();
    RunResult run = Edit(2, input);
    EXPECT_FALSE(run.ended) << input;
    // A single prompt and no current pair show that the "1 2" waiting in the input was not taken
    // as new values.
    EXPECT_EQ(run.output, TableOf(2, 1) + kIndexPrompt) << input;
    for (int k = 1; k <= kColumnCapacity; ++k) {
      ASSERT_EQ(X(k), Scaled(2 * k + 1, -1)) << input;
      ASSERT_EQ(Y(k), -k) << input;
    }
  }
}

// A malformed number is reported at the check after reading, here 0006 or 000B. A number too large
// for a Real6, such as 2e38 against a limit near 1.7e38, stops at its own store: 0009 for X, 000A
// for Y.
TEST_F(PairEditor, ABadNumberStopsTheRun) {
  struct {
    const char* input;
    int status;
    const char* lastLine;
  } cases[] = {{"1x\r\n", 106, "Runtime error 106 at 0005:0006.\r\n"},
               {"1\r\n2 y\r\n", 106, "Runtime error 106 at 0005:000B.\r\n"},
               {"1\r\n2e38 1\r\n", 205, "Runtime error 205 at 0005:0009.\r\n"},
               {"1\r\n1 -2e38\r\n", 205, "Runtime error 205 at 0005:000A.\r\n"}};
  for (const auto& c : cases) {
    RunResult run = Edit(1, c.input);
    EXPECT_TRUE(run.ended) << c.input;
    EXPECT_EQ(run.exitStatus, c.status) << c.input;
    // The table and the prompts come before the message, so only the text from the last "Runtime"
    // on is compared.
    EXPECT_EQ(run.output.substr(run.output.rfind("Runtime")), c.lastLine) << c.input;
  }
}

}  // namespace
