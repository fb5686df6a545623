/*
 * Checks how ReadCommandLine turns arguments into either a start of the program with its options
 * or an exit status with a text. ReadArguments puts the program name in front, hands over two
 * temporary files as the output and error streams, and reads them back once the call is done. A
 * table covers arguments that end the run; separate tests cover those that start it, where both
 * streams must stay empty. The last test gives a full device as the output, to see that a failed
 * write changes the status.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "shell/CommandLine.h"
#include "support/FullDiskDevice.h"
#include "support/TestFolder.h"

namespace {

// A FILE that collects what is written to it: a file of the test's own, read back, in binary
// mode on every system.
class Capture {
 public:
  // ReadArguments has two captures open at once, so a counter joins the process number in the
  // file's name.
  Capture() {
    static int made = 0;
    path_ = std::filesystem::temp_directory_path() /
            ("vordix-capture-" + std::to_string(getpid()) + "-" + std::to_string(made++));
    file_ = std::fopen(path_.string().c_str(), "w+b");
  }
  // The file is closed before it is removed, since Windows does not delete a file that is still
  // open this way.
  ~Capture() {
    if (file_ != nullptr) std::fclose(file_);
    std::filesystem::remove(path_);
  }
  std::FILE* File() { return file_; }
  // Call it when the writing is over: it reads the file from its start to its end. The result is
  // empty if the file could not be opened.
  std::string Text() {
    std::string bytes;
    if (file_ == nullptr) return bytes;
    // C asks for a flush or a reposition between writing and reading on one stream.
    std::fflush(file_);
    std::rewind(file_);
    // c is an int so that EOF stays distinct from a byte of 0xFF.
    for (int c; (c = std::fgetc(file_)) != EOF;) bytes.push_back(static_cast<char>(c));
    return bytes;
  }

 private:
  std::filesystem::path path_;
  std::FILE* file_ = nullptr;
};

struct Read {
  CommandLine line;
  std::string out;
  std::string err;
};

// Pass string literals: options.script is a plain pointer, and the tests read it after this
// function's vector is gone.
Read ReadArguments(std::vector<const char*> arguments) {
  arguments.insert(arguments.begin(), "vordix");
  Capture out;
  Capture err;
  Read read;
  read.line =
      ReadCommandLine(static_cast<int>(arguments.size()), arguments.data(), out.File(), err.File());
  read.out = out.Text();
  read.err = err.Text();
  return read;
}

// The name becomes the end of the test's name, so GoogleTest needs it unique and free of blanks
// and dashes. outHas and errHas are parts of the expected texts, not the whole.
struct ArgumentsCase {
  const char* name;
  std::vector<const char*> arguments;
  int status;
  const char* outHas;  // "" when nothing may be written there
  const char* errHas;
};

class Arguments : public testing::TestWithParam<ArgumentsCase> {};

TEST_P(Arguments, EndTheRunWithTheirStatusAndText) {
  const ArgumentsCase& c = GetParam();
  Read read = ReadArguments(c.arguments);
  EXPECT_FALSE(read.line.start);
  EXPECT_EQ(read.line.exitStatus, c.status);
  // An empty string is found in every text, so "nothing written" needs a comparison of its own.
  if (*c.outHas == '\0') {
    EXPECT_EQ(read.out, "");
  } else {
    EXPECT_NE(read.out.find(c.outHas), std::string::npos) << read.out;
  }
  if (*c.errHas == '\0') {
    EXPECT_EQ(read.err, "");
  } else {
    EXPECT_NE(read.err.find(c.errHas), std::string::npos) << read.err;
  }
}

// --help wins over --version, --samples or --strict given before it, but a wrong argument wins
// over --help even when it comes later: "--help -x" gives status 2. After "--", "-a.in" counts as
// the script, which makes "--help" one argument too many.
INSTANTIATE_TEST_SUITE_P(
    Cases, Arguments,
    testing::Values(
        ArgumentsCase{"Help", {"--help"}, 0, "Usage: vordix [OPTION]", ""},
        ArgumentsCase{
            "HelpListsEveryOption", {"--help"}, 0, "  -V, --version        show the version", ""},
        ArgumentsCase{"HelpNamesTheTestDirectory", {"--help"}, 0, "/share/vordix/test", ""},
        ArgumentsCase{
            "HelpListsSamples", {"--help"}, 0, "      --samples        show the folder", ""},
        ArgumentsCase{"HelpWinsOverSamples", {"--samples", "--help"}, 0, "Usage:", ""},
        ArgumentsCase{"Version", {"--version"}, 0, "vordix ", ""},
        ArgumentsCase{"HelpWinsOverVersion", {"--version", "--help"}, 0, "Usage:", ""},
        ArgumentsCase{
            "HelpNamesStrict", {"--strict", "--help"}, 0, "      --strict         end the run", ""},
        ArgumentsCase{"HelpNamesAllowOutside",
                      {"--help"},
                      0,
                      "      --allow-outside  let record names of import texts store outside",
                      ""},
        ArgumentsCase{"UnknownOption", {"--bogus"}, 2, "", "vordix: unknown option '--bogus'\n"},
        ArgumentsCase{"ShortHelp", {"-h"}, 0, "  -h, --help           show this help", ""},
        ArgumentsCase{"ShortVersion", {"-V"}, 0, "vordix ", ""},
        ArgumentsCase{"ShortOptionUnknown", {"-q"}, 2, "", "unknown option '-q'"},
        ArgumentsCase{"AfterTheEndOfOptionsOneScript",
                      {"--", "-a.in", "--help"},
                      2,
                      "",
                      "unexpected argument '--help'"},
        ArgumentsCase{"UnknownAfterHelp",
                      {"--help", "-x"},
                      2,
                      "",
                      "Try 'vordix --help' for more information."},
        ArgumentsCase{"SecondScript", {"a.in", "b.in"}, 2, "", "unexpected argument 'b.in'"},
        ArgumentsCase{"EmptyArgument", {"a.in", ""}, 2, "", "unexpected argument ''"}),
    [](const testing::TestParamInfo<ArgumentsCase>& param) {
      return std::string(param.param.name);
    });

TEST(CommandLine, StrictStartsTheProgramWithTheOption) {
  Read read = ReadArguments({"--strict"});
  EXPECT_TRUE(read.line.start);
  EXPECT_TRUE(read.line.options.strict);
  EXPECT_EQ(read.out + read.err, "");
}

TEST(CommandLine, AllowOutsideStartsTheProgramWithTheOption) {
  Read read = ReadArguments({"--allow-outside", "--strict"});
  EXPECT_TRUE(read.line.start);
  EXPECT_TRUE(read.line.options.allowOutside);
  EXPECT_TRUE(read.line.options.strict);
  // Shows that the flag is off without its option, so the check above does not pass by a default.
  EXPECT_FALSE(ReadArguments({"--strict"}).line.options.allowOutside);
}

TEST(CommandLine, AScriptAndTheDryRunStartTheProgramInAnyOrder) {
  for (const std::vector<const char*>& arguments :
       {std::vector<const char*>{"--dry-run", "text.in"}, {"text.in", "--dry-run"}}) {
    Read read = ReadArguments(arguments);
    EXPECT_TRUE(read.line.start);
    EXPECT_TRUE(read.line.options.dryRun);
    ASSERT_NE(read.line.options.script, nullptr);
    EXPECT_STREQ(read.line.options.script, "text.in");
    EXPECT_EQ(read.out + read.err, "");
  }
}

TEST(CommandLine, AfterTheEndOfOptionsAnOptionsNameIsTheScript) {
  // Only the first "--" ends the options; a second one is a name like the others.
  for (const char* name : {"--help", "-V", "--"}) {
    Read read = ReadArguments({"--strict", "--", name});
    EXPECT_TRUE(read.line.start) << name;
    EXPECT_TRUE(read.line.options.strict);
    ASSERT_NE(read.line.options.script, nullptr);
    EXPECT_STREQ(read.line.options.script, name);
    EXPECT_EQ(read.out + read.err, "");
  }
}

TEST(CommandLine, VersionIsOneLineWithTheProgramName) {
  Read read = ReadArguments({"--version"});
  // The test must stop here on an empty text: size() - 1 would wrap round to npos, which find also
  // returns when there is no newline, and the last check would pass.
  ASSERT_FALSE(read.out.empty());
  // Searching backwards from position 0 can match only at the start, so this tests the prefix.
  EXPECT_EQ(read.out.rfind("vordix ", 0), 0u);
  EXPECT_EQ(read.out.find('\n'), read.out.size() - 1);
}

TEST(CommandLine, TextThatCannotBeWrittenEndsWithStatus1) {
  const std::filesystem::path folder = FreshTestFolder("vordix-full");
  const FullDiskDevice device = FindFullDiskDevice(folder);
  // Where no such device is found the test is skipped with the reason. The skip returns at once,
  // so the folder has to be removed here as well.
  if (device.path.empty()) {
    std::filesystem::remove_all(folder);
    GTEST_SKIP() << device.whyNot;
  }
  std::FILE* full = std::fopen(device.path.c_str(), "w");
  ASSERT_NE(full, nullptr);
  // Errors go to a working file, so the message about the failed output can still be read.
  Capture err;
  const char* arguments[] = {"vordix", "--help"};
  // The status is fixed before the fclose below, so a write error that shows only at a flush has
  // to be noticed inside ReadCommandLine.
  CommandLine line = ReadCommandLine(2, arguments, full, err.File());
  std::fclose(full);
  EXPECT_FALSE(line.start);
  EXPECT_EQ(line.exitStatus, kCommandLineWriteFailed);
  EXPECT_NE(err.Text().find("could not be written"), std::string::npos);
  std::filesystem::remove_all(folder);
}

}  // namespace
