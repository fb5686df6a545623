// Golden runs of the built vordix-shape: each case starts in a fresh folder where the built
// vordix has just stored the shape files of shapes.in (a keyboard script), runs its command lines
// and compares what they wrote, their exit statuses and the files they left byte for byte.
//
// A case is a folder under cases/:
//   commands   one command line of vordix-shape a line (its arguments, blank-separated; an empty
//              line runs it without arguments); "< FILE" feeds FILE on the standard input and
//              "> FILE" writes the standard output into FILE
//   env        VARIABLE=VALUE lines for every run (optional; LC_ALL is C unless given here)
//   given/     files laid out beside the shape files before the runs (optional)
//   stdout     the expected standard output of all runs, one after the other
//   stderr     the expected standard error of all runs
//   status     the expected exit status of each run, one a line
//   expect/    every file the runs leave new or changed, byte for byte (optional); no other file
//              may be new or changed
//   same       pairs of files ("a b" a line) that must hold the same bytes after the runs
// VORDIX_UPDATE_GOLDEN=1 writes what the runs gave into stdout, stderr, status and expect/
// instead: read every byte of the result before committing it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ToolRun.h"
#include "support/GoldenFiles.h"
#include "support/TestFolder.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

ToolRun ParseRun(const std::string& line, const fs::path& workDir) {
  ToolRun run;
  const std::vector<std::string> words = Words(line);
  for (std::size_t i = 0; i < words.size(); ++i) {
    if ((words[i] == "<" || words[i] == ">") && i + 1 < words.size()) {
      (words[i] == "<" ? run.input : run.output) = workDir / words[i + 1];
      ++i;
    } else {
      run.args.push_back(words[i]);
    }
  }
  return run;
}

class ShapeToolCase : public testing::TestWithParam<std::string> {};

TEST_P(ShapeToolCase, OutputsStatusesAndFilesMatch) {
  const fs::path caseDir = fs::path(VORDIX_SHAPETOOL_CASES_DIR) / GetParam();
  const fs::path scratch = FreshTestFolder("vordix-shape-golden", GetParam());
  const fs::path workDir = scratch / "work";
  fs::create_directories(workDir);

  // The shape files, stored by the program itself.
  ToolRun store;
  store.input = VORDIX_SHAPETOOL_SHAPES_SCRIPT;
  ASSERT_EQ(RunIn(workDir, VORDIX_BINARY, store, {}, scratch / "store.out", scratch / "store.err"),
            0)
      << "the program did not store the shapes of shapes.in";
  if (fs::exists(caseDir / "given"))
    fs::copy(caseDir / "given", workDir, fs::copy_options::recursive);
  const std::map<std::string, std::string> before = FilesUnder(workDir);

  const std::vector<std::string> env =
      fs::exists(caseDir / "env") ? Lines(ReadFile(caseDir / "env")) : std::vector<std::string>{};
  std::string output, errors, statuses;
  for (const std::string& line : Lines(ReadFile(caseDir / "commands"))) {
    const ToolRun run = ParseRun(line, workDir);
    const fs::path out = run.output.empty() ? scratch / "run.out" : run.output;
    const int status = RunIn(workDir, VORDIX_SHAPE_BINARY, run, env, out, scratch / "run.err");
    ASSERT_NE(status, -1) << "vordix-shape " << line << ": did not end within 20 seconds";
    if (run.output.empty()) output += ReadFile(out);
    errors += ReadFile(scratch / "run.err");
    statuses += std::to_string(status) + "\n";
  }
  std::map<std::string, std::string> left;  // the files new or changed
  for (const auto& [name, bytes] : FilesUnder(workDir)) {
    auto it = before.find(name);
    if (it == before.end() || it->second != bytes) left[name] = bytes;
  }

  if (std::getenv("VORDIX_UPDATE_GOLDEN") != nullptr) {
    WriteFile(caseDir / "stdout", output);
    WriteFile(caseDir / "stderr", errors);
    WriteFile(caseDir / "status", statuses);
    fs::remove_all(caseDir / "expect");
    for (const auto& [name, bytes] : left) WriteFile(caseDir / "expect" / name, bytes);
  } else {
    EXPECT_EQ(statuses, ReadFile(caseDir / "status")) << "exit statuses";
    const std::string expectedOutput = ReadFile(caseDir / "stdout");
    EXPECT_TRUE(output == expectedOutput)
        << "standard output: " << Difference(expectedOutput, output);
    const std::string expectedErrors = ReadFile(caseDir / "stderr");
    EXPECT_TRUE(errors == expectedErrors)
        << "standard error: " << Difference(expectedErrors, errors);
    const std::map<std::string, std::string> expected = FilesUnder(caseDir / "expect");
    for (const auto& [name, bytes] : expected) {
      auto it = left.find(name);
      if (it == left.end()) {
        ADD_FAILURE() << "file " << name << " was not written";
      } else {
        EXPECT_TRUE(it->second == bytes)
            << "file " << name << ": " << Difference(bytes, it->second);
      }
    }
    for (const auto& [name, bytes] : left) {
      EXPECT_EQ(expected.count(name), 1u)
          << "unexpected file " << name << " (" << bytes.size() << " bytes)";
    }
  }
  if (fs::exists(caseDir / "same")) {
    for (const std::string& line : Lines(ReadFile(caseDir / "same"))) {
      const std::vector<std::string> pair = Words(line);
      if (pair.size() != 2) continue;
      ASSERT_TRUE(fs::exists(workDir / pair[0]) && fs::exists(workDir / pair[1])) << line;
      EXPECT_TRUE(ReadFile(workDir / pair[0]) == ReadFile(workDir / pair[1]))
          << pair[0] << " and " << pair[1]
          << " differ: " << Difference(ReadFile(workDir / pair[0]), ReadFile(workDir / pair[1]));
    }
  }
  fs::remove_all(scratch);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShapeToolCase,
                         testing::ValuesIn(CaseNames(VORDIX_SHAPETOOL_CASES_DIR)),
                         [](const testing::TestParamInfo<std::string>& param) {
                           return CaseTestName(param.param);
                         });

}  // namespace
