#pragma once
// A test on the test program with its files in memory: files_ is the program's file system.

#include <gtest/gtest.h>

#include "support/MemoryConsole.h"
#include "support/MemoryFileSystem.h"

class OnFilesInMemory : public testing::Test {
 protected:
  void SetUp() override { TestProgram().files = &files_; }

  MemoryFileSystem files_;
};
