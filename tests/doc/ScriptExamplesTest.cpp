// The shell sessions of the manual's scripting page are real: every ```console block of
// doc/scripting.md is run by the shell, command by command ("$ " lines), in a scratch folder
// holding the samples, with the built program as "vordix"; what each command writes (standard
// output and error together) must be the lines shown after it. The examples of the man page
// that show such a session must be lines of one of these blocks, so that the man page shows
// only what the page's sessions check.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "support/GoldenFiles.h"
#include "support/ProgramCommand.h"
#include "support/TestFolder.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The lines of each fenced block whose info string is "console".
std::vector<std::vector<std::string>> ConsoleBlocks(const fs::path& page) {
  std::vector<std::vector<std::string>> blocks;
  bool inBlock = false;
  for (const std::string& line : LinesOf(ReadFile(page))) {
    if (line.rfind("```", 0) == 0) {
      if (!inBlock && line == "```console") blocks.emplace_back();
      inBlock = !inBlock && line == "```console";
      continue;
    }
    if (inBlock) blocks.back().push_back(line);
  }
  return blocks;
}

// A line of a man page as it shows: "\e" a backslash, "\-" a minus, "\&" nothing.
std::string Unescaped(const std::string& line) {
  std::string shown;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '\\' && i + 1 < line.size()) {
      const char next = line[++i];
      if (next == 'e') shown += '\\';
      if (next == '-') shown += '-';
      if (next != 'e' && next != '-' && next != '&') shown += std::string{'\\', next};
    } else {
      shown += line[i];
    }
  }
  return shown;
}

// The literal displays of a man page that show a session, its escapes taken off.
std::vector<std::vector<std::string>> ManSessions(const fs::path& page) {
  std::vector<std::vector<std::string>> blocks;
  std::vector<std::string> block;
  bool inBlock = false;
  for (const std::string& line : LinesOf(ReadFile(page))) {
    if (line.rfind(".Bd -literal", 0) == 0) {
      inBlock = true;
      block.clear();
    } else if (line == ".Ed") {
      if (inBlock && !block.empty() && block.front().rfind("$ ", 0) == 0) blocks.push_back(block);
      inBlock = false;
    } else if (inBlock) {
      block.push_back(Unescaped(line));
    }
  }
  return blocks;
}

struct Step {
  std::string command;
  std::string shown;  // the lines after it, each with its line end
};

std::vector<Step> Steps(const std::vector<std::string>& block) {
  std::vector<Step> steps;
  for (const std::string& line : block) {
    if (line.rfind("$ ", 0) == 0) {
      steps.push_back({line.substr(2), ""});
    } else if (!steps.empty()) {
      steps.back().shown += line + "\n";
    }
  }
  return steps;
}

std::string Quoted(const std::string& word) {
  std::string out = "'";
  for (char c : word) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

class ScriptExamples : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = FreshTestFolder("vordix-doc");
    fs::create_directories(folder_ / "bin");
  }
  void TearDown() override { fs::remove_all(folder_); }

  // Runs the steps by one shell in a fresh folder with the samples; returns what each wrote.
  std::vector<std::string> Run(const std::vector<Step>& steps) {
    const fs::path work = folder_ / "work";
    fs::remove_all(work);
    fs::create_directories(work);
    for (const auto& entry : fs::directory_iterator(fs::path(VORDIX_SOURCE_DIR) / "samples"))
      fs::copy(entry.path(), work / entry.path().filename());
    // "vordix" is the built program (behind the emulator of a cross build).
    const ProgramCommand program(VORDIX_BINARY, "vordix");
    std::string exec = "exec";
    for (char* const* word = program.Arguments(); *word != nullptr; ++word) {
      exec += ' ';
      exec += Quoted(word == program.Arguments() ? program.Path() : *word);
    }
    WriteFile(folder_ / "bin" / "vordix", "#!/bin/sh\n" + exec + " \"$@\"\n");
    fs::permissions(folder_ / "bin" / "vordix", fs::perms::owner_all);
    WriteFile(folder_ / "no-input", "");
    const std::string marker = "@@@ next step @@@";
    std::string script = "exec 2>&1 <" + Quoted((folder_ / "no-input").string()) + "\n";
    // The marker between the steps keeps the status of the step before it for "$?".
    for (const Step& step : steps)
      script += "status=$?; echo '" + marker + "'; (exit $status)\n" + step.command + "\n";
    WriteFile(folder_ / "session.sh", script);
    const std::string command =
        "cd " + Quoted(work.string()) + " && PATH=" + Quoted((folder_ / "bin").string()) +
        ":\"$PATH\" LC_ALL=C " + "timeout 20 sh " + Quoted((folder_ / "session.sh").string());
    std::string output;
    if (std::FILE* pipe = popen(command.c_str(), "r"); pipe != nullptr) {
      char bytes[4096];
      for (std::size_t n; (n = std::fread(bytes, 1, sizeof bytes, pipe)) > 0;)
        output.append(bytes, n);
      pclose(pipe);
    }
    std::vector<std::string> written;
    for (std::size_t at = output.find(marker + "\n"); at != std::string::npos;) {
      std::size_t start = at + marker.size() + 1;
      at = output.find(marker + "\n", start);
      written.push_back(output.substr(start, at == std::string::npos ? at : at - start));
    }
    return written;
  }

  fs::path folder_;
};

TEST_F(ScriptExamples, EverySessionOfTheScriptingPageShowsWhatItsCommandsWrite) {
  const auto blocks = ConsoleBlocks(fs::path(VORDIX_SOURCE_DIR) / "doc/scripting.md");
  ASSERT_GE(blocks.size(), 4u)
      << "the failing script, the import, the unreadable script, the dry run";
  for (const auto& block : blocks) {
    const std::vector<Step> steps = Steps(block);
    const std::vector<std::string> written = Run(steps);
    ASSERT_EQ(written.size(), steps.size()) << "the session of '" << steps.front().command << "'";
    for (std::size_t i = 0; i < steps.size(); ++i)
      EXPECT_EQ(written[i], steps[i].shown) << "$ " << steps[i].command;
  }
}

TEST_F(ScriptExamples, TheManPageShowsLinesOfTheCheckedSessions) {
  const auto blocks = ConsoleBlocks(fs::path(VORDIX_SOURCE_DIR) / "doc/scripting.md");
  const auto sessions = ManSessions(fs::path(VORDIX_SOURCE_DIR) / "doc/man/vordix.1.in");
  EXPECT_GE(sessions.size(), 3u) << "the failing script, the script named, the dry run";
  for (const auto& session : sessions) {
    bool found = false;
    for (const auto& block : blocks) {
      found = found || std::search(block.begin(), block.end(), session.begin(), session.end()) !=
                           block.end();
    }
    EXPECT_TRUE(found) << "the man page's session '" << session.front()
                       << "' is not lines of a session of doc/scripting.md";
  }
}

}  // namespace
