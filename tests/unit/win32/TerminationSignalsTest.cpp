// The termination signals on Windows: the console closed is the hang-up (status 129), the user
// logging off or the system shutting down the termination (143). The handler notes the event,
// cuts short the read the program waits in and then waits for the program to end; here it is
// called from a thread of its own as the console would, and left waiting.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <thread>

#include "platform/TerminationSignals.h"
#include "platform/win32/FileStream.h"
#include "platform/win32/TerminationSignals.h"

namespace {

class WindowsTermination : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(CreatePipe(&readEnd_, &writeEnd_, nullptr, 0));
    input_.Adopt(readEnd_, true);
    input_.StopAtInterruptKey();
    CatchTerminationSignals();
  }
  void TearDown() override {
    StopCatchingTerminationSignals();
    CloseHandle(writeEnd_);
  }
  // The console's event, sent from a thread of its own that then waits for the process end.
  static void Send(DWORD event) {
    std::thread([event] { ConsoleTerminationHandler(event); }).detach();
  }
  static int CaughtWithin5Seconds() {
    for (int i = 0; i < 500 && CaughtTerminationSignal() == 0; ++i) Sleep(10);
    return CaughtTerminationSignal();
  }

  HANDLE readEnd_ = nullptr;
  HANDLE writeEnd_ = nullptr;
  FileStream input_;
};

TEST_F(WindowsTermination, NoneCaughtNothingChanges) {
  EXPECT_EQ(CaughtTerminationSignal(), 0);
  EXPECT_FALSE(ConsoleTerminationHandler(CTRL_C_EVENT));  // the key is the interrupt key's
  EXPECT_EQ(CaughtTerminationSignal(), 0);
  DWORD sent = 0;
  ASSERT_TRUE(WriteFile(writeEnd_, "Z\r\n", 3, &sent, nullptr));
  std::uint8_t bytes[8];
  EXPECT_EQ(input_.Read(bytes, 8), 3);
}

TEST_F(WindowsTermination, TheConsoleClosedIsAHangUpAndCutsAWaitingReadShort) {
  std::thread console([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    Send(CTRL_CLOSE_EVENT);
  });
  std::uint8_t bytes[8];
  EXPECT_EQ(input_.Read(bytes, 8), -io_code::kInterrupted);
  console.join();
  EXPECT_EQ(CaughtWithin5Seconds(), 1);
  EXPECT_EQ(input_.Write(bytes, 1), -io_code::kInterrupted);
  StopCatchingTerminationSignals();  // the program ending: the note no longer stops anything
  EXPECT_EQ(CaughtTerminationSignal(), 0);
}

TEST_F(WindowsTermination, LoggingOffIsATermination) {
  Send(CTRL_LOGOFF_EVENT);
  EXPECT_EQ(CaughtWithin5Seconds(), 15);
}

// A file stops at the signal as the console does, so that no read of an endless file outlives
// it (the store it belonged to is let go).
TEST_F(WindowsTermination, AFileStopsAtItsNextReadOrWrite) {
  FileStream file;
  ASSERT_EQ(file.CreateForWriting("NUL"), 0);
  Send(CTRL_SHUTDOWN_EVENT);
  ASSERT_EQ(CaughtWithin5Seconds(), 15);
  std::uint8_t bytes[] = {'O', 'K'};
  EXPECT_EQ(file.Write(bytes, 2), -io_code::kInterrupted);
  EXPECT_EQ(file.Read(bytes, 2), -io_code::kInterrupted);
}

}  // namespace
