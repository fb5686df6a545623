#pragma once
// The program at a keyboard, in a folder of its own and with a state folder of its own as HOME
// and XDG_STATE_HOME: what the console tests of typed sessions share.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ChildRun.h"
#include "support/TestFolder.h"

namespace keyboard {

namespace fs = std::filesystem;

inline constexpr const char* kUtf8 = "C.UTF-8";
inline constexpr const char* kLeft = "\x1b[D";
inline constexpr const char* kUp = "\x1b[A";
inline constexpr const char* kEndOfInput = "\x04";

class Session : public testing::Test {
 protected:
  void SetUp() override {
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "-" + test->name();
    for (char& c : name) {
      if (c == '/') c = '-';
    }
    root_ = FreshTestFolder("vordix-keyboard", name);
    fs::create_directories(root_ / "work");
    fs::create_directories(root_ / "state");
  }
  void TearDown() override { fs::remove_all(root_); }

  ChildSetup Child(std::vector<std::string> arguments = {}) const {
    return ChildSetup{(root_ / "work").string(), (root_ / "state").string(), arguments};
  }
  fs::path Work() const { return root_ / "work"; }
  fs::path HistoryPath() const { return root_ / "state" / "vordix" / "history"; }
  fs::path CommandsPath() const { return root_ / "state" / "vordix" / "commands"; }

  // Waits until the line editor has drawn the prompt (it is reading keys then), then types keys.
  static bool Answer(TerminalRun& run, const std::string& prompt, const std::string& keys) {
    if (!run.WaitFor(prompt)) return false;
    run.Type(keys);
    return true;
  }

  // Shape-1 named name, typed with one pair line after another through "A".
  static bool TypeShape(TerminalRun& run, const std::string& name,
                        const std::vector<std::string>& pairLines, const char* command = "A") {
    return Answer(run, "OPTION: ", std::string(command) + "\r") &&
           Answer(run, "filename: ", name + "\r") && TypePairs(run, pairLines);
  }

  // The enhancement points, typed with one pair line after another through "D".
  static bool TypeEnhancementPoints(TerminalRun& run, const std::vector<std::string>& pairLines) {
    return Answer(run, "OPTION: ", "D\r") && TypePairs(run, pairLines);
  }

  // At the T/K/exit prompt: the keyboard, the count and the pair lines.
  static bool TypePairs(TerminalRun& run, const std::vector<std::string>& pairLines) {
    bool ok = Answer(run, "<T/K/exit>: ", "K\r") &&
              Answer(run, "n= ", std::to_string(pairLines.size()) + "\r");
    for (std::size_t i = 0; ok && i < pairLines.size(); ++i)
      ok = Answer(run, std::to_string(i + 1) + ": ", pairLines[i]);
    return ok;
  }

  // The table "m" shows of shape-1, up to its index prompt (which is left by ">60").
  static std::string Table(TerminalRun& run) {
    if (!Answer(run, "OPTION: ", "m\r") || !run.WaitFor("\r\n")) return "no table";
    const std::size_t start = run.Screen().size() - run.Unread().size();
    if (!run.WaitFor("index of pair to change")) return "no table";
    const std::size_t end = run.Screen().find("index of pair to change", start);
    std::string table = run.Screen().substr(start, end - start);
    run.Type("99\r");
    return table;
  }

  // "Z" where shapes hold changes not stored: the question, answered yes.
  static bool LeaveUnstored(TerminalRun& run) {
    return Answer(run, "OPTION: ", "Z\r") && Answer(run, "end the run all the same? (y/N) ", "y\r");
  }

  fs::path root_;
};

}  // namespace keyboard
