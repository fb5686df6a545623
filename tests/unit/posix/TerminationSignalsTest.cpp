// SIGTERM, SIGHUP and SIGQUIT end the run at the next statement check with 128 + the signal
// number: the screen output written so far goes out, no notice follows, and a store in progress
// is let go so that its name keeps the old file.

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include "files/ShapeFile.h"
#include "platform/TerminationSignals.h"
#include "runtime/FailureReport.h"
#include "runtime/Termination.h"
#include "runtime/TextChannel.h"
#include "support/MemoryConsole.h"
#include "support/MemoryFileSystem.h"
#include "support/OnFilesInMemory.h"
#include "workspace/Shape.h"

namespace {

// RaiseSignal takes no argument, so a test sets the number here before it starts the store.
int signalToRaise = 0;
void RaiseSignal() {
  std::raise(signalToRaise);
}

class TerminationSignals : public OnFilesInMemory {
 protected:
  void TearDown() override {
    // The handlers belong to the whole process; left installed, they would change what a raised
    // signal does in later tests.
    StopCatchingTerminationSignals();
    OnFilesInMemory::TearDown();
  }
};

TEST_F(TerminationSignals, ASignalEndsTheRunAtTheNextCheckWith128PlusItsNumber) {
  for (int signal : {SIGTERM, SIGHUP, SIGQUIT}) {
    RunResult run = RunWithConsole("", [&] {
      CatchTerminationSignals();
      ArmFailureReport(TestRt());  // no notice for a signal, armed or not
      PutText(TestRt().out, "OPTION: ");
      // raise returns only after the handler has run, so the signal is already noted when the next
      // text is written. PutText does not stop for it, CheckIo does: SIGTERM, number 15, gives
      // 143.
      std::raise(signal);
      PutText(TestRt().out, "shown");
      CheckIo(TestRt(), {1, 1});
      PutText(TestRt().out, "never");
    });
    EXPECT_EQ(run.exitStatus, 128 + signal) << signal;
    EXPECT_EQ(run.output, "OPTION: shown") << signal;
  }
}

TEST_F(TerminationSignals, ASignalInTheMiddleOfAStoreLeavesTheOldFileAndNothingElse) {
  const std::string old(1536, 'o');
  for (bool existing : {true, false}) {
    MemoryFileSystem files;
    TestProgram().files = &files;
    if (existing) files.Put("s.shp", old);
    files.afterStoreWrite = RaiseSignal;
    signalToRaise = SIGHUP;
    TestWorkspace().shape1Name = "s.shp";
    RunResult run = RunWithConsole("", [&] {
      CatchTerminationSignals();
      // The body makes no check of its own, so the halt has to come from inside the store.
      StoreShape(TestRt(), TestFiles(), ShapeOf(TestWorkspace(), 1));
    });
    EXPECT_EQ(run.exitStatus, 128 + SIGHUP);
    EXPECT_EQ(run.output, "");
    // Where no file existed before, none may be left, not even a temporary one.
    EXPECT_EQ(files.Names(),
              existing ? std::vector<std::string>{"s.shp"} : std::vector<std::string>{});
    if (existing) {
      EXPECT_EQ(files.Bytes("s.shp"), old);
    }
    // files ends with this pass, so the program goes back to the fixture's file system first.
    TestProgram().files = &files_;
  }
}

TEST_F(TerminationSignals, ASignalIgnoredAtTheStartStaysIgnored) {
  struct sigaction ignore {};
  // Ignored before the catching starts, as under nohup; a handler put in its place would make
  // CheckIo halt with 129.
  ignore.sa_handler = SIG_IGN;
  struct sigaction previous {};
  sigaction(SIGHUP, &ignore, &previous);
  RunResult run = RunWithConsole("", [&] {
    CatchTerminationSignals();
    std::raise(SIGHUP);
    CheckIo(TestRt(), {1, 1});
  });
  EXPECT_FALSE(run.ended);
  sigaction(SIGHUP, &previous, nullptr);
}

TEST_F(TerminationSignals, AFailureAfterTheSignalEndsAsTheSignalSays) {
  RunResult run = RunWithConsole("", [&] {
    CatchTerminationSignals();
    std::raise(SIGTERM);
    // Signal and failure both wait for the same check; the signal wins, with 143 and no error
    // text.
    TestRt().status.Set(io_code::kDiskFull);
    CheckIo(TestRt(), {1, 1});
  });
  EXPECT_EQ(run.exitStatus, 128 + SIGTERM);
  EXPECT_EQ(run.output, "");
}

}  // namespace
