#pragma once
// A folder of a test's own, made anew under the temporary folder and named after the process
// and the test, and the current folder while the test runs: for the tests of relative names.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

class CurrentFolderTest : public testing::Test {
 protected:
  // prefix starts the folder's name.
  explicit CurrentFolderTest(const char* prefix) : prefix_(prefix) {}

  void SetUp() override {
    std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
    for (char& c : test) {
      if (c == '/') c = '-';
    }
    old_ = std::filesystem::current_path();
    dir_ =
        std::filesystem::temp_directory_path() / (prefix_ + std::to_string(getpid()) + "-" + test);
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    std::filesystem::current_path(dir_);
  }
  void TearDown() override {
    std::filesystem::current_path(old_);
    std::filesystem::remove_all(dir_);
  }

  std::filesystem::path old_;  // the current folder before the test
  std::filesystem::path dir_;

 private:
  std::string prefix_;
};
