// The tool's files through the program's file system, here one in memory with faults: a write
// that fails or is refused leaves the old file whole and nothing beside it, with the reason the
// program gives; reads take the standard input and stop at their limit.

#include <gtest/gtest.h>

#include <sstream>

#include "shapetool/WholeFiles.h"
#include "support/MemoryFileSystem.h"

namespace {

// The test framework builds a new fixture for each test, so files and the unread input never carry
// over.
class WholeFilesTest : public testing::Test {
 protected:
  MemoryFileSystem files_;
  std::istringstream in_{"from the standard input"};
  std::string error_;
};

TEST_F(WholeFilesTest, AWriteGivesTheNameTheWholeNewFileAndNothingElse) {
  EXPECT_EQ(WriteWholeFile(files_, "new.svg", "<svg/>", error_), kWritten) << error_;
  files_.Put("old.shp", "old bytes, longer than the new");
  EXPECT_EQ(WriteWholeFile(files_, "old.shp", "new", error_), kWritten) << error_;
  EXPECT_EQ(files_.Bytes("new.svg"), "<svg/>");
  EXPECT_EQ(files_.Bytes("old.shp"), "new");
  // The list of names is compared whole, so a temporary file left behind would fail the test.
  EXPECT_EQ(files_.Names(), (std::vector<std::string>{"new.svg", "old.shp"}));
}

// One fault to set in the file system, and the reason expected for it.
struct FailedWrite {
  const char* what;
  // How far writing gets before it fails; -1 in the cases where the fault lies elsewhere.
  long writeFailAfter;
  int writeFailCode;
  int closeFailCode;
  bool readOnly;
  const char* reason;
};

TEST_F(WholeFilesTest, AFailedWriteLeavesTheOldFileWholeAndSaysWhy) {
  const std::string bytes(100000, 'n');  // more than one chunk
  const FailedWrite cases[] = {
      {"a full disk in the first chunk", 10, 101, 0, false, "the disk is full"},
      {"a full disk in a later chunk", 70000, 101, 0, false, "the disk is full"},
      {"a device error", 0, 160, 0, false, "the device failed"},
      {"a failing close", -1, 101, 101, false, "the disk is full"},
      {"a read-only file", -1, 101, 0, true, "access denied"},
  };
  for (const FailedWrite& c : cases) {
    for (bool existing : {true, false}) {
      MemoryFileSystem files;
      // A read-only file has to exist, so that case has the old file in both rounds. It is put
      // there before the faults are set, so that they meet only the write under test.
      if (existing || c.readOnly) files.Put("out.shp", "old", c.readOnly);
      files.writeFailAfter = c.writeFailAfter;
      files.writeFailCode = c.writeFailCode;
      files.closeFailCode = c.closeFailCode;
      std::string error;
      EXPECT_EQ(WriteWholeFile(files, "out.shp", bytes, error), kNotWritten) << c.what;
      EXPECT_EQ(error, c.reason) << c.what;
      if (existing || c.readOnly) {
        EXPECT_EQ(files.Names(), std::vector<std::string>{"out.shp"}) << c.what;
        EXPECT_EQ(files.Bytes("out.shp"), "old") << c.what;
      } else {
        // With no old file, a failed write must not leave the name behind, not even with part of
        // the bytes.
        EXPECT_TRUE(files.Names().empty()) << c.what;
      }
    }
  }
}

TEST_F(WholeFilesTest, ReadsAFileOrTheStandardInputUpToTheLimit) {
  files_.Put("in.csv", "kind,index,x,y\n");
  std::string bytes;
  ASSERT_TRUE(ReadWholeFile({files_, in_}, "in.csv", 100, bytes, error_)) << error_;
  EXPECT_EQ(bytes, "kind,index,x,y\n");
  // The name "-" stands for the standard input. This read takes the stream to its end, so a second
  // one in this test would find nothing.
  ASSERT_TRUE(ReadWholeFile({files_, in_}, "-", 100, bytes, error_)) << error_;
  EXPECT_EQ(bytes, "from the standard input");
  // The file has 15 bytes, over the limit of 10; the reason names the limit, not the file's size.
  EXPECT_FALSE(ReadWholeFile({files_, in_}, "in.csv", 10, bytes, error_));
  EXPECT_EQ(error_, "longer than 10 bytes");
  EXPECT_FALSE(ReadWholeFile({files_, in_}, "missing.csv", 100, bytes, error_));
  EXPECT_EQ(error_, "no such file");
}

}  // namespace
