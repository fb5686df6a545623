// Runs the built program on every keyboard script under cases/ and compares standard output,
// exit status and the files of its working directory byte for byte with the golden files.
//
// A case is a folder:
//   input          the bytes fed on standard input
//   stdout         the expected standard output
//   status         the expected exit status (0 when missing)
//   given/         files laid out in the working directory before the run (optional); a link
//                  is laid out as the file it points to (the cases of the samples link them)
//   expect/        files the run must leave behind, byte for byte (optional); any other file
//                  left in the directory must be one of given/, unchanged
//   readonly       names (one a line) of given files to make read-only before the run (optional)
// VORDIX_UPDATE_GOLDEN=1 writes what the run gave into stdout, status and expect/ instead: read
// every byte of the result before committing it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/ProgramRun.h"
#include "support/GoldenFiles.h"

namespace fs = std::filesystem;

namespace {

class GoldenCase : public testing::TestWithParam<std::string> {};

TEST_P(GoldenCase, OutputStatusAndFilesMatch) {
  const fs::path caseDir = fs::path(VORDIX_CASES_DIR) / GetParam();
  const fs::path scratch =
      fs::temp_directory_path() / ("vordix-e2e-" + std::to_string(getpid()) + "-" + GetParam());
  const fs::path workDir = scratch / "work";
  fs::remove_all(scratch);
  fs::create_directories(workDir);
  if (fs::exists(caseDir / "given"))
    fs::copy(caseDir / "given", workDir, fs::copy_options::recursive);
  if (fs::exists(caseDir / "readonly")) {
    std::istringstream names(ReadFile(caseDir / "readonly"));
    for (std::string name; std::getline(names, name);) {
      if (!name.empty())
        fs::permissions(workDir / name,
                        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    }
  }
  // A case without input reads an empty file (the null device is not the same on every system).
  const fs::path noInput = scratch / "no-input";
  if (!fs::exists(caseDir / "input")) WriteFile(noInput, "");
  const fs::path inputFile = fs::exists(caseDir / "input") ? caseDir / "input" : noInput;
  RunOutcome run = RunProgram(workDir, inputFile, scratch / "stdout");
  ASSERT_FALSE(run.timedOut) << "the program did not end within 20 seconds";

  std::map<std::string, std::string> left = FilesUnder(workDir);
  if (std::getenv("VORDIX_UPDATE_GOLDEN") != nullptr) {
    std::map<std::string, std::string> given = FilesUnder(caseDir / "given");
    WriteFile(caseDir / "stdout", run.output);
    WriteFile(caseDir / "status", std::to_string(run.status) + "\n");
    fs::remove_all(caseDir / "expect");
    for (const auto& [name, bytes] : left) {
      auto it = given.find(name);
      if (it == given.end() || it->second != bytes) WriteFile(caseDir / "expect" / name, bytes);
    }
  } else {
    int expectedStatus =
        fs::exists(caseDir / "status") ? std::stoi(ReadFile(caseDir / "status")) : 0;
    std::string expectedOutput = ReadFile(caseDir / "stdout");
    EXPECT_EQ(run.status, expectedStatus) << "exit status";
    EXPECT_TRUE(run.output == expectedOutput)
        << "standard output: " << Difference(expectedOutput, run.output);

    std::map<std::string, std::string> expected = FilesUnder(caseDir / "given");
    for (auto& [name, bytes] : FilesUnder(caseDir / "expect")) expected[name] = bytes;
    for (const auto& [name, bytes] : expected) {
      auto it = left.find(name);
      if (it == left.end()) {
        ADD_FAILURE() << "file " << name << " is missing";
      } else {
        EXPECT_TRUE(it->second == bytes)
            << "file " << name << ": " << Difference(bytes, it->second);
      }
    }
    for (const auto& [name, bytes] : left) {
      EXPECT_TRUE(expected.count(name) == 1)
          << "unexpected file " << name << " (" << bytes.size() << " bytes)";
    }
  }
  fs::permissions(workDir, fs::perms::owner_all, fs::perm_options::add);
  for (const auto& entry : fs::recursive_directory_iterator(workDir)) {
    fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add);
  }
  fs::remove_all(scratch);
}

INSTANTIATE_TEST_SUITE_P(Cases, GoldenCase, testing::ValuesIn(CaseNames(VORDIX_CASES_DIR)),
                         [](const testing::TestParamInfo<std::string>& param) {
                           return CaseTestName(param.param);
                         });

}  // namespace
