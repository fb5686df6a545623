#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "import/SourceText.h"
#include "support/CurrentFolderTest.h"
#include "support/MemoryConsole.h"

// Opening by name, in a directory of its own holding the files a case may open.
class OpenByName : public CurrentFolderTest {
 protected:
  OpenByName() : CurrentFolderTest("vordix-source") {}
  void TearDown() override {
    TestProgram().Reset();
    CurrentFolderTest::TearDown();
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
};
