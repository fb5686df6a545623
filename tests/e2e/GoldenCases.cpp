// Runs the built program on every keyboard script under cases/ and compares standard output,
// exit status, standard error and the files of its working directory byte for byte with the
// golden files. Each case runs three ways: the script fed on the standard input (as the golden
// files were made), the script named on the command line (the same output, status, files and
// message), and a dry run (the same output and status, nothing written, and the list of stores
// naming exactly the files the real run writes).
//
// A case is a folder:
//   input          the bytes fed on standard input
//   stdout         the expected standard output
//   status         the expected exit status (0 when missing)
//   stderr         the expected standard error (empty when missing): the line that says why a
//                  failing run stopped, naming the script as "standard input"
//   given/         files laid out in the working directory before the run (optional); a link
//                  is laid out as the file it points to (the cases of the samples link them)
//   expect/        files the run must leave behind, byte for byte (optional); any other file
//                  left in the directory must be one of given/, unchanged
//   readonly       names (one a line) of given files to make read-only before the run (optional)
// VORDIX_UPDATE_GOLDEN=1 writes what the run on the standard input gave into stdout, status,
// stderr and expect/ instead: read every byte of the result before committing it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/ProgramRun.h"
#include "support/GoldenFiles.h"
#include "support/TestFolder.h"

namespace fs = std::filesystem;

namespace {

// The name the script has when the command line names it: beside the working directory.
constexpr char kScriptArgument[] = "../script.in";

// A case laid out in a scratch folder of its own: work/ with the given files (the read-only
// ones made so), and the input as script.in beside it. The folder goes at the end.
class CaseFolder {
 public:
  CaseFolder(const std::string& name, const std::string& way)
      : caseDir(fs::path(VORDIX_CASES_DIR) / name),
        scratch(FreshTestFolder("vordix-e2e", way + "-" + name)),
        work(scratch / "work") {
    fs::create_directories(work);
    if (fs::exists(caseDir / "given"))
      fs::copy(caseDir / "given", work, fs::copy_options::recursive);
    if (fs::exists(caseDir / "readonly")) {
      std::istringstream names(ReadFile(caseDir / "readonly"));
      for (std::string line; std::getline(names, line);) {
        if (!line.empty())
          fs::permissions(work / line,
                          fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
      }
    }
    // A case without input reads an empty file (the null device is not the same on every system).
    WriteFile(scratch / "script.in",
              fs::exists(caseDir / "input") ? ReadFile(caseDir / "input") : "");
    WriteFile(scratch / "no-input", "");
  }
  ~CaseFolder() {
    fs::permissions(work, fs::perms::owner_all, fs::perm_options::add);
    for (const auto& entry : fs::recursive_directory_iterator(work)) {
      fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add);
    }
    fs::remove_all(scratch);
  }
  CaseFolder(const CaseFolder&) = delete;
  CaseFolder& operator=(const CaseFolder&) = delete;

  // The program in work/ with the arguments; the script on its standard input unless the
  // arguments name it.
  RunOutcome Run(const std::vector<std::string>& arguments, bool scriptOnStandardInput) {
    RunFiles files{scratch / (scriptOnStandardInput ? "script.in" : "no-input"), scratch / "stdout",
                   scratch / "stderr"};
    return RunProgram(work, files, arguments);
  }

  int ExpectedStatus() const {
    return fs::exists(caseDir / "status") ? std::stoi(ReadFile(caseDir / "status")) : 0;
  }
  std::string Expected(const char* file) const {
    return fs::exists(caseDir / file) ? ReadFile(caseDir / file) : "";
  }
  std::map<std::string, std::string> Given() const { return FilesUnder(caseDir / "given"); }
  std::map<std::string, std::string> Left() const { return FilesUnder(work); }

