// The program asked to end by a signal, or stopped by the file size limit, in the middle of its
// work: the name of a store holds a whole file (the old one, or none for a new name) and nothing
// else is left in the folder, the screen output written so far comes out whole, and the status is
// 128 + the signal (101 for the size limit).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "ChildRun.h"
#include "support/TestFolder.h"

namespace {

namespace fs = std::filesystem;

// Everything a pipe's read end gives until its writers have gone (or 5 seconds have passed).
std::string ReadAll(int fd) {
  std::string bytes;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  char chunk[4096];
  while (std::chrono::steady_clock::now() < deadline) {
    ssize_t n = read(fd, chunk, sizeof chunk);
    if (n <= 0) break;
    bytes.append(chunk, static_cast<std::size_t>(n));
  }
  close(fd);
  return bytes;
}

// The keyboard script of the golden case that types a shape and stores it as s1.shp, and what
// it shows before the store's message.
const fs::path kStoreCase = fs::path(VORDIX_CASES_DIR) / "shape-store-typed";
const std::string kOldFile(1536, 'o');

std::string ShownBeforeTheStore() {
  std::string shown = FileBytes(kStoreCase / "stdout");
  return shown.substr(0, shown.find("N= 3  NN= 1"));
}

class SignalRuns : public testing::Test {
 protected:
  void SetUp() override {
    root_ = FreshTestFolder("vordix-signals");
    work_ = root_ / "work";
    fs::create_directories(work_);
  }
  void TearDown() override { fs::remove_all(root_); }

