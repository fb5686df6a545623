#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/InterruptKey.h"
#include "platform/posix/FileStream.h"
#include "runtime/Termination.h"
#include "runtime/TextChannel.h"
#include "support/MemoryConsole.h"

namespace {

// A pipe end that passes for a terminal: the output of each statement is sent at its end.
class TerminalPipe final : public ByteStream {
 public:
  explicit TerminalPipe(FileStream& end) : end_(end) {}
  int Read(std::uint8_t* bytes, int size) override { return end_.Read(bytes, size); }
  int Write(const std::uint8_t* bytes, int size) override { return end_.Write(bytes, size); }
  bool IsConsoleDevice() const override { return true; }

 private:
  FileStream& end_;
};

// The standard channels on the two ends of a pipe, as the program binds its handles; the
// interrupt key is caught as at start-up.
class InterruptKey : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(::pipe(ends_), 0);
    ::fcntl(ends_[0], F_SETFL, O_NONBLOCK);  // so that Drain never waits
    consoleIn_.Adopt(ends_[0], false);
    consoleIn_.StopAtInterruptKey();
    consoleOut_.Adopt(ends_[1], false);
    consoleOut_.StopAtInterruptKey();
    CatchInterruptKey();
  }
  void TearDown() override {
    std::signal(SIGINT, SIG_DFL);
    IgnoreInterruptKey();
    ::close(ends_[0]);
    ::close(ends_[1]);
  }

  // Runs body with the console output (and, when asked, the console input) on the pipe.
  RunResult Run(const std::function<void()>& body, bool inputFromPipe = false) {
    return RunWithConsole("", [&] {
      TestRt().out.Bind(&terminalOut_, ChannelMode::kOutput);
      if (inputFromPipe) TestRt().in.Bind(&consoleIn_, ChannelMode::kInput);
      body();
    });
  }
  // What the console output sent into the pipe.
  std::string Drain() {
    std::string got;
    char bytes[512];
    for (ssize_t n; (n = ::read(ends_[0], bytes, sizeof bytes)) > 0;)
      got.append(bytes, static_cast<std::size_t>(n));
    return got;
  }
  void Type(const char* keys) { ASSERT_GT(::write(ends_[1], keys, std::strlen(keys)), 0); }

  int ends_[2] = {-1, -1};
  FileStream consoleIn_;
  FileStream consoleOut_;
  TerminalPipe terminalOut_{consoleOut_};
};

TEST_F(InterruptKey, PressedBeforeAConsoleWriteHaltsWith255AtThatStatement) {
  RunResult run = Run([] {
    PrintLine(TestRt(), "before", {1, 1});
    std::raise(SIGINT);
    PrintLine(TestRt(), "menu", {1, 2});
    PrintLine(TestRt(), "after", {1, 3});
  });
  EXPECT_EQ(run.exitStatus, 255);
  // "menu" was on its way when the key stopped the program; nothing after it was written
  EXPECT_EQ(Drain(), "before\r\nmenu\r\n");
}

TEST_F(InterruptKey, PressedBeforeAConsoleReadHaltsWith255) {
  Type("Z\r\n");
  char letter = 0;
  RunResult run = Run(
      [&] {
        std::raise(SIGINT);
        letter = GetChar(TestRt().in);
        SkipLine(TestRt().in);
        CheckIo(TestRt(), {1, 1});
      },
      true);
  EXPECT_EQ(run.exitStatus, 255);
  EXPECT_EQ(letter, 0);
}

TEST_F(InterruptKey, AReadWaitingForTheUserIsCutShort) {
  pthread_t reader = pthread_self();
  std::atomic<bool> readEnded = false;
  std::thread presser([&] {
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, nullptr);  // the key is for the reading thread
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    pthread_kill(reader, SIGINT);
    for (int i = 0; i < 300 && !readEnded; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (!readEnded) Type("late\r\n");  // a read the key failed to cut short ends here
  });
  ::fcntl(ends_[0], F_SETFL, 0);  // the read waits, as at a terminal
  auto start = std::chrono::steady_clock::now();
  RunResult run = Run([] { GetChar(TestRt().in); }, true);
  auto waited = std::chrono::steady_clock::now() - start;
  readEnded = true;
  presser.join();
  EXPECT_EQ(run.exitStatus, 255);
  EXPECT_LT(waited, std::chrono::seconds(2));
}

