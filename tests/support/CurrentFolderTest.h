#pragma once
// A folder of a test's own, made anew under the temporary folder and named after the process
// and the test, and the current folder while the test runs: for the tests of relative names.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/TestFolder.h"

class CurrentFolderTest : public testing::Test {
 protected:
  // prefix starts the folder's name.
  explicit CurrentFolderTest(const char* prefix) : prefix_(prefix) {}

  void SetUp() override {
    old_ = std::filesystem::current_path();
    dir_ = FreshTestFolder(prefix_);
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