  const fs::path caseDir;
  const fs::path scratch;
  const fs::path work;
};

void ExpectSameOutputAndStatus(const CaseFolder& folder, const RunOutcome& run) {
  ASSERT_FALSE(run.timedOut) << "the program did not end within 20 seconds";
  std::string expectedOutput = folder.Expected("stdout");
  EXPECT_EQ(run.status, folder.ExpectedStatus()) << "exit status";
  EXPECT_TRUE(run.output == expectedOutput)
      << "standard output: " << Difference(expectedOutput, run.output);
}

void ExpectGoldenFiles(const CaseFolder& folder) {
  std::map<std::string, std::string> left = folder.Left();
  std::map<std::string, std::string> expected = folder.Given();
  for (auto& [name, bytes] : FilesUnder(folder.caseDir / "expect")) expected[name] = bytes;
  for (const auto& [name, bytes] : expected) {
    auto it = left.find(name);
    if (it == left.end()) {
      ADD_FAILURE() << "file " << name << " is missing";
    } else {
      EXPECT_TRUE(it->second == bytes) << "file " << name << ": " << Difference(bytes, it->second);
    }
  }
  for (const auto& [name, bytes] : left) {
    EXPECT_TRUE(expected.count(name) == 1)
        << "unexpected file " << name << " (" << bytes.size() << " bytes)";
  }
}

// The golden standard error with the script named as the command line names it.
std::string NamedAs(std::string errors, const std::string& name) {
  const std::string from = "vordix: standard input:";
  for (std::size_t at = errors.find(from); at != std::string::npos; at = errors.find(from, at)) {
    errors.replace(at, from.size(), "vordix: " + name + ":");
    at += name.size();
  }
  return errors;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class GoldenCase : public testing::TestWithParam<std::string> {};

TEST_P(GoldenCase, OutputStatusAndFilesMatch) {
  CaseFolder folder(GetParam(), "in");
  RunOutcome run = folder.Run({}, true);
  ASSERT_FALSE(run.timedOut) << "the program did not end within 20 seconds";
  if (std::getenv("VORDIX_UPDATE_GOLDEN") != nullptr) {
    const fs::path& caseDir = folder.caseDir;
    std::map<std::string, std::string> given = folder.Given();
    WriteFile(caseDir / "stdout", run.output);
    WriteFile(caseDir / "status", std::to_string(run.status) + "\n");
    fs::remove(caseDir / "stderr");
    if (!run.errors.empty()) WriteFile(caseDir / "stderr", run.errors);
    fs::remove_all(caseDir / "expect");
    for (const auto& [name, bytes] : folder.Left()) {
      auto it = given.find(name);
      if (it == given.end() || it->second != bytes) WriteFile(caseDir / "expect" / name, bytes);
    }
    return;
  }
  ExpectSameOutputAndStatus(folder, run);
  EXPECT_EQ(run.errors, folder.Expected("stderr")) << "standard error";
  ExpectGoldenFiles(folder);
}

// vordix SCRIPT is vordix <SCRIPT, but for the name its message gives the script.
TEST_P(GoldenCase, ScriptNamedOnTheCommandLineRunsAsOnTheStandardInput) {
  CaseFolder folder(GetParam(), "script");
  RunOutcome run = folder.Run({kScriptArgument}, false);
  ExpectSameOutputAndStatus(folder, run);
  EXPECT_EQ(run.errors, NamedAs(folder.Expected("stderr"), kScriptArgument)) << "standard error";
  ExpectGoldenFiles(folder);
}

// A dry run: the same screen and status, not a byte written, and its list of stores (before the
// message of a failing run) names as new each file the real run makes and as replaced each
// given file it writes.
TEST_P(GoldenCase, DryRunWritesNothingAndListsTheFilesTheRunWrites) {
  CaseFolder folder(GetParam(), "dry");
  RunOutcome run = folder.Run({"--dry-run"}, true);
  ExpectSameOutputAndStatus(folder, run);
  const std::map<std::string, std::string> given = folder.Given();
  EXPECT_TRUE(folder.Left() == given) << "the dry run changed the folder";

  std::vector<std::string> lines = Lines(run.errors);
  const std::vector<std::string> message = Lines(folder.Expected("stderr"));
  ASSERT_GE(lines.size(), 1 + message.size()) << run.errors;
  EXPECT_TRUE(std::equal(message.begin(), message.end(), lines.end() - message.size()))
      << "the message of the failing run comes last:\n"
      << run.errors;
  lines.resize(lines.size() - message.size());

  const std::string head = "vordix: dry run: ";
  std::set<std::string> made;
  std::set<std::string> replaced;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    ASSERT_EQ(lines[i].rfind(head + "\"", 0), 0u) << lines[i];
    std::size_t end = lines[i].find('"', head.size() + 1);
    ASSERT_NE(end, std::string::npos) << lines[i];
    std::string name = lines[i].substr(head.size() + 1, end - head.size() - 1);
    std::string outcome = lines[i].substr(end + 1);
    if (outcome.rfind(" new: ", 0) == 0) made.insert(name);
    if (outcome.rfind(" replaced: ", 0) == 0) replaced.insert(name);
  }
  std::set<std::string> expectMade;
  std::set<std::string> expectChanged;
  for (const auto& [name, bytes] : FilesUnder(folder.caseDir / "expect")) {
    (given.count(name) == 0 ? expectMade : expectChanged).insert(name);
  }
  EXPECT_EQ(made, expectMade) << run.errors;
  // A given file the run writes with the bytes it held is replaced too, but left out of expect/.
  for (const std::string& name : expectChanged) EXPECT_EQ(replaced.count(name), 1u) << name;
  for (const std::string& name : replaced) EXPECT_EQ(given.count(name), 1u) << name;
  const std::size_t written = made.size() + replaced.size();
  const std::string first = written == 0
                                ? head + "no file would be written"
                                : head + std::to_string(written) +
                                      (written == 1 ? " file" : " files") + " would be written";
  EXPECT_EQ(lines[0], first + "; nothing was written to the folder");
}

INSTANTIATE_TEST_SUITE_P(Cases, GoldenCase, testing::ValuesIn(CaseNames(VORDIX_CASES_DIR)),
                         [](const testing::TestParamInfo<std::string>& param) {
                           return CaseTestName(param.param);
                         });

}  // namespace
