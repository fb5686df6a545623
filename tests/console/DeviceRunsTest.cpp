// The program on standard handles that fail or are missing: it always ends, with the code of
// the device error as its status, never by a signal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "ChildRun.h"
#include "support/FullDiskDevice.h"
#include "support/ProgramCommand.h"
#include "support/TestFolder.h"

namespace {

namespace fs = std::filesystem;

enum class Input { kScript, kClosed, kFolder };
enum class Output { kFile, kClosed, kFullDisk, kBrokenPipe };

struct HandleCase {
  const char* name;
  Input input;
  Output output;
  int status;
  const char* shownAfterTheStartScreen;  // what a file as the output holds (kFile only)
  const char* script = "Z\r\n";
};

class ProgramOnHandles : public testing::TestWithParam<HandleCase> {
 protected:
  void SetUp() override {
    folder_ = FreshTestFolder("vordix-handles", GetParam().name);
    std::ofstream(folder_ / "script", std::ios::binary) << GetParam().script;
  }
  void TearDown() override { fs::remove_all(folder_); }

  int OpenInput(Input input) const {
    switch (input) {
      case Input::kScript:
        return open((folder_ / "script").c_str(), O_RDONLY);
      case Input::kClosed:
        return -1;
      case Input::kFolder:
        return open(folder_.c_str(), O_RDONLY | O_DIRECTORY);
    }
    return -1;
  }
  // fullDisk: a device that is always full, checked (kFullDisk only).
  int OpenOutput(Output output, const std::string& fullDisk) const {
    switch (output) {
      case Output::kFile:
        return open((folder_ / "stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      case Output::kClosed:
        return -1;
      case Output::kFullDisk:
        return open(fullDisk.c_str(), O_WRONLY);
      case Output::kBrokenPipe: {
        int ends[2];
        if (pipe(ends) != 0) return -1;
        close(ends[0]);  // nobody will read
        return ends[1];
      }
    }
    return -1;
  }
  std::string Shown() const { return FileBytes(folder_ / "stdout"); }

  fs::path folder_;
};

TEST_P(ProgramOnHandles, EndsWithTheCodeAsItsStatus) {
  const HandleCase& c = GetParam();
  int in = OpenInput(c.input);
  const FullDiskDevice full =
      c.output == Output::kFullDisk ? FindFullDiskDevice(folder_) : FullDiskDevice{"", ""};
  if (c.output == Output::kFullDisk && full.path.empty()) GTEST_SKIP() << full.whyNot;
  int out = OpenOutput(c.output, full.path);
  int status = RunOnHandles(VORDIX_BINARY, in, out);
  if (in >= 0) close(in);
  if (out >= 0) close(out);
  ASSERT_NE(status, -1) << "the program did not end";
  EXPECT_EQ(status, c.status);
  if (c.output == Output::kFile) {
    EXPECT_EQ(Shown(), StartScreen() + c.shownAfterTheStartScreen);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Handles, ProgramOnHandles,
    testing::Values(HandleCase{"ScriptToAFile", Input::kScript, Output::kFile, 0, ""},
                    // the output stays buffered until the end, where the full disk takes none of it
                    HandleCase{"OutputOnAFullDisk", Input::kScript, Output::kFullDisk, 101, ""},
                    // the armed report's notice cannot be written either: its failure is the end
                    HandleCase{"ArmedReportOnAFullDisk", Input::kScript, Output::kFullDisk, 101, "",
                               "x\r\nnosuchtext\r\n"},
                    // a missing or broken standard output is a device write fault (and the printer
                    // channel, opened first, does not take the missing handle's number)
                    HandleCase{"OutputClosed", Input::kScript, Output::kClosed, 160, ""},
                    HandleCase{"OutputIntoAPipeNobodyReads", Input::kScript, Output::kBrokenPipe,
                               160, ""},
                    // a missing standard input is at its end at once: the run ends as with "Z"
                    HandleCase{"InputClosed", Input::kClosed, Output::kFile, 0, ""},
                    // a folder cannot be read as a text
                    HandleCase{"InputIsAFolder", Input::kFolder, Output::kFile, 5,
                               "Runtime error 005 at 0001:0002.\r\n"}),
    [](const testing::TestParamInfo<HandleCase>& param) { return std::string(param.param.name); });

// Started without a standard error, the program looks at it only once it opens a file: the null
// device takes its number first, so that the import text it holds open has another one.
TEST(ProgramWithoutStandardError, OpensNoFileUnderItsNumber) {
  if (!std::string_view(VORDIX_EMULATOR).empty()) GTEST_SKIP() << "the emulator holds handles too";
  const fs::path folder = FreshTestFolder("vordix-no-errors");
  std::ofstream(folder / "big.xyp", std::ios::binary) << "1 2\r\n";
  int keys[2];
  ASSERT_EQ(pipe(keys), 0);
  int out = open((folder / "stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ProgramCommand command(VORDIX_BINARY, VORDIX_BINARY);
  pid_t pid = fork();
  if (pid == 0) {
    dup2(keys[0], STDIN_FILENO);
    dup2(out, STDOUT_FILENO);
    close(STDERR_FILENO);
    close(keys[0]);
    close(keys[1]);
    close(out);
    if (chdir(folder.c_str()) == 0) execv(command.Path(), command.Arguments());
    _exit(127);
  }
  close(keys[0]);
  close(out);
  ASSERT_EQ(write(keys[1], "x\r\nbig\r\n", 8), 8);
  // The text is held open while the counts are asked for.
  const fs::path handles = fs::path("/proc") / std::to_string(pid) / "fd";
  std::string text, standardError;
  for (auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
       text.empty() && std::chrono::steady_clock::now() < deadline;
       std::this_thread::sleep_for(std::chrono::milliseconds(2))) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(handles, error)) {
      std::string target = fs::read_symlink(entry.path(), error).string();
      if (target == (folder / "big.xyp").string()) text = entry.path().filename();
      if (entry.path().filename() == "2") standardError = target;
    }
  }
  EXPECT_NE(text, "");
  EXPECT_NE(text, "2");
  EXPECT_EQ(standardError, "/dev/null");
  ASSERT_EQ(write(keys[1], "10 5\r\nZ\r\n", 9), 9);
  close(keys[1]);
  int status = -1;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  fs::remove_all(folder);
}

// Under a file size limit below a shape file, a store to a link that leads to a device still
// writes the device in place: the store's first try, which writes a file of its own, meets the
// limit and is let go, and the store made again the careful way finds the device.
TEST(StoreUnderAFileSizeLimit, ThroughALinkToADeviceWritesTheDevice) {
  const fs::path folder = FreshTestFolder("vordix-size-limit");
  std::string device = (folder / "null").string();
  if (mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
    struct stat info {};
    if (stat("/dev/null", &info) != 0 || !S_ISCHR(info.st_mode) || info.st_rdev != makedev(1, 3))
      GTEST_SKIP() << "no null device: none can be made here and /dev/null is not 1, 3";
    device = "/dev/null";
  }
  fs::create_symlink(device, folder / "s1.shp");
  const fs::path storeCase = fs::path(VORDIX_CASES_DIR) / "shape-store-typed";
  HandleRun run(VORDIX_BINARY, folder.string(), open((storeCase / "input").c_str(), O_RDONLY),
                open((folder / "stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 1024);
  EXPECT_EQ(run.Wait(), 0);
  EXPECT_EQ(FileBytes(folder / "stdout"), FileBytes(storeCase / "stdout"));
  EXPECT_TRUE(fs::is_symlink(folder / "s1.shp"));
  std::vector<std::string> expected = {"s1.shp", "stdout"};
  if (device != "/dev/null") expected.insert(expected.begin(), "null");
  EXPECT_EQ(SortedEntries(folder.string()), expected);
  fs::remove_all(folder);
}

}  // namespace