  int Input(const std::string& script) const {
    std::ofstream(root_ / "input", std::ios::binary) << script;
    return open((root_ / "input").c_str(), O_RDONLY);
  }
  int OutputFile() const {
    return open((root_ / "stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  }
  std::vector<std::string> Entries() const { return SortedEntries(work_); }

  fs::path root_, work_;
};

struct SignalCase {
  const char* name;
  int signal;
  bool existing;  // s1.shp holds an old shape file before the run
};

// The status a run ends with at a signal: the interrupt key halts with 255, a termination
// signal ends with 128 + its number.
int StatusAt(int signal) {
  return signal == SIGINT ? 255 : 128 + signal;
}

void PrintTo(const SignalCase& c, std::ostream* out) {
  *out << c.name;
}

class SignalDuringAStore : public SignalRuns, public testing::WithParamInterface<SignalCase> {};

// The store pauses halfway through its write until the signal has come: the file it was writing
// is let go, so the name keeps the old file or gets none.
TEST_P(SignalDuringAStore, LeavesTheOldFileOrNoneAndWritesTheScreen) {
  const SignalCase& c = GetParam();
  if (c.existing) std::ofstream(work_ / "s1.shp", std::ios::binary) << kOldFile;
  HandleRun run(VORDIX_SLOW_STORE_BINARY, work_.string(), Input(FileBytes(kStoreCase / "input")),
                OutputFile());
  ASSERT_TRUE(WaitForAFileWrittenIn(run.Pid(), work_));
  run.Signal(c.signal);
  EXPECT_EQ(run.Wait(), StatusAt(c.signal));
  if (c.existing) {
    EXPECT_EQ(Entries(), std::vector<std::string>{"s1.shp"});
    EXPECT_EQ(FileBytes(work_ / "s1.shp"), kOldFile);
  } else {
    EXPECT_EQ(Entries(), std::vector<std::string>{});
  }
  EXPECT_EQ(FileBytes(root_ / "stdout"), ShownBeforeTheStore());
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalDuringAStore,
                         testing::Values(SignalCase{"TermOverAFile", SIGTERM, true},
                                         SignalCase{"HangUpOverAFile", SIGHUP, true},
                                         SignalCase{"HangUpNewName", SIGHUP, false},
                                         SignalCase{"QuitNewName", SIGQUIT, false},
                                         SignalCase{"InterruptOverAFile", SIGINT, true},
                                         SignalCase{"InterruptNewName", SIGINT, false}),
                         [](const testing::TestParamInfo<SignalCase>& param) {
                           return std::string(param.param.name);
                         });

// A store to a name that was new when it began, and another run that stores to the same name
// and ends while the first one writes: the first one then fails (a signal, a full disk) and the
// name keeps the other run's file.
TEST_F(SignalRuns, AFailedStoreToANewNameKeepsTheFileAnotherRunStoredMeanwhile) {
  const std::string theirs = FileBytes(kStoreCase / "expect" / "s1.shp");
  for (bool fullDisk : {false, true}) {
    fs::remove_all(work_);
    fs::create_directories(work_);
    const std::string script = FileBytes(kStoreCase / "input");
    HandleRun first(VORDIX_SLOW_STORE_BINARY, work_.string(), Input(script), OutputFile(),
                    fullDisk ? 1024 : 0);
    ASSERT_TRUE(WaitForAFileWrittenIn(first.Pid(), work_)) << fullDisk;
    HandleRun second(VORDIX_BINARY, work_.string(), Input(script),
                     open((root_ / "second").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644));
    ASSERT_EQ(second.Wait(), 0) << fullDisk;
    ASSERT_EQ(FileBytes(work_ / "s1.shp"), theirs) << fullDisk;
    // The first store goes on from its pause into the size limit, or is ended by a signal.
    first.Signal(fullDisk ? SIGUSR1 : SIGTERM);
    EXPECT_EQ(first.Wait(), fullDisk ? 101 : 128 + SIGTERM) << fullDisk;
    EXPECT_EQ(Entries(), std::vector<std::string>{"s1.shp"}) << fullDisk;
    EXPECT_EQ(FileBytes(work_ / "s1.shp"), theirs) << fullDisk;
  }
}

// A source text of one endless line (a sparse file far larger than a run could read): the import
// stops at the signal within a block of reading, not at the end of the line.
TEST_F(SignalRuns, AnImportInsideAnEndlessLineStopsAtTheSignal) {
  { std::ofstream(work_ / "Z.xyp", std::ios::binary); }
  fs::resize_file(work_ / "Z.xyp", std::uintmax_t{1} << 40);
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    HandleRun run(VORDIX_BINARY, work_.string(), Input("x\r\nZ\r\n10 5\r\nZ\r\n"), OutputFile());
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // well inside the line
    const auto sent = std::chrono::steady_clock::now();
    run.Signal(signal);
    EXPECT_EQ(run.Wait(), StatusAt(signal)) << signal;
    EXPECT_LT(std::chrono::steady_clock::now() - sent, std::chrono::seconds(2)) << signal;
  }
}

// The interrupt key while a script is read from a pipe that stays open (the keys typed so far
// taken, the writer still there): the run halts with 255 at once.
TEST_F(SignalRuns, TheKeyHaltsARunWaitingOnAPipeWith255) {
  int keys[2];
  ASSERT_EQ(pipe(keys), 0);
  HandleRun run(VORDIX_BINARY, work_.string(), keys[0], OutputFile());
  ASSERT_EQ(write(keys[1], "M\r\n", 3), 3);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  run.Signal(SIGINT);
  EXPECT_EQ(run.Wait(), 255);
  close(keys[1]);
}

// The screen output the program holds while it waits for a key (standard output is no console,
// so nothing has gone out yet) comes out at the signal: the start screen at least, and only what
// the run shows.
TEST_F(SignalRuns, TheScreenHeldWhileWaitingForAKeyIsWrittenAtTheSignal) {
  const std::string whole = FileBytes(fs::path(VORDIX_CASES_DIR) / "help-enter-alone" / "stdout");
  int keys[2];
  ASSERT_EQ(pipe(keys), 0);
  int unread = dup(keys[0]);  // to see when the program has taken the keys
  int typing = keys[1];
  HandleRun run(VORDIX_BINARY, work_.string(), keys[0], OutputFile());
  ASSERT_EQ(write(typing, "?\r\n", 3), 3);
  int left = 3;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (left > 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ioctl(unread, FIONREAD, &left);
  }
  ASSERT_EQ(left, 0);
  run.Signal(SIGTERM);
  EXPECT_EQ(run.Wait(), 128 + SIGTERM);
  close(typing);
  close(unread);
  const std::string shown = FileBytes(root_ / "stdout");
  EXPECT_GE(shown.size(), StartScreen().size());
  EXPECT_EQ(shown, whole.substr(0, shown.size()));
}

// A file size limit below the shape file's 1536 bytes: the store fails with 101 (a full disk)
// instead of the process being killed, and leaves the old file or no file.
TEST_F(SignalRuns, TheFileSizeLimitFailsTheStoreWith101) {
  for (bool existing : {true, false}) {
    fs::remove_all(work_);
    fs::create_directories(work_);
    if (existing) std::ofstream(work_ / "s1.shp", std::ios::binary) << kOldFile;
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    int reader = ends[0];
    HandleRun run(VORDIX_BINARY, work_.string(), Input(FileBytes(kStoreCase / "input")), ends[1],
                  1024);
    const std::string shown = ReadAll(reader);
    EXPECT_EQ(run.Wait(), 101) << existing;
    EXPECT_EQ(shown, ShownBeforeTheStore() + "Runtime error 101 at 0007:0002.\r\n") << existing;
    if (existing) {
      EXPECT_EQ(Entries(), std::vector<std::string>{"s1.shp"});
      EXPECT_EQ(FileBytes(work_ / "s1.shp"), kOldFile);
    } else {
      EXPECT_EQ(Entries(), std::vector<std::string>{});
    }
  }
}

}  // namespace
