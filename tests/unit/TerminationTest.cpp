/*
 * Checks how a run ends: the layout of the runtime error line, the chain of exit handlers, and the
 * exit status after an error, a halt or failing output.
 */
#include <gtest/gtest.h>

#include "runtime/Termination.h"
#include "runtime/TextChannel.h"
#include "support/MemoryConsole.h"

namespace {

TEST(FinalLine, CodeInDecimalSiteInHex) {
  char line[40];
  // The returned length marks the end of the text. The site's 100 appears as hexadecimal 0064.
  int n = FormatRuntimeErrorLine(2, {2, 100}, line);
  EXPECT_EQ(std::string(line, n), "Runtime error 002 at 0002:0064.");
  // Only the low 8 bits of the code are shown: 0x1FA leaves 0xFA, which is 250.
  n = FormatRuntimeErrorLine(static_cast<std::int16_t>(0x1FA), {0xABCD, 0xFFFF}, line);
  EXPECT_EQ(std::string(line, n), "Runtime error 250 at ABCD:FFFF.");
}

std::vector<int> handlerOrder;
void FirstHandler(Runtime& rt) {
  handlerOrder.push_back(1);
  // The second handler installs no successor, so the chain ends after it.
  rt.termination.exitHandler = [](Runtime&) { handlerOrder.push_back(2); };  // hands on
}

TEST(TerminationSequence, RunsTheHandlerChainThenWritesTheFinalLine) {
  handlerOrder.clear();
  RunResult run = RunWithConsole("", [] {
    PutText(TestRt().out, "before ");
    TestRt().termination.exitHandler = FirstHandler;
    TestRt().status.Set(3);
    // Turns the pending code 3 into the end of the run.
    CheckIo(TestRt(), {1, 2});
  });
  EXPECT_EQ(handlerOrder, (std::vector<int>{1, 2}));
  EXPECT_EQ(run.exitStatus, 3);
  EXPECT_EQ(run.output, "before Runtime error 003 at 0001:0002.\r\n");
}

TEST(TerminationSequence, AHaltWritesNoFinalLineAndExitsWithTheLow8Bits) {
  RunResult run = RunWithConsole("", [] { Halt(TestRt(), 255); });
  EXPECT_EQ(run.exitStatus, 255);
  EXPECT_EQ(run.output, "");
  run = RunWithConsole("", [] { RunError(TestRt(), static_cast<std::int16_t>(0x1FA), {9, 9}); });
  EXPECT_EQ(run.exitStatus, 0xFA);
}

TEST(TerminationSequence, OutputThatCannotBeSentAtTheEndIsAFailure) {
  MemoryOutput full;
  full.failWithCode = 101;
  RunResult run = RunWithConsole("", [&] {
    TestRt().out.Bind(&full, ChannelMode::kOutput);
    PutText(TestRt().out, "menu");
    CheckIo(TestRt(), {1, 1});
    Halt(TestRt(), 0);
  });
  // The stream's failure code replaces the 0 given to Halt.
  EXPECT_EQ(run.exitStatus, 101);
}

}  // namespace
