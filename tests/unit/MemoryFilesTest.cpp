// The program's file operations on files in memory: stores, restores, listings and source texts
// reach files only through the file system they are given.

#include <gtest/gtest.h>

#include <string>

#include "files/DirectoryListing.h"
#include "files/ShapeFile.h"
#include "import/SourceText.h"
#include "support/MemoryConsole.h"
#include "support/MemoryFileSystem.h"
#include "workspace/Shape.h"

namespace {

class MemoryFiles : public testing::Test {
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

  Shape First() { return ShapeOf(TestWorkspace(), 1); }

  MemoryFileSystem files_;
  FileSystem* saved_ = nullptr;
};

TEST_F(MemoryFiles, AStoreAndARestoreGoThroughTheFileSystem) {
  ShapeWorkspace& w = TestWorkspace();
  w.shape1DataX[1] = Real6{{0x81, 0, 0, 0, 0, 0}};
  w.dataCount = 1;
  w.shape1Name = "one.shp";
  RunResult stored = RunWithConsole("", [&] { StoreShape(TestRt(), TestFiles(), First()); });
  EXPECT_EQ(stored.output, "N= 1  NN= 0");
  ASSERT_TRUE(files_.Has("one.shp"));
  EXPECT_EQ(files_.Bytes("one.shp").size(), 1536u);

  TestProgram().Reset();
  w.shape1Name = "one.shp";
  RunWithConsole("", [&] { RestoreShape(TestRt(), TestFiles(), First()); });
  EXPECT_EQ(w.dataCount, 1);
  EXPECT_EQ(w.shape1DataX[1], (Real6{{0x81, 0, 0, 0, 0, 0}}));
}

TEST_F(MemoryFiles, FaultsComeBackAsTheProgramsCodes) {
  struct Case {
    const char* what;
    long writeFailAfter;
    int closeFailCode;
    bool readOnly;
    std::string finalLine;
  };
  const Case cases[] = {
      {"full after 512 bytes", 512, 0, false, "Runtime error 101 at 0007:0002.\r\n"},
      {"a close that fails", -1, 160, false, "Runtime error 160 at 0007:0003.\r\n"},
      {"a read-only file", -1, 0, true, "Runtime error 005 at 0007:0001.\r\n"},
  };
  for (const Case& c : cases) {
    files_.Put("s.shp", "old", c.readOnly);
    files_.writeFailAfter = c.writeFailAfter;
    files_.closeFailCode = c.closeFailCode;
    TestWorkspace().shape1Name = "s.shp";
    RunResult run = RunWithConsole("", [&] { StoreShape(TestRt(), TestFiles(), First()); });
    EXPECT_EQ(run.output, c.finalLine) << c.what;
  }
}

TEST_F(MemoryFiles, AListingFindsTheMatchingNamesInTheirOrder) {
  for (const char* name : {"B.WRI", "a.wri", "c.svs", "noext"}) files_.Put(name, "");
  RunResult run = RunWithConsole("", [&] { ListDirectory(TestRt(), TestFiles(), "*.wri"); });
  EXPECT_EQ(run.output, "\r\nB.WRI           a.wri           \r\n");
}

TEST_F(MemoryFiles, ASourceTextIsReadFromTheFileSystem) {
  files_.Put("in.xyp", "$$ first\r\nend\r\n");
  RunResult run = RunWithConsole("in\r\n", [&] {
    OpenSourceText(TestImport(), ".xyp");
    ReadSourceLine(TestImport());
  });
  EXPECT_EQ(TestProgram().import.reader.recordTag.View(), "$$ ");
  EXPECT_EQ(TestProgram().import.reader.lineBuffer.View(), "first");
  EXPECT_FALSE(run.ended);
}

}  // namespace
