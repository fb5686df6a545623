// Stores on POSIX, both ways a new file can be written: without a name (where the file system
// allows) and under a hidden name. A new name appears only whole, a name another process stored
// to meanwhile keeps that file when the store is let go, and the longest names are replaced.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/posix/FileReplacement.h"
#include "support/TestFolder.h"

namespace fs = std::filesystem;

namespace {

class Stores : public testing::TestWithParam<bool> {
 protected:
  void SetUp() override { dir_ = FreshTestFolder("vordix-replace"); }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  void Lay(const std::string& name, const std::string& bytes) const {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
  }
  std::string Contents(const std::string& name) const {
    std::ifstream in(dir_ / name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  // The names in the folder, the hidden ones included, sorted.
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  // The names that are not the store's own: a hidden name of a store shows as "hidden".
  std::vector<std::string> Shown() const {
    std::vector<std::string> names = Entries();
    for (std::string& name : names) {
      if (name.rfind(".vordix-", 0) == 0 && name.size() == 14) name = "hidden";
    }
    return names;
  }
  void Put(const std::string& bytes) {
    ASSERT_EQ(stream_.Write(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                            static_cast<int>(bytes.size())),
              static_cast<int>(bytes.size()));
  }
  // While a store writes: no hidden name at all without one, else one hidden name.
  std::vector<std::string> WhileWriting(std::vector<std::string> names) const {
    if (!GetParam()) names.insert(names.begin(), "hidden");
    return names;
  }

  fs::path dir_;
  FileReplacement store_{GetParam()};
  FileStream stream_;
};

TEST_P(Stores, ANewNameAppearsOnlyWholeAtTheCommit) {
  for (bool forNewName : {false, true}) {
    fs::remove(dir_ / "n");
    ASSERT_EQ(forNewName ? store_.BeginForNewName(Path("n").c_str(), stream_)
                         : store_.Begin(Path("n").c_str(), stream_),
              0);
    Put("first half ");
    EXPECT_EQ(Shown(), WhileWriting({})) << forNewName;
    Put("second half");
    EXPECT_EQ(Shown(), WhileWriting({})) << forNewName;
    EXPECT_EQ(store_.Commit(stream_), 0) << forNewName;
    EXPECT_EQ(Entries(), std::vector<std::string>{"n"}) << forNewName;
    EXPECT_EQ(Contents("n"), "first half second half") << forNewName;
    // As a created file: 0666 less the mask.
    mode_t mask = umask(0);
    umask(mask);
    EXPECT_EQ(fs::status(dir_ / "n").permissions(), static_cast<fs::perms>(0666 & ~mask));
  }
}

// A store begun for a new name does not look at the name: when the name is taken (before the
// store began, or while it wrote) the unnamed file goes and the caller is told to store again,
// the name keeping its file; under a hidden name the store looks first and replaces as ever.
TEST_P(Stores, AStoreForANewNameThatFindsTheNameTakenLeavesItAndAsksForTheStoreAgain) {
  enum class Taken { kBefore, kMeanwhile, kByALink };
  for (Taken taken : {Taken::kBefore, Taken::kMeanwhile, Taken::kByALink}) {
    const int which = static_cast<int>(taken);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    std::vector<std::string> names = {"t"};
    if (taken != Taken::kMeanwhile) Lay("t", "theirs");
    if (taken == Taken::kByALink) {
      fs::rename(dir_ / "t", dir_ / "u");
      fs::create_symlink("u", dir_ / "t");
      names = {"t", "u"};
    }
    ASSERT_EQ(store_.BeginForNewName(Path("t").c_str(), stream_), 0) << which;
    Put("ours");
    if (taken == Taken::kMeanwhile) Lay("t", "theirs");
    const int answer = store_.Commit(stream_);
    EXPECT_EQ(Entries(), names) << which;
    if (GetParam()) {
      EXPECT_EQ(answer, kStoreAgain) << which;
      EXPECT_EQ(Contents("t"), "theirs") << which;
    } else {
      EXPECT_EQ(answer, 0) << which;
      EXPECT_EQ(Contents("t"), "ours") << which;
    }
    EXPECT_EQ(taken == Taken::kByALink, fs::is_symlink(dir_ / "t")) << which;
  }
}

TEST_P(Stores, AReplacedFileShowsTheOldOneUntilTheCommit) {
  Lay("s", "old");
  fs::permissions(dir_ / "s", static_cast<fs::perms>(0640));
  ASSERT_EQ(store_.Begin(Path("s").c_str(), stream_), 0);
  Put("new contents");
  EXPECT_EQ(Shown(), WhileWriting({"s"}));
  EXPECT_EQ(Contents("s"), "old");
  EXPECT_EQ(store_.Commit(stream_), 0);
  EXPECT_EQ(Entries(), std::vector<std::string>{"s"});
  EXPECT_EQ(Contents("s"), "new contents");
  EXPECT_EQ(fs::status(dir_ / "s").permissions(), static_cast<fs::perms>(0640));
}

// A store over a file whose last step fails leaves nothing beside the name: here the name
// became a folder while the new contents were written, and no file is renamed over a folder.
TEST_P(Stores, AFailedCommitOverAFileLeavesNoHiddenName) {
  Lay("s", "old");
  ASSERT_EQ(store_.Begin(Path("s").c_str(), stream_), 0);
  Put("new contents");
  fs::remove(dir_ / "s");
  fs::create_directory(dir_ / "s");
  EXPECT_NE(store_.Commit(stream_), 0);
  EXPECT_TRUE(fs::is_directory(dir_ / "s"));
  EXPECT_EQ(Entries(), std::vector<std::string>{"s"});
}

// Another process stores to the name while this store writes (the name was new when it began).
TEST_P(Stores, ANameStoredToMeanwhileKeepsThatFileWhenTheStoreIsLetGo) {
  ASSERT_EQ(store_.Begin(Path("t").c_str(), stream_), 0);
  Put("ours");
  Lay("t", "theirs");
  store_.Abandon(stream_);
  EXPECT_EQ(Entries(), std::vector<std::string>{"t"});
  EXPECT_EQ(Contents("t"), "theirs");
}

TEST_P(Stores, ANameStoredToMeanwhileIsReplacedAtTheCommitAsAnOldFileWouldBe) {
  ASSERT_EQ(store_.Begin(Path("t").c_str(), stream_), 0);
  Put("ours");
  Lay("t", "theirs");
  fs::permissions(dir_ / "t", static_cast<fs::perms>(0604));
  EXPECT_EQ(store_.Commit(stream_), 0);
  EXPECT_EQ(Entries(), std::vector<std::string>{"t"});
  EXPECT_EQ(Contents("t"), "ours");
  EXPECT_EQ(fs::status(dir_ / "t").permissions(), static_cast<fs::perms>(0604));
}

TEST_P(Stores, ANameStoredToMeanwhileAsAReadOnlyFileIsKept) {
  ASSERT_EQ(store_.Begin(Path("t").c_str(), stream_), 0);
  Put("ours");
  Lay("t", "theirs");
  fs::permissions(dir_ / "t", static_cast<fs::perms>(0444));
  EXPECT_EQ(store_.Commit(stream_), 5);
  EXPECT_EQ(Entries(), std::vector<std::string>{"t"});
  EXPECT_EQ(Contents("t"), "theirs");
}

// The hidden name is as short for the longest name the system takes as for any other.
TEST_P(Stores, TheLongestNamesAreStoredAndReplacedAgain) {
  for (std::size_t length : {240u, 250u, 254u, 255u}) {
    const std::string name(length, 'n');
    for (const char* contents : {"first", "second", "third"}) {
      ASSERT_EQ(store_.Begin(Path(name).c_str(), stream_), 0) << length << contents;
      Put(contents);
      ASSERT_EQ(store_.Commit(stream_), 0) << length << contents;
      EXPECT_EQ(Contents(name), contents) << length;
      EXPECT_EQ(Entries(), std::vector<std::string>{name}) << length;
    }
    fs::remove(dir_ / name);
  }
}

INSTANTIATE_TEST_SUITE_P(BothWays, Stores, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& param) {
                           return param.param ? "Unnamed" : "UnderAHiddenName";
                         });

}  // namespace
