#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "editing/KeyboardEntry.h"
#include "runtime/CheckedReal.h"
#include "runtime/TextChannel.h"
#include "support/ExtendedValues.h"
#include "support/MemoryConsole.h"
#include "workspace/Shape.h"
#include "workspace/ShapeWorkspace.h"

namespace {

const std::string kQuestion = "Input from textfile (.txt) or keyboard? <T/K/exit>: ";
const std::string kCountPrompt = "# of coordinates, n= ";

class KeyboardEntry : public testing::Test {
 protected:
  void SetUp() override { TestProgram().Reset(); }

  // EnterPairs on shape-1's data columns, then one more character read: where the script stands.
  RunResult Enter(const std::string& input) {
    return RunWithConsole(input, [&] {
      EnterPairs(TestRt(), TestWorkspace(), ShapeOf(TestWorkspace(), 1).Data());
      nextChar = GetChar(TestRt().in);
    });
  }

  static Extended X(int i) { return ToExtended(TestWorkspace().shape1DataX[i]); }
  static Extended Y(int i) { return ToExtended(TestWorkspace().shape1DataY[i]); }

  char nextChar = 0;
};

struct AnswerCase {
  const char* name;
  const char* input;
  char letter;         // what commandLetter keeps
  const char* output;  // after the question
  char next;           // the character read after the entry
};

// Test names show the case name, not the bytes of the case.
void PrintTo(const AnswerCase& c, std::ostream* out) {
  *out << c.name;
}

class Answers : public KeyboardEntry, public testing::WithParamInterface<AnswerCase> {};

TEST_P(Answers, OnlyKTypesPairsAndEveryOtherAnswerClearsTheCount) {
  const AnswerCase& c = GetParam();
  TestWorkspace().dataCount = 7;
  RunResult run = Enter(c.input);
  EXPECT_FALSE(run.ended);
  EXPECT_EQ(run.output, kQuestion + c.output);
  EXPECT_EQ(TestWorkspace().commandLetter, c.letter);
  EXPECT_EQ(TestWorkspace().dataCount, 0);
  EXPECT_EQ(nextChar, c.next);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Answers,
    testing::Values(AnswerCase{"UpperT", "T\r\nnext\r\n", 'T', "not implemented yet!\r\n", 'n'},
                    AnswerCase{"LowerT", "t\r\nnext\r\n", 't', "not implemented yet!\r\n", 'n'},
                    AnswerCase{"Exit", "exit\r\nnext\r\n", 'e', "", 'n'},
                    AnswerCase{"BeginsWithZ", "Zap\r\nnext\r\n", 'Z', "", 'n'},
                    // the empty line: its carriage return is the answer, and the line skip
                    // takes the line feed and then the whole next line
                    AnswerCase{"EmptyLine", "\r\nK\r\nnext\r\n", '\r', "", 'n'},
                    AnswerCase{"CountZero", "K\r\n0\r\nnext\r\n", 'K',
                               "# of coordinates, n= ", 'n'},
                    AnswerCase{"EndOfInput", "", kEndOfInput, "", kEndOfInput}),
    [](const testing::TestParamInfo<AnswerCase>& param) { return param.param.name; });

TEST_F(KeyboardEntry, PairsOnOneLineOnTwoLinesAndWithAThirdNumberSkipped) {
  RunResult run = Enter("Keyboard\r\n3\r\n12.5 7\r\n-1\r\n0.25\r\n1 2 3\r\nnext\r\n");
  EXPECT_EQ(run.output, kQuestion + kCountPrompt + "1: 2: 3: ");
  EXPECT_EQ(TestWorkspace().commandLetter, 'K');
  EXPECT_EQ(TestWorkspace().dataCount, 3);
  EXPECT_EQ(X(1), Scaled(25, -1));
  EXPECT_EQ(Y(1), 7);
  EXPECT_EQ(X(2), -1);
  EXPECT_EQ(Y(2), Scaled(1, -2));
  EXPECT_EQ(X(3), 1);
  EXPECT_EQ(Y(3), 2);
  EXPECT_EQ(nextChar, 'n');
}

TEST_F(KeyboardEntry, LowerCaseKAndANegativeCountStoredAsTyped) {
  RunResult run = Enter("k\r\n-4\r\nnext\r\n");
  EXPECT_EQ(run.output, kQuestion + kCountPrompt);
  EXPECT_EQ(TestWorkspace().dataCount, -4);
  EXPECT_EQ(nextChar, 'n');
}

TEST_F(KeyboardEntry, ValuesAreStoredAsRoundedReal6) {
  Enter("K\r\n1\r\n0.1 -0.04\r\n");
  EXPECT_EQ(TestWorkspace().shape1DataX[1], (Real6{{0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C}}));
  EXPECT_EQ(TestWorkspace().shape1DataY[1], (Real6{{0x7C, 0x71, 0x3D, 0x0A, 0xD7, 0xA3}}));
}

// A count above 60 keeps the first 60 pairs; the pairs typed beyond are read and dropped, so the
// line after the last pair is read next.
TEST_F(KeyboardEntry, ACountAbove60KeepsSixtyAndConsumesTheRest) {
  std::string input = "K\r\n63\r\n";
  std::string prompts;
  for (int i = 1; i <= 63; ++i) {
    input += std::to_string(i) + " " + std::to_string(-i) + "\r\n";
    prompts += std::to_string(i) + ": ";
  }
  // Entries 61 to 63 of the Y column would land in the column that follows it in memory.
  for (int i = 1; i <= 3; ++i) TestWorkspace().shape1EnhX[i] = ToReal6(TestRt(), 99, {0, 0});
  RunResult run = Enter(input + "next\r\n");
  EXPECT_FALSE(run.ended);
  EXPECT_EQ(run.output,
            kQuestion + kCountPrompt + "only the first 60 pairs are kept\r\n" + prompts);
  EXPECT_EQ(TestWorkspace().dataCount, 60);
  for (int i = 1; i <= 60; ++i) {
    EXPECT_EQ(X(i), i);
    EXPECT_EQ(Y(i), -i);
  }
  EXPECT_EQ(nextChar, 'n');
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(ToExtended(TestWorkspace().shape1EnhX[i]), 99);
}

// A count of 60 or less is taken as typed, without the notice: it is for counts beyond 60 alone.
TEST_F(KeyboardEntry, ACountOfExactly60KeepsEveryPairWithoutTheNotice) {
  std::string input = "K\r\n60\r\n";
  std::string prompts;
  for (int i = 1; i <= 60; ++i) {
    input += std::to_string(i) + " " + std::to_string(-i) + "\r\n";
    prompts += std::to_string(i) + ": ";
  }
  RunResult run = Enter(input + "next\r\n");
  EXPECT_FALSE(run.ended);
  EXPECT_EQ(run.output, kQuestion + kCountPrompt + prompts);
  EXPECT_EQ(TestWorkspace().dataCount, 60);
  EXPECT_EQ(X(60), 60);
  EXPECT_EQ(Y(60), -60);
  EXPECT_EQ(nextChar, 'n');
}

// At the end of input every number reads as 0: the largest count still ends.
TEST_F(KeyboardEntry, TheLargestCountEndsAtTheEndOfInput) {
  RunResult run = Enter("K\r\n32767\r\n");
  EXPECT_FALSE(run.ended);
  EXPECT_EQ(TestWorkspace().dataCount, 60);
  EXPECT_NE(run.output.find("32767: "), std::string::npos);
  EXPECT_EQ(run.output.size() - run.output.rfind("32767: "), 7u);
}

struct FailureCase {
  const char* name;
  std::string input;
  int status;
  std::string lastLine;
};

// Test names show the case name, not the bytes of the case.
void PrintTo(const FailureCase& c, std::ostream* out) {
  *out << c.name;
}

std::string SixtyOnePairsTheLastBad() {
  std::string input = "K\r\n61\r\n";
  for (int i = 1; i <= 60; ++i) input += "1 2\r\n";
  return input + "1 z\r\n";
}

class Failures : public KeyboardEntry, public testing::WithParamInterface<FailureCase> {};

TEST_P(Failures, ABadNumberStopsTheRun) {
  const FailureCase& c = GetParam();
  RunResult run = Enter(c.input);
  EXPECT_TRUE(run.ended);
  EXPECT_EQ(run.exitStatus, c.status);
  EXPECT_EQ(run.output.substr(run.output.rfind("Runtime")), c.lastLine);
}

INSTANTIATE_TEST_SUITE_P(Cases, Failures,
                         testing::Values(FailureCase{"BadCount", "K\r\n2x\r\n", 106,
                                                     "Runtime error 106 at 0004:0007.\r\n"},
                                         FailureCase{"BadY", "K\r\n1\r\n1 y\r\n", 106,
                                                     "Runtime error 106 at 0004:000C.\r\n"},
                                         FailureCase{"XTooLarge", "K\r\n1\r\n1e39 0\r\n", 205,
                                                     "Runtime error 205 at 0004:000A.\r\n"},
                                         FailureCase{"YTooLarge", "K\r\n1\r\n0 -1e39\r\n", 205,
                                                     "Runtime error 205 at 0004:000B.\r\n"},
                                         // a dropped pair is still read as numbers
                                         FailureCase{"BadDroppedPair", SixtyOnePairsTheLastBad(),
                                                     106, "Runtime error 106 at 0004:000E.\r\n"}),
                         [](const testing::TestParamInfo<FailureCase>& param) {
                           return param.param.name;
                         });

}  // namespace
