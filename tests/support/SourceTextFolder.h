#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "import/SourceText.h"
#include "support/MemoryConsole.h"

// Opening by name, in a directory of its own holding the files a case may open.
class OpenByName : public testing::Test {
 protected:
  void SetUp() override {
    home_ = std::filesystem::current_path();
    dir_ = std::filesystem::temp_directory_path() / ("vordix-source-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    std::filesystem::current_path(dir_);
  }
  void TearDown() override {
    TestProgram().Reset();
    std::filesystem::current_path(home_);
    std::filesystem::remove_all(dir_);
  }
  static void Give(const std::string& name, const std::string& firstLine) {
    std::ofstream(name, std::ios::binary) << firstLine << "\r\n";
  }
  // Opens with the typed answer and reads the first line of the file opened.
  static RunResult Open(const std::string& answer, const char* extension) {
    return RunWithConsole(answer + "\r\nnext answer\r\n", [extension] {
      OpenSourceText(TestImport(), extension);
      ReadSourceLine(TestImport());
    });
  }

  std::filesystem::path home_, dir_;
};
