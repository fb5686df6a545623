// The check a dry run asks before each store (FileSystem::CheckStore) against the store itself,
// on what only Linux has: for every kind of name the check answers what the store's open meets,
// and the check writes nothing.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/posix/PlatformFileSystem.h"
#include "support/ShapeFileFolder.h"
#include "support/UnixSocket.h"

namespace fs = std::filesystem;

namespace {

TEST_F(ShapeFileTest, TheCheckOfAStoreAnswersWhatTheStoreMeetsAndWritesNothing) {
  Lay("file", "old");
  Lay("readonly", "old");
  fs::permissions(dir_ / "readonly", fs::perms::owner_read);
  fs::create_directory(dir_ / "folder");
  fs::create_symlink("file", dir_ / "link");
  fs::create_symlink("readonly", dir_ / "link-to-readonly");
  fs::create_symlink("nothing-yet", dir_ / "dangling");
  ASSERT_EQ(mkfifo((dir_ / "fifo").c_str(), 0644), 0);
  const int listener = BindUnixSocket((dir_ / "socket").string());
  ASSERT_GE(listener, 0);
  // A null device of the test's own, where the system lets the test make one.
  const bool device = mknod((dir_ / "device").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
  const std::vector<std::string> before = Entries();

  struct Row {
    const char* name;
    int check;
  };
  std::vector<Row> rows = {{"new", 0},           {"file", 0},     {"link", 0},
                           {"dangling", 0},      {"readonly", 5}, {"link-to-readonly", 5},
                           {"folder", 5},        {"fifo", 5},     {"socket", 5},
                           {"no-folder/new", 3}, {"file/new", 3}};
  if (device) rows.push_back({"device", kStoreToDevice});
  PlatformFileSystem files;
  alarm(10);  // a wait in open ends the test instead of hanging it
  for (const Row& row : rows) {
    const std::string path = (dir_ / row.name).string();
    EXPECT_EQ(files.CheckStore(path.c_str()), row.check) << row.name;
    EXPECT_EQ(Entries(), before) << row.name << ": the check wrote";
    ByteStream* stream = nullptr;
    int opened = files.Open(path.c_str(), OpenMode::kReplace, stream);
    EXPECT_EQ(opened, row.check == kStoreToDevice ? 0 : row.check) << row.name;
    if (opened == 0) files.Abandon(stream);
  }
  alarm(0);
  close(listener);
  EXPECT_EQ(ReadBack("file"), "old");
  fs::remove(dir_ / "dangling");  // the folder's clean-up follows links
}

}  // namespace
