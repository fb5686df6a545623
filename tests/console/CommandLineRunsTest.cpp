// The built program on its command line: --help and --version answer and end without starting
// the program (no menu, no read of the standard input, no file), anything else is refused.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ChildRun.h"
#include "support/TestFolder.h"

namespace {

namespace fs = std::filesystem;

// Starts the built binary as a child in a fresh folder and judges it from outside, by its exit
// status, its two output texts and what it leaves behind. Every test makes its runs through one
// helper, which uses the test's folder as the working folder, so a file stored under a relative
// name would turn up there. The folder is removed after the test.
class CommandLineRun : public testing::Test {
 protected:
  void SetUp() override { folder_ = FreshTestFolder("vordix-command-line"); }
  void TearDown() override { fs::remove_all(folder_); }

  ArgumentsOutcome Run(const std::vector<std::string>& arguments) {
    return RunWithArguments(VORDIX_BINARY, arguments, folder_.string());
  }
  bool FolderIsEmpty() const { return fs::is_empty(folder_); }

 private:
  fs::path folder_;
};

TEST_F(CommandLineRun, HelpAndVersionEndAtOnceWithStatus0AndStartNothing) {
  for (const char* option : {"--help", "--version"}) {
    ArgumentsOutcome run = Run({option});
    EXPECT_EQ(run.status, 0) << option << " (-1: it waited for input)";
    EXPECT_EQ(run.errors, "") << option;
    // Text from the start screen and the menu must be absent, which shows that the option was
    // answered before the program proper began.
    EXPECT_EQ(run.output.find("Planar Geometry"), std::string::npos) << option;
    EXPECT_EQ(run.output.find("MENU"), std::string::npos) << option;
    EXPECT_TRUE(FolderIsEmpty()) << option;
  }
  // With a start position of 0, rfind can match only at the very beginning, so this tests a
  // prefix: 0 means the output starts with the text.
  EXPECT_EQ(Run({"--version"}).output.rfind("vordix ", 0), 0u);
  EXPECT_EQ(Run({"--help"}).output.rfind("Usage: vordix", 0), 0u);
}

TEST_F(CommandLineRun, AnythingElseIsRefusedOnStandardErrorWithStatus2) {
  for (const char* argument : {"--strictly", "-v", "text.in"}) {
    ArgumentsOutcome run = Run({argument});
    EXPECT_EQ(run.status, 2) << argument;
    EXPECT_EQ(run.output, "") << argument;
    EXPECT_NE(run.errors.find(std::string("'") + argument + "'"), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("vordix --help"), std::string::npos) << run.errors;
  }
}

}  // namespace
