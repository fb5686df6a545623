// vordix-shape's outputs are stored as the program stores its shape files: the name holds the
// whole old file or the whole new one at every moment, whatever ends the write (a signal, the
// file size limit, a full disk); a link replaces the file it points to; a read-only file, a
// folder, a FIFO or a socket is refused at once.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ChildRun.h"
#include "support/FullDiskDevice.h"
#include "support/TestFolder.h"
#include "support/UnixSocket.h"

namespace {

namespace fs = std::filesystem;

const std::string kCsv = "kind,index,x,y\ndata,1,1.5,-2\ndata,2,3,4\nenhancement,1,0.25,8\n";
const std::string kOldFile(1536, 'o');

class ShapeToolStores : public testing::Test {
 protected:
  void SetUp() override {
    root_ = FreshTestFolder("vordix-shape-stores");
    work_ = root_ / "work";
    fs::create_directories(work_);
    std::ofstream(work_ / "in.csv", std::ios::binary) << kCsv;
    std::ofstream(root_ / "input", std::ios::binary);
  }
  void TearDown() override {
    std::error_code error;
    fs::permissions(work_, fs::perms::owner_all, fs::perm_options::add, error);
    fs::remove_all(root_, error);
  }

  // A run of binary in the work folder on arguments, its output and errors in files of root_.
  HandleRun Start(const char* binary, const std::vector<std::string>& arguments,
                  long fileSizeLimit = 0) const {
    return HandleRun(binary, work_.string(), open((root_ / "input").c_str(), O_RDONLY),
                     open((root_ / "stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644),
                     fileSizeLimit, arguments,
                     open((root_ / "stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644));
  }
  std::string Errors() const { return FileBytes(root_ / "stderr"); }
  std::vector<std::string> Entries() const { return SortedEntries(work_); }
  // The shape file the tool makes of kCsv, written to its standard output.
  std::string NewFile() const {
    HandleRun run = Start(VORDIX_SHAPE_BINARY, {"from-csv", "in.csv", "-"});
    EXPECT_EQ(run.Wait(), 0);
    return FileBytes(root_ / "stdout");
  }

  fs::path root_, work_;
};

struct SignalCase {
  const char* name;
  int signal;
  bool existing;  // out.shp holds an old file before the run
};

void PrintTo(const SignalCase& c, std::ostream* out) {
  *out << c.name;
}

class SignalDuringAWrite : public ShapeToolStores,
                           public testing::WithParamInterface<SignalCase> {};

// The write pauses halfway until the signal has come: it is let go, so the name keeps the old
// file or gets none, nothing else is left, and the tool ends with 128 + the signal. SIGKILL
// cannot be caught: the write dies with the process and the name is as it was all the same.
TEST_P(SignalDuringAWrite, LeavesTheOldFileOrNoneAndEndsWith128PlusTheSignal) {
  const SignalCase& c = GetParam();
  if (c.existing) std::ofstream(work_ / "out.shp", std::ios::binary) << kOldFile;
  HandleRun run = Start(VORDIX_SHAPE_SLOW_STORE_BINARY, {"from-csv", "in.csv", "out.shp"});
  ASSERT_TRUE(WaitForAFileWrittenIn(run.Pid(), work_.string()));
  run.Signal(c.signal);
  EXPECT_EQ(run.Wait(), 128 + c.signal);
  if (c.existing) {
    EXPECT_EQ(Entries(), (std::vector<std::string>{"in.csv", "out.shp"}));
    EXPECT_EQ(FileBytes(work_ / "out.shp"), kOldFile);
  } else {
    EXPECT_EQ(Entries(), std::vector<std::string>{"in.csv"});
  }
  EXPECT_EQ(Errors(), "");
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalDuringAWrite,
                         testing::Values(SignalCase{"TermOverAFile", SIGTERM, true},
                                         SignalCase{"TermNewName", SIGTERM, false},
                                         SignalCase{"HangUpOverAFile", SIGHUP, true},
                                         SignalCase{"QuitNewName", SIGQUIT, false},
                                         SignalCase{"InterruptOverAFile", SIGINT, true},
                                         SignalCase{"KillOverAFile", SIGKILL, true},
                                         SignalCase{"KillNewName", SIGKILL, false}),
                         [](const testing::TestParamInfo<SignalCase>& each) {
                           return std::string(each.param.name);
                         });

// The same paused write let go on: the name gets the whole new file and nothing else is left.
TEST_F(ShapeToolStores, APausedWriteThatGoesOnGivesTheWholeNewFile) {
  HandleRun run = Start(VORDIX_SHAPE_SLOW_STORE_BINARY, {"from-csv", "in.csv", "out.shp"});
  ASSERT_TRUE(WaitForAFileWrittenIn(run.Pid(), work_.string()));
  run.Signal(SIGUSR1);
  EXPECT_EQ(run.Wait(), 0);
  EXPECT_EQ(FileBytes(work_ / "out.shp"), NewFile());
  EXPECT_EQ(Entries(), (std::vector<std::string>{"in.csv", "out.shp"}));
}

// A file size limit below the 1536 bytes: the write fails with a message and status 1 instead of
// the process being killed, and through a link the file it points to stays whole.
TEST_F(ShapeToolStores, TheFileSizeLimitIsAMessageAndLeavesTheFileWhole) {
  std::ofstream(work_ / "real.SHP", std::ios::binary) << kOldFile;
  fs::create_symlink("real.SHP", work_ / "link.SHP");
  for (const char* name : {"link.SHP", "real.SHP", "new.SHP"}) {
    HandleRun run = Start(VORDIX_SHAPE_BINARY, {"from-csv", "in.csv", name}, 1024);
    EXPECT_EQ(run.Wait(), 1) << name;
    EXPECT_EQ(Errors(), std::string("vordix-shape: ") + name + ": the disk is full\n");
    EXPECT_EQ(FileBytes(work_ / "real.SHP"), kOldFile) << name;
    EXPECT_TRUE(fs::is_symlink(work_ / "link.SHP"));
    EXPECT_EQ(Entries(), (std::vector<std::string>{"in.csv", "link.SHP", "real.SHP"})) << name;
  }
}

// A link is followed: the file it points to is replaced by a new one (not written in place, so
// that it is whole at every moment), and the link stays a link.
TEST_F(ShapeToolStores, ALinkReplacesTheFileItPointsTo) {
  std::ofstream(work_ / "real.SHP", std::ios::binary) << kOldFile;
  fs::create_symlink("real.SHP", work_ / "link.SHP");
  struct stat before {};
  ASSERT_EQ(stat((work_ / "real.SHP").c_str(), &before), 0);
  HandleRun run = Start(VORDIX_SHAPE_BINARY, {"from-csv", "in.csv", "link.SHP"});
  EXPECT_EQ(run.Wait(), 0) << Errors();
  struct stat after {};
  ASSERT_EQ(stat((work_ / "real.SHP").c_str(), &after), 0);
  EXPECT_NE(after.st_ino, before.st_ino) << "written in place";
  EXPECT_TRUE(fs::is_symlink(work_ / "link.SHP"));
  EXPECT_EQ(FileBytes(work_ / "real.SHP"), NewFile());
  EXPECT_EQ(Entries(), (std::vector<std::string>{"in.csv", "link.SHP", "real.SHP"}));
}

struct Refusal {
  const char* what;
  const char* name;
  void (*make)(const fs::path& path);
};

// What is no file to store into is refused at once (a FIFO nobody reads is never waited on) and
// left as it was.
TEST_F(ShapeToolStores, AReadOnlyFileAFolderAFifoOrASocketIsRefusedAtOnce) {
  const Refusal refusals[] = {
      {"a read-only file", "ro.shp",
       [](const fs::path& path) {
         std::ofstream(path, std::ios::binary) << kOldFile;
         fs::permissions(path, fs::perms::owner_read | fs::perms::group_read);
       }},
      {"a folder", "folder.shp", [](const fs::path& path) { fs::create_directory(path); }},
      {"a FIFO", "fifo.shp",
       [](const fs::path& path) { ASSERT_EQ(mkfifo(path.c_str(), 0644), 0); }},
      {"a socket", "socket.shp",
       [](const fs::path& path) {
         const int fd = BindUnixSocket(path);
         ASSERT_GE(fd, 0);
         close(fd);
       }},
  };
  for (const Refusal& r : refusals) {
    r.make(work_ / r.name);
    const fs::file_status before = fs::symlink_status(work_ / r.name);
    const ArgumentsOutcome run =
        RunWithArguments(VORDIX_SHAPE_BINARY, {"from-csv", "in.csv", r.name}, work_.string());
    EXPECT_EQ(run.status, 1) << r.what;
    EXPECT_EQ(run.errors, std::string("vordix-shape: ") + r.name + ": access denied\n") << r.what;
    EXPECT_EQ(fs::symlink_status(work_ / r.name).type(), before.type()) << r.what;
    if (fs::is_regular_file(work_ / r.name)) {
      EXPECT_EQ(FileBytes(work_ / r.name), kOldFile) << r.what;
    }
  }
}

// A device is written in place and never removed; a full one is a message and status 1.
TEST_F(ShapeToolStores, AFullDeviceIsAMessageAndStaysADevice) {
  const FullDiskDevice full = FindFullDiskDevice(root_);
  if (full.path.empty()) GTEST_SKIP() << full.whyNot;
  HandleRun run = Start(VORDIX_SHAPE_BINARY, {"from-csv", "in.csv", full.path});
  EXPECT_EQ(run.Wait(), 1);
  EXPECT_EQ(Errors(), "vordix-shape: " + full.path + ": the disk is full\n");
  EXPECT_TRUE(fs::is_character_file(full.path)) << "the device was removed";
}

}  // namespace
