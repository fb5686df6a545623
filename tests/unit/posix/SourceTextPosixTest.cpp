// Source texts that only Linux has: a FIFO.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/SourceTextFolder.h"

namespace fs = std::filesystem;

namespace {

// A FIFO is no source text: refused at once with 5 (its open would wait for a writer), and so
// is a folder.
TEST_F(OpenByName, AFifoOrAFolderIsRefusedAtOnceWith5) {
  ASSERT_EQ(mkfifo("pipe.xyp", 0644), 0);
  fs::create_directories("folder.xyp");
  alarm(10);  // a wait in open ends the test instead of hanging it
  for (const char* name : {"pipe", "folder"}) {
    RunResult run = Open(name, ".xyp");
    EXPECT_EQ(run.exitStatus, 5) << name;
    EXPECT_NE(run.output.find("Address = 14:4\r\nCode    = 5\r\n"), std::string::npos) << name;
    const std::string finalLine = "Runtime error 000 at 000E:0004.\r\n";
    ASSERT_GE(run.output.size(), finalLine.size());
    EXPECT_EQ(run.output.substr(run.output.size() - finalLine.size()), finalLine) << name;
  }
  alarm(0);
}

}  // namespace