// The halt notice of an armed failure report, as the exit handler prints it.
void HaltNotice(Runtime&) {
  std::raise(SIGINT);  // pressed again while the program is ending: changes nothing
  PutLineEnd(TestRt().out);
  CheckIo(TestRt(), {2, 1});
  PrintLine(TestRt(), "Program halted!", {2, 2});
}

TEST_F(InterruptKey, TheExitHandlersStillPrintWhenTheProgramHalts) {
  RunResult run = Run([] {
    TestRt().termination.exitHandler = HaltNotice;
    std::raise(SIGINT);
    PrintLine(TestRt(), "menu", {1, 1});
  });
  EXPECT_EQ(run.exitStatus, 255);
  EXPECT_EQ(Drain(), "menu\r\n\r\nProgram halted!\r\n");
}

// A file stops at the key as the console does: its write, before the first byte (the block is
// never cut), and its read; the run halts there and nothing after it is shown.
TEST_F(InterruptKey, AFileWriteOrReadStopsAtTheKey) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("vordix-key-" + std::to_string(::getpid()));
  static TextChannel channel(TestRt().status);
  RunResult written = Run([&] {
    channel.OpenForOutput(TestFiles(), file.string());
    CheckIo(TestRt(), {1, 1});
    std::uint8_t slots[1536] = {};
    channel.WriteRaw(slots, sizeof slots);
    std::raise(SIGINT);
    channel.Close();  // the write of the block, which the key stops
    PrintLine(TestRt(), "never", {1, 2});
  });
  EXPECT_EQ(written.exitStatus, 255);
  EXPECT_EQ(std::filesystem::file_size(file), 0u);
  { std::ofstream(file, std::ios::binary) << "Z\r\n"; }
  char letter = 0;
  CatchInterruptKey();  // the halt stopped watching the key
  RunResult read = Run([&] {
    channel.OpenForInput(TestFiles(), file.string());
    CheckIo(TestRt(), {2, 1});
    std::raise(SIGINT);
    letter = GetChar(channel);
    PrintLine(TestRt(), "never", {2, 2});
  });
  EXPECT_EQ(read.exitStatus, 255);
  EXPECT_EQ(letter, 0);
  EXPECT_EQ(Drain(), "");
  std::filesystem::remove(file);
}

// The key pressed while no stream looks (a script read whole already, work between two reads):
// the statement's check halts the run.
TEST_F(InterruptKey, TheStatementCheckHaltsAtTheKeyWithoutAStream) {
  RunResult run = RunWithConsole("", [] {
    std::raise(SIGINT);
    CheckIo(TestRt(), {1, 1});
    PutText(TestRt().out, "never");
  });
  EXPECT_EQ(run.exitStatus, 255);
  EXPECT_EQ(run.output, "");
}

struct Cancelled {};

// A run with an action of its own for the key (a terminal session cancelling its dialog): the
// action is asked in place of the halt, at a stream and at a check alike, and once it has taken
// the key the run goes on.
TEST_F(InterruptKey, ARunsOwnActionTakesTheKeyInPlaceOfTheHalt) {
  TestRt().interruptKeyAction = [](Runtime&) {
    EXPECT_TRUE(TakeInterruptKey());
    throw Cancelled{};
  };
  int cancelled = 0;
  RunResult run = Run([&] {
    for (bool atAStream : {false, true}) {
      try {
        std::raise(SIGINT);
        if (atAStream) {
          PrintLine(TestRt(), "dialog", {1, 1});
        } else {
          CheckIo(TestRt(), {1, 2});
        }
      } catch (const Cancelled&) {
        ++cancelled;
        TestRt().status.code = 0;
      }
    }
    EXPECT_FALSE(InterruptKeyPressed());
    PrintLine(TestRt(), "OPTION:", {1, 3});
    Halt(TestRt(), 0);
  });
  TestRt().interruptKeyAction = nullptr;
  EXPECT_EQ(cancelled, 2);
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(Drain(), "dialog\r\nOPTION:\r\n");
}

TEST_F(InterruptKey, NotPressedNothingChanges) {
  RunResult run = Run([] {
    PrintLine(TestRt(), "menu", {1, 1});
    Halt(TestRt(), 0);
  });
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(Drain(), "menu\r\n");
}

}  // namespace
