#pragma once
// A test on the test program with its files in memory: each test starts from the one reset with
// files_ as the program's file system, and the file system it had comes back afterwards.

#include <gtest/gtest.h>

#include "support/MemoryConsole.h"
#include "support/MemoryFileSystem.h"

class OnFilesInMemory : public testing::Test {
 protected:
  void SetUp() override {
    TestProgram().Reset();
    saved_ = TestProgram().files;
    TestProgram().files = &files_;
  }
  void TearDown() override {
    TestProgram().files = saved_;
    TestProgram().Reset();
  }

  MemoryFileSystem files_;

 private:
  FileSystem* saved_ = nullptr;
};
