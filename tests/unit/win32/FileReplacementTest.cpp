// Stores on Windows: the name holds its whole old file or the whole new one at every moment, and
// a store that fails or is let go leaves the name as it was and nothing else behind.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/win32/PlatformFileSystem.h"
#include "support/TestFolder.h"

namespace fs = std::filesystem;

namespace {

class WindowsStores : public testing::Test {
 protected:
  void SetUp() override { dir_ = FreshTestFolder("vordix-win-store"); }
  void TearDown() override {
    for (const auto& entry : fs::recursive_directory_iterator(dir_)) {
      SetFileAttributesW(entry.path().wstring().c_str(), FILE_ATTRIBUTE_NORMAL);
    }
    fs::remove_all(dir_);
  }
  std::string Path(const char* name) const { return (dir_ / name).string(); }
  void Lay(const char* name, const std::string& bytes) const {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
  }
  std::string Contents(const char* name) const {
    std::ifstream in(dir_ / name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  // Every name in the folder, the hidden ones included, sorted.
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  static void Put(ByteStream* stream, const std::string& bytes) {
    ASSERT_EQ(stream->Write(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                            static_cast<int>(bytes.size())),
              static_cast<int>(bytes.size()));
  }

  fs::path dir_;
  PlatformFileSystem files_;
};

TEST_F(WindowsStores, AStoreOverAFileShowsTheOldFileUntilItsClose) {
  Lay("s", "old");
  ByteStream* stream = nullptr;
  ASSERT_EQ(files_.Open(Path("s").c_str(), OpenMode::kReplace, stream), 0);
  Put(stream, "new contents");
  EXPECT_EQ(Contents("s"), "old");
  EXPECT_EQ(Entries().size(), 2u);  // the new file beside the old one, hidden
  EXPECT_EQ(files_.Close(stream), 0);
  EXPECT_EQ(Contents("s"), "new contents");
  EXPECT_EQ(Entries(), std::vector<std::string>{"s"});
  DWORD attributes = GetFileAttributesW((dir_ / "s").wstring().c_str());
  EXPECT_EQ(attributes & FILE_ATTRIBUTE_HIDDEN, 0u);
}

TEST_F(WindowsStores, AStoreLetGoLeavesTheNameAsItWas) {
  Lay("s", "old");
  ByteStream* stream = nullptr;
  ASSERT_EQ(files_.Open(Path("s").c_str(), OpenMode::kReplace, stream), 0);
  Put(stream, "half");
  files_.Abandon(stream);
  EXPECT_EQ(Contents("s"), "old");
  ASSERT_EQ(files_.Open(Path("fresh").c_str(), OpenMode::kReplace, stream), 0);
  Put(stream, "half");
  files_.Abandon(stream);
  EXPECT_EQ(Entries(), std::vector<std::string>{"s"});
}

TEST_F(WindowsStores, ANewNameIsCreatedAndStoredWhole) {
  ByteStream* stream = nullptr;
  ASSERT_EQ(files_.Open(Path("new").c_str(), OpenMode::kReplace, stream), 0);
  Put(stream, std::string(1536, '\x81'));
  EXPECT_EQ(files_.Close(stream), 0);
  EXPECT_EQ(Contents("new"), std::string(1536, '\x81'));
  EXPECT_EQ(Entries(), std::vector<std::string>{"new"});
}

// The new name appears only at the close, whole; a name another process stored to meanwhile
// keeps that file when the store is let go, and is replaced at the close.
TEST_F(WindowsStores, ANewNameAppearsOnlyWholeAndAnotherStoresFileIsNeverDeleted) {
  ByteStream* stream = nullptr;
  ASSERT_EQ(files_.Open(Path("n").c_str(), OpenMode::kReplace, stream), 0);
  Put(stream, "half");
  EXPECT_FALSE(fs::exists(dir_ / "n"));
  EXPECT_EQ(files_.Close(stream), 0);
  EXPECT_EQ(Contents("n"), "half");
  for (bool letGo : {true, false}) {
    ASSERT_EQ(files_.Open(Path("t").c_str(), OpenMode::kReplace, stream), 0) << letGo;
    Put(stream, "ours");
    Lay("t", "theirs");
    if (letGo) {
      files_.Abandon(stream);
    } else {
      EXPECT_EQ(files_.Close(stream), 0);
    }
    EXPECT_EQ(Contents("t"), letGo ? "theirs" : "ours");
    EXPECT_EQ(Entries(), (std::vector<std::string>{"n", "t"}));
    fs::remove(dir_ / "t");
  }
}

// As long a name as the folder's path leaves room for (a name has 255 characters at most, a
// path 259): the new file's own name does not grow with it.
TEST_F(WindowsStores, TheLongestNameIsStoredAndReplacedAgain) {
  const std::size_t room = 259 - (dir_.string().size() + 1);
  const std::string name(std::min<std::size_t>(255, room), 'n');
  const std::string path = Path(name.c_str());
  for (const char* contents : {"first", "second"}) {
    ByteStream* stream = nullptr;
    ASSERT_EQ(files_.Open(path.c_str(), OpenMode::kReplace, stream), 0) << contents;
    Put(stream, contents);
    ASSERT_EQ(files_.Close(stream), 0) << contents;
    EXPECT_EQ(Contents(name.c_str()), contents);
    EXPECT_EQ(Entries(), std::vector<std::string>{name});
  }
}

TEST_F(WindowsStores, RefusedNamesKeepWhatTheyHold) {
  Lay("ro", "old");
  ASSERT_TRUE(SetFileAttributesW((dir_ / "ro").wstring().c_str(), FILE_ATTRIBUTE_READONLY));
  fs::create_directories(dir_ / "sub");
  struct Case {
    const char* name;
    int code;
  };
  for (Case c : {Case{"ro", 5}, {"sub", 5}, {"nofolder\\s", 3}, {"nofolder/s", 3}}) {
    ByteStream* stream = nullptr;
    EXPECT_EQ(files_.Open(Path(c.name).c_str(), OpenMode::kReplace, stream), c.code) << c.name;
  }
  EXPECT_EQ(Contents("ro"), "old");
  EXPECT_EQ(Entries(), (std::vector<std::string>{"ro", "sub"}));
}

TEST_F(WindowsStores, ADeviceIsWrittenInPlace) {
  ByteStream* stream = nullptr;
  ASSERT_EQ(files_.Open("NUL", OpenMode::kReplace, stream), 0);
  Put(stream, "anything");
  EXPECT_EQ(files_.Close(stream), 0);
  EXPECT_TRUE(Entries().empty());
}

}  // namespace
