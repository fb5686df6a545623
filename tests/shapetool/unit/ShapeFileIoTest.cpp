// Files written whole: in place of a plain file only once all bytes are written, nothing left
// behind but the file, and a device written as it is, never removed.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "shapetool/ShapeFileIo.h"
#include "support/FullDiskDevice.h"

namespace fs = std::filesystem;

namespace {

// Each test gets an empty folder of its own, named after the process, so the count of its entries
// shows any file left behind.
class WriteWholeFileTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("vordix-shape-io-" + std::to_string(getpid()));
    // A folder left by an earlier process with the same id would spoil the counts.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  // A file that can't be opened reads as an empty string, not as an error.
  std::string Read(const fs::path& path) const {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  // Counts links as well as files, and doesn't look into subfolders.
  std::size_t FilesInFolder() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir_), {}));
  }
  fs::path dir_;
};

TEST_F(WriteWholeFileTest, ANewFileHasTheBytesAndTheUsualModeAndNothingElseIsLeft) {
  std::string error;
  ASSERT_TRUE(WriteWholeFile((dir_ / "new.svg").string(), "<svg/>", error)) << error;
  EXPECT_EQ(Read(dir_ / "new.svg"), "<svg/>");
  // The mask can only be read by setting it, so it is set to 0 and put back at once.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  struct stat info {};
  ASSERT_EQ(::stat((dir_ / "new.svg").c_str(), &info), 0);
  // 07777 drops the file type bits. With a mask of 022 the mode must be 0644.
  EXPECT_EQ(info.st_mode & 07777, 0666 & ~mask);
  EXPECT_EQ(FilesInFolder(), 1u);
}

TEST_F(WriteWholeFileTest, AnOldFileIsReplacedKeepingItsModeAndALinkIsWrittenThrough) {
  // The temporary stream closes at the end of this statement, so the bytes are in the file before
  // it is replaced.
  std::ofstream(dir_ / "old.shp") << "old bytes, longer than the new";
  fs::permissions(dir_ / "old.shp", fs::perms::owner_read | fs::perms::owner_write);
  std::string error;
  ASSERT_TRUE(WriteWholeFile((dir_ / "old.shp").string(), "new", error)) << error;
  EXPECT_EQ(Read(dir_ / "old.shp"), "new");
  EXPECT_EQ(fs::status(dir_ / "old.shp").permissions(),
            fs::perms::owner_read | fs::perms::owner_write);
  // The target is relative to the link's own folder, not to the current one.
  fs::create_symlink("old.shp", dir_ / "link.shp");
  ASSERT_TRUE(WriteWholeFile((dir_ / "link.shp").string(), "through", error)) << error;
  EXPECT_TRUE(fs::is_symlink(dir_ / "link.shp"));
  EXPECT_EQ(Read(dir_ / "old.shp"), "through");
  // The file and the link, with no third entry.
  EXPECT_EQ(FilesInFolder(), 2u);
}

TEST_F(WriteWholeFileTest, AFailureNamesTheReasonAndRemovesNothingItDidNotMake) {
  std::string error;
  EXPECT_FALSE(WriteWholeFile((dir_ / "no" / "such.shp").string(), "x", error));
  EXPECT_EQ(error, "No such file or directory");
  EXPECT_FALSE(WriteWholeFile(dir_.string(), "x", error));
  EXPECT_EQ(error, "Is a directory");
  EXPECT_EQ(FilesInFolder(), 0u);
  const FullDiskDevice full = FindFullDiskDevice(dir_);
  // Skipping returns from the test here, after the checks above have already run.
  if (full.path.empty()) GTEST_SKIP() << full.whyNot;
  EXPECT_FALSE(WriteWholeFile(full.path, "x", error));
  EXPECT_EQ(error, "No space left on device");
  EXPECT_TRUE(fs::is_character_file(full.path)) << "the device was removed";
}

}  // namespace
