// The program's file operations on files in memory: stores, restores, listings and source texts
// reach files only through the file system they are given.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/DirectoryListing.h"
#include "files/ShapeFile.h"
#include "import/SourceText.h"
#include "support/MemoryConsole.h"
#include "support/MemoryFileSystem.h"
#include "support/OnFilesInMemory.h"
#include "workspace/Shape.h"

namespace {

class MemoryFiles : public OnFilesInMemory {
 protected:
  // The Shape comes back by value but works on the workspace's own columns, count and name: a
  // restore through it shows up in w.
  Shape First() { return ShapeOf(TestWorkspace(), 1); }
};

TEST_F(MemoryFiles, AStoreAndARestoreGoThroughTheFileSystem) {
  ShapeWorkspace& w = TestWorkspace();
  w.shape1DataX[1] = Real6{{0x81, 0, 0, 0, 0, 0}};
  w.dataCount = 1;
  w.shape1Name = "one.shp";
  RunResult stored = RunWithConsole("", [&] { StoreShape(TestRt(), TestFiles(), First()); });
  EXPECT_EQ(stored.output, "N= 1  NN= 0");
  ASSERT_TRUE(files_.Has("one.shp"));
  // The size does not follow the count: one pair here and two pairs in a later test both give 1536
  // bytes.
  EXPECT_EQ(files_.Bytes("one.shp").size(), 1536u);

  // Wiping the workspace between store and restore proves that the values checked below come from
  // the file. The name is set again because the restore needs it to find the file.
  TestProgram().Reset();
  w.shape1Name = "one.shp";
  RunWithConsole("", [&] { RestoreShape(TestRt(), TestFiles(), First()); });
  EXPECT_EQ(w.dataCount, 1);
  EXPECT_EQ(w.shape1DataX[1], (Real6{{0x81, 0, 0, 0, 0, 0}}));
}

TEST_F(MemoryFiles, FaultsComeBackAsTheProgramsCodes) {
  struct Case {
    const char* what;
    // Bytes accepted before writes start to fail; -1 means they never do.
    long writeFailAfter;
    int closeFailCode;
    bool readOnly;
    std::string finalLine;
  };
  // The last digit of the site tells which step failed: 1 for the refused open, 2 for a write, 3
  // for the close.
  const Case cases[] = {
      {"full after 512 bytes", 512, 0, false, "Runtime error 101 at 0007:0002.\r\n"},
      {"a close that fails", -1, 160, false, "Runtime error 160 at 0007:0003.\r\n"},
      {"a read-only file", -1, 0, true, "Runtime error 005 at 0007:0001.\r\n"},
      // The refusal comes before any byte is written, full disk or not.
      {"a read-only file on a full disk", 0, 0, true, "Runtime error 005 at 0007:0001.\r\n"},
  };
  for (const Case& c : cases) {
    files_.Put("s.shp", "old", c.readOnly);
    files_.writeFailAfter = c.writeFailAfter;
    files_.closeFailCode = c.closeFailCode;
    TestWorkspace().shape1Name = "s.shp";
    RunResult run = RunWithConsole("", [&] { StoreShape(TestRt(), TestFiles(), First()); });
    // The whole output is compared, so a failed store must not print its "N=" line either.
    EXPECT_EQ(run.output, c.finalLine) << c.what;
  }
}

// A store that fails leaves the name as it was: the old file byte for byte, or no file for a new
// name, and nothing else beside it.
TEST_F(MemoryFiles, AFailedStoreLeavesTheOldFileOrNoFileAndNothingElse) {
  struct Case {
    const char* what;
    long writeFailAfter;
    int writeFailCode;
    int closeFailCode;
    const char* finalLine;
  };
  // The limits step through the 1536-byte file: nothing, one or two blocks of 512, and 1535, where
  // only the last byte is missing. Even that must not leave a partial file behind.
  const Case cases[] = {
      {"full at once", 0, 101, 0, "Runtime error 101 at 0007:0002.\r\n"},
      {"full after 512 bytes", 512, 101, 0, "Runtime error 101 at 0007:0002.\r\n"},
      {"full after 1024 bytes", 1024, 101, 0, "Runtime error 101 at 0007:0002.\r\n"},
      {"full one byte short", 1535, 101, 0, "Runtime error 101 at 0007:0002.\r\n"},
      {"a write fault", 0, 160, 0, "Runtime error 160 at 0007:0002.\r\n"},
      {"a close that fails", -1, 101, 160, "Runtime error 160 at 0007:0003.\r\n"},
  };
  // As long as a real stored shape, so a replacement would not show in the size; the bytes
  // themselves are compared.
  const std::string old(1536, 'o');
  for (bool existing : {true, false}) {
    for (const Case& c : cases) {
      // A fresh file system for each case keeps leftovers of one failure from reaching the next.
      // It lives only for this pass of the loop, so the program's pointer must go back to files_
      // before the pass ends.
      MemoryFileSystem files;
      TestProgram().files = &files;
      // A bystander: the full list of names would reveal both its loss and any temporary file left
      // behind.
      files.Put("keep.txt", "other");
      if (existing) files.Put("s.shp", old);
      files.writeFailAfter = c.writeFailAfter;
      files.writeFailCode = c.writeFailCode;
      files.closeFailCode = c.closeFailCode;
      TestWorkspace().shape1Name = "s.shp";
      TestWorkspace().dataCount = 1;
      RunResult run = RunWithConsole("", [&] { StoreShape(TestRt(), TestFiles(), First()); });
      const std::string what = std::string(c.what) + (existing ? ", over a file" : ", new name");
      EXPECT_EQ(run.output, c.finalLine) << what;
      if (existing) {
        // EXPECT rather than ASSERT matters in this loop, since an early return would skip the
        // line that restores the pointer.
        EXPECT_EQ(files.Names(), (std::vector<std::string>{"keep.txt", "s.shp"})) << what;
        EXPECT_EQ(files.Bytes("s.shp"), old) << what;
      } else {
        EXPECT_EQ(files.Names(), (std::vector<std::string>{"keep.txt"})) << what;
      }
      TestProgram().files = &files_;
    }
  }
}

TEST_F(MemoryFiles, AStoreOverAFileReplacesItWholeAndLeavesNothingElse) {
  files_.Put("s.shp", "old");
  TestWorkspace().shape1Name = "s.shp";
  TestWorkspace().dataCount = 2;
  RunResult run = RunWithConsole("", [&] { StoreShape(TestRt(), TestFiles(), First()); });
  EXPECT_EQ(run.output, "N= 2  NN= 0");
  EXPECT_EQ(files_.Names(), (std::vector<std::string>{"s.shp"}));
  // The old content had 3 bytes, so the full size shows that it was replaced.
  EXPECT_EQ(files_.Bytes("s.shp").size(), 1536u);
}

TEST_F(MemoryFiles, AListingFindsTheMatchingNamesInTheirOrder) {
  for (const char* name : {"B.WRI", "a.wri", "c.svs", "noext"}) files_.Put(name, "");
  RunResult run = RunWithConsole("", [&] { ListDirectory(TestRt(), TestFiles(), "*.wri"); });
  // Matching ignores case, as B.WRI fits *.wri, yet names print as stored. Each is padded to 16
  // characters, and a line break comes before the first.
  EXPECT_EQ(run.output, "\r\nB.WRI           a.wri           \r\n");
}

TEST_F(MemoryFiles, ASourceTextIsReadFromTheFileSystem) {
  files_.Put("in.xyp", "$$ first\r\nend\r\n");
  // The typed name has no extension; the .xyp passed to OpenSourceText completes it to in.xyp.
  RunResult run = RunWithConsole("in\r\n", [&] {
    OpenSourceText(TestImport(), ".xyp");
    ReadSourceLine(TestImport());
  });
  // The line "$$ first" is split after three characters: the tag keeps its trailing space and the
  // buffer gets the rest, without the line end.
  EXPECT_EQ(TestProgram().import.reader.recordTag.View(), "$$ ");
  EXPECT_EQ(TestProgram().import.reader.lineBuffer.View(), "first");
  EXPECT_FALSE(run.ended);
}

}  // namespace
