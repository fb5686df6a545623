#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "runtime/Termination.h"
#include "shell/CommandLoop.h"
#include "support/MemoryConsole.h"
#include "workspace/ShapeWorkspace.h"

namespace {

struct HeadingCase {
  char letter;
  const char* lastLine;
};

// Test names show the letter.
void PrintTo(const HeadingCase& c, std::ostream* out) {
  *out << c.letter;
}

class FirstStatement : public testing::TestWithParam<HeadingCase> {};

// A failure left pending (as by a printer that did not open) stops the program at the check of
// the command's first statement: every command's heading has a failure site of its own.
TEST_P(FirstStatement, StopsAtASiteOfItsOwn) {
  const HeadingCase& c = GetParam();
  TestProgram().Reset();
  RunResult run = RunWithConsole("", [&] {
    TestRt().status.Set(3);
    RunCommand(TestProgram(), c.letter);
  });
  EXPECT_TRUE(run.ended);
  EXPECT_EQ(run.exitStatus, 3);
  EXPECT_EQ(run.output, c.lastLine);
}

INSTANTIATE_TEST_SUITE_P(Letters, FirstStatement,
                         testing::Values(HeadingCase{'A', "Runtime error 003 at 0001:0003.\r\n"},
                                         HeadingCase{'B', "Runtime error 003 at 0001:0006.\r\n"},
                                         HeadingCase{'D', "Runtime error 003 at 0001:0007.\r\n"},
                                         HeadingCase{'E', "Runtime error 003 at 0001:0008.\r\n"},
                                         HeadingCase{'P', "Runtime error 003 at 0001:0004.\r\n"},
                                         HeadingCase{'Q', "Runtime error 003 at 0001:0004.\r\n"}),
                         [](const testing::TestParamInfo<HeadingCase>& param) {
                           return std::string(1, param.param.letter);
                         });

}  // namespace
