// The interrupt key on Windows: Ctrl-C reaches the console's control handler on a thread of its
// own, which notes it and cuts short the read the program waits in; the halt then comes from the
// program's normal course, as on Linux. The key is pressed here by calling the handler from a
// thread of its own, as the console does (wine gives a test without a console no way to send
// the console's event).
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <thread>

#include "platform/InterruptKey.h"
#include "platform/win32/FileStream.h"
#include "platform/win32/InterruptKey.h"
#include "runtime/Correction.h"
#include "runtime/Termination.h"
#include "runtime/TextChannel.h"
#include "support/MemoryConsole.h"

namespace {

class WindowsInterruptKey : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(CreatePipe(&readEnd_, &writeEnd_, nullptr, 0));
    console_.Adopt(readEnd_, true);
    console_.StopAtInterruptKey();
    CatchInterruptKey();
  }
  void TearDown() override {
    IgnoreInterruptKey();
    if (writeEnd_ != nullptr) CloseHandle(writeEnd_);
  }
  static void Press(DWORD event, bool taken = true) {
    std::thread console([event, taken] { EXPECT_EQ(ConsoleControlHandler(event) != 0, taken); });
    console.join();
  }

  HANDLE readEnd_ = nullptr;
  HANDLE writeEnd_ = nullptr;
  FileStream console_;
};

TEST_F(WindowsInterruptKey, NotPressedNothingChanges) {
  DWORD sent = 0;
  ASSERT_TRUE(WriteFile(writeEnd_, "Z\r\n", 3, &sent, nullptr));
  std::uint8_t bytes[8];
  EXPECT_EQ(console_.Read(bytes, 8), 3);
  EXPECT_FALSE(InterruptKeyPressed());
}

TEST_F(WindowsInterruptKey, PressedBeforeAReadOrWriteBothStop) {
  for (DWORD key : {CTRL_C_EVENT, CTRL_BREAK_EVENT}) {
    CatchInterruptKey();
    Press(key);
    EXPECT_TRUE(InterruptKeyPressed());
    std::uint8_t bytes[8] = {};
    EXPECT_EQ(console_.Read(bytes, 8), -io_code::kInterrupted);
    EXPECT_EQ(console_.Write(bytes, 1), -io_code::kInterrupted);
  }
}

TEST_F(WindowsInterruptKey, OtherEventsAreLeftToTheSystem) {
  Press(CTRL_CLOSE_EVENT, false);
  Press(CTRL_LOGOFF_EVENT, false);
  EXPECT_FALSE(InterruptKeyPressed());
}

// A file stops at the signal as the console does, so that no read of an endless file outlives
// it (the store it belonged to is let go).
TEST_F(WindowsInterruptKey, AFileStopsAtItsNextReadOrWrite) {
  FileStream file;
  ASSERT_EQ(file.CreateForWriting("NUL"), 0);
  Press(CTRL_C_EVENT);
  std::uint8_t bytes[] = {'O', 'K'};
  EXPECT_EQ(file.Write(bytes, 2), -io_code::kInterrupted);
  EXPECT_EQ(file.Read(bytes, 2), -io_code::kInterrupted);
}

TEST_F(WindowsInterruptKey, AReadWaitingForTheUserIsCutShort) {
  std::thread user([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    Press(CTRL_C_EVENT);
  });
  std::uint8_t bytes[8];
  EXPECT_EQ(console_.Read(bytes, 8), -io_code::kInterrupted);
  user.join();
}

TEST_F(WindowsInterruptKey, AReadCutShortHaltsTheProgramWith255) {
  char letter = 0;
  std::thread user([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    Press(CTRL_C_EVENT);
  });
  RunResult run = RunWithConsole("", [&] {
    TestRt().in.Bind(&console_, ChannelMode::kInput);
    letter = GetChar(TestRt().in);
    SkipLine(TestRt().in);
    CheckIo(TestRt(), {1, 1});
  });
  user.join();
  EXPECT_EQ(run.exitStatus, 255);
  EXPECT_EQ(letter, 0);
}

// In a console session the run has an action for the key: the read cut short hands the key to
// it in place of the halt, the dialog is given up with the key taken, and the next read gets
// the line typed after it.
TEST_F(WindowsInterruptKey, AReadCutShortGoesToTheRunsActionInPlaceOfTheHalt) {
  bool cancelled = false;
  bool stillPressed = true;
  char letter = 0;
  std::thread user([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    Press(CTRL_C_EVENT);
  });
  TestRt().interruptKeyAction = CancelDialogAtInterruptKey;
  RunResult run = RunWithConsole("", [&] {
    TestRt().in.Bind(&console_, ChannelMode::kInput);
    try {
      GetChar(TestRt().in);
    } catch (const DialogCancelled& dialog) {
      cancelled = dialog.byInterruptKey;
    }
    stillPressed = InterruptKeyPressed();
    DWORD sent = 0;
    EXPECT_TRUE(WriteFile(writeEnd_, "Z\r\n", 3, &sent, nullptr));
    letter = GetChar(TestRt().in);
    CheckIo(TestRt(), {1, 1});
    Halt(TestRt(), 0);
  });
  user.join();
  TestRt().interruptKeyAction = nullptr;
  EXPECT_TRUE(cancelled);
  EXPECT_FALSE(stillPressed);
  EXPECT_EQ(letter, 'Z');
  EXPECT_EQ(run.exitStatus, 0);
}

TEST_F(WindowsInterruptKey, OnceTheProgramEndsTheKeyChangesNothing) {
  IgnoreInterruptKey();
  Press(CTRL_C_EVENT);
  EXPECT_FALSE(InterruptKeyPressed());
  DWORD sent = 0;
  ASSERT_TRUE(WriteFile(writeEnd_, "x", 1, &sent, nullptr));
  std::uint8_t bytes[8];
  EXPECT_EQ(console_.Read(bytes, 8), 1);
}

}  // namespace
