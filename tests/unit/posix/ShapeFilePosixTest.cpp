// Stores into what only Linux has: permission bits, symbolic links, FIFOs and sockets.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/ShapeFileFolder.h"
#include "support/UnixSocket.h"

namespace fs = std::filesystem;

namespace {

TEST_F(ShapeFileTest, AStoreOverAFileKeepsItsPermissionBitsAndLeavesNothingElse) {
  for (fs::perms bits : {fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read,
                         fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_write,
                         fs::perms::owner_read | fs::perms::owner_write}) {
    Lay("s", "old");
    fs::permissions(dir_ / "s", bits);
    EXPECT_EQ(Store(2, 1, PathOf("s")).output, "N= 2  NN= 1");
    EXPECT_EQ(fs::status(dir_ / "s").permissions(), bits);
    EXPECT_EQ(ReadBack("s").size(), 1536u);
    EXPECT_EQ(Entries(), std::vector<std::string>{"s"});
  }
}

// A name that is a symbolic link stores into the file at its end; the links stay links.
TEST_F(ShapeFileTest, ANameThatIsALinkReplacesTheFileItPointsTo) {
  Lay("target", "old");
  fs::create_symlink("target", dir_ / "link");
  fs::create_symlink(dir_ / "link", dir_ / "absolute-link-to-link");
  fs::create_symlink("created", dir_ / "dangling");
  for (const char* name : {"link", "absolute-link-to-link"}) {
    Lay("target", "old");
    EXPECT_EQ(Store(1, 0, PathOf(name)).output, "N= 1  NN= 0") << name;
    EXPECT_EQ(ReadBack("target").size(), 1536u) << name;
  }
  EXPECT_EQ(Store(1, 0, PathOf("dangling")).output, "N= 1  NN= 0");
  EXPECT_EQ(ReadBack("created").size(), 1536u);
  for (const char* name : {"link", "absolute-link-to-link", "dangling"})
    EXPECT_TRUE(fs::is_symlink(dir_ / name)) << name;
  EXPECT_EQ(Entries(), (std::vector<std::string>{"absolute-link-to-link", "created", "dangling",
                                                 "link", "target"}));
}

// Neither a FIFO nor a socket is a shape file: both are refused at once, never waited on.
TEST_F(ShapeFileTest, AFifoOrASocketIsRefusedAtOnceWith5) {
  ASSERT_EQ(mkfifo((dir_ / "fifo").c_str(), 0644), 0);
  const int listener = BindUnixSocket((dir_ / "socket").string());
  ASSERT_GE(listener, 0);
  alarm(10);  // a wait in open ends the test instead of hanging it
  for (const char* name : {"fifo", "socket"}) {
    RunResult stored = Store(1, 0, PathOf(name));
    EXPECT_EQ(stored.exitStatus, 5) << name;
    EXPECT_EQ(stored.output, "Runtime error 005 at 0007:0001.\r\n") << name;
    RunResult restored = Restore(PathOf(name));
    EXPECT_EQ(restored.exitStatus, 5) << name;
    EXPECT_EQ(restored.output, "Runtime error 005 at 0007:0006.\r\n") << name;
  }
  alarm(0);
  close(listener);
  EXPECT_EQ(Entries(), (std::vector<std::string>{"fifo", "socket"}));
}

}  // namespace
