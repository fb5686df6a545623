// The Windows byte streams: errors as the program's codes, real faults met through a stream,
// and bytes passed unchanged both ways.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/win32/ErrorCodes.h"
#include "platform/win32/FileStream.h"
#include "support/TestFolder.h"

namespace {

// Checks the file and pipe streams at two levels. A table feeds raw Windows error numbers to
// IoCodeFromWin32Error together with what was being done, and then real files, the null device and
// pipes are driven through FileStream to see the same codes come out. Opening, creating and
// closing return the code itself, 0 for success, while Read and Write return a byte count or the
// code negated, so 160 shows up as -160.
constexpr IoDirection kOpen = IoDirection::kOpen;
constexpr IoDirection kRead = IoDirection::kRead;
constexpr IoDirection kWrite = IoDirection::kWrite;

struct ErrorCase {
  DWORD err;
  IoDirection direction;
  int code;
};

class WindowsErrorBecomesCode : public testing::TestWithParam<ErrorCase> {};

// The direction is part of the key: ERROR_ACCESS_DENIED is 5 on an open but 160 on a write, and
// ERROR_INVALID_HANDLE is 160 on a write but 161 on a read.
TEST_P(WindowsErrorBecomesCode, ByWhatWasBeingDone) {
  const ErrorCase& c = GetParam();
  EXPECT_EQ(IoCodeFromWin32Error(c.err, c.direction), c.code)
      << "error " << c.err << ", direction " << int(c.direction);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, WindowsErrorBecomesCode,
    testing::Values(
        ErrorCase{ERROR_FILE_NOT_FOUND, kOpen, 2}, ErrorCase{ERROR_PATH_NOT_FOUND, kOpen, 3},
        ErrorCase{ERROR_INVALID_NAME, kOpen, 3}, ErrorCase{ERROR_FILENAME_EXCED_RANGE, kOpen, 3},
        ErrorCase{ERROR_TOO_MANY_OPEN_FILES, kOpen, 4}, ErrorCase{ERROR_ACCESS_DENIED, kOpen, 5},
        ErrorCase{ERROR_SHARING_VIOLATION, kOpen, 5},
        // a full disk, a full quota, a file at its largest size
        ErrorCase{ERROR_DISK_FULL, kWrite, 101}, ErrorCase{ERROR_HANDLE_DISK_FULL, kWrite, 101},
        ErrorCase{1295, kWrite, 101}, ErrorCase{ERROR_FILE_TOO_LARGE, kWrite, 101},
        ErrorCase{ERROR_WRITE_PROTECT, kOpen, 150}, ErrorCase{ERROR_WRITE_PROTECT, kWrite, 150},
        // a device that is not there
        ErrorCase{ERROR_NOT_READY, kOpen, 152}, ErrorCase{ERROR_DEV_NOT_EXIST, kRead, 152},
        // an I/O error: a write fault on write, a read fault on read
        ErrorCase{ERROR_WRITE_FAULT, kWrite, 160}, ErrorCase{ERROR_READ_FAULT, kRead, 161},
        ErrorCase{ERROR_GEN_FAILURE, kOpen, 162},
        // a closed, broken or wrong-way standard handle is a device error
        ErrorCase{ERROR_BROKEN_PIPE, kWrite, 160}, ErrorCase{ERROR_NO_DATA, kWrite, 160},
        ErrorCase{ERROR_INVALID_HANDLE, kWrite, 160}, ErrorCase{ERROR_INVALID_HANDLE, kRead, 161},
        ErrorCase{ERROR_ACCESS_DENIED, kWrite, 160},
        // everything else is a general failure
        ErrorCase{ERROR_NOT_ENOUGH_MEMORY, kRead, 162},
        ErrorCase{ERROR_FILE_NOT_FOUND, kWrite, 162}, ErrorCase{0, kOpen, 162}));

// Real faults met through a stream, in a folder of their own.
class WindowsStreams : public testing::Test {
 protected:
  // The unnamed ofstream is destroyed at the end of its statement, so "plain" is closed before a
  // test opens it or changes its attributes.
  void SetUp() override {
    folder_ = FreshTestFolder("vordix-handles");
    std::filesystem::create_directories(folder_ / "sub");
    std::ofstream(folder_ / "plain") << "x";
  }
  void TearDown() override {
    // Windows refuses to delete a read-only file, and a test here leaves one, so attributes are
    // reset before the folder is removed.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder_)) {
      SetFileAttributesW(entry.path().wstring().c_str(), FILE_ATTRIBUTE_NORMAL);
    }
    std::filesystem::remove_all(folder_);
  }
  std::string Path(const char* name) const { return (folder_ / name).string(); }
  // Reads without FileStream, in binary, so a fault in the stream can't hide itself. A missing
  // file gives an empty string, the same as an empty file.
  std::string Contents(const char* name) const {
    std::ifstream in(folder_ / name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }

  std::filesystem::path folder_;
};

TEST_F(WindowsStreams, OpeningForReading) {
  struct Case {
    const char* name;
    int code;
  };
  // A missing file in an existing folder is 2, a missing folder is 3 with either separator, and a
  // directory is 5. The first element names Case so that the list's type can be deduced.
  for (Case c :
       {Case{"missing", 2}, {"nofolder\\missing", 3}, {"nofolder/missing", 3}, {"sub", 5}}) {
    FileStream stream;
    EXPECT_EQ(stream.OpenForReading(Path(c.name).c_str()), c.code) << c.name;
    EXPECT_FALSE(stream.IsOpen());
  }
  FileStream stream;
  EXPECT_EQ(stream.OpenForReading(""), 2);
}

TEST_F(WindowsStreams, CreatingForWriting) {
  struct Case {
    const char* name;
    int code;
  };
  for (Case c : {Case{"nofolder\\new", 3}, {"nofolder/new", 3}, {"sub", 5}}) {
    FileStream stream;
    EXPECT_EQ(stream.CreateForWriting(Path(c.name).c_str()), c.code) << c.name;
  }
}

// The contents are compared as well as the code, since a create that truncated before failing
// would leave the file empty.
TEST_F(WindowsStreams, AReadOnlyFileIsNotCreatedOver) {
  std::wstring plain = (folder_ / "plain").wstring();
  ASSERT_TRUE(SetFileAttributesW(plain.c_str(), FILE_ATTRIBUTE_READONLY));
  FileStream stream;
  EXPECT_EQ(stream.CreateForWriting(Path("plain").c_str()), 5);
  EXPECT_EQ(Contents("plain"), "x");
  EXPECT_EQ(stream.OpenForReading(Path("plain").c_str()), 0);  // it still reads
}

TEST_F(WindowsStreams, BytesPassUnchangedBothWays) {
  // The literal is split after \x1A because a hex escape takes every hex digit that follows, and
  // the "a" and "f" of "after" would join it.
  const std::string bytes(
      "line\r\nbare\n\x1A"
      "after\r\r\n\xBA\xFF",
      20);
  FileStream out;
  ASSERT_EQ(out.CreateForWriting(Path("bytes").c_str()), 0);
  EXPECT_EQ(out.Write(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                      static_cast<int>(bytes.size())),
            static_cast<int>(bytes.size()));
  EXPECT_EQ(out.Close(), 0);
  EXPECT_EQ(Contents("bytes"), bytes);
  FileStream in;
  ASSERT_EQ(in.OpenForReading(Path("bytes").c_str()), 0);
  std::uint8_t back[64];
  ASSERT_EQ(in.Read(back, sizeof back), static_cast<int>(bytes.size()));  // Ctrl-Z ends nothing
  EXPECT_EQ(std::string(reinterpret_cast<char*>(back), bytes.size()), bytes);
  // At the end of the file a read gives 0, not an error; closing a stream already closed gives
  // 103.
  EXPECT_EQ(in.Read(back, sizeof back), 0);
  EXPECT_EQ(in.Close(), 0);
  EXPECT_EQ(in.Close(), 103);
}

TEST_F(WindowsStreams, TheNullDeviceTakesEverythingAndIsNoConsole) {
  FileStream device;
  ASSERT_EQ(device.CreateForWriting("NUL"), 0);
  EXPECT_FALSE(device.IsConsoleDevice());
  const std::uint8_t bytes[] = {'O', 'K'};
  EXPECT_EQ(device.Write(bytes, 2), 2);
  EXPECT_EQ(device.Close(), 0);
  ASSERT_EQ(device.CreateForWriting("NUL"), 0);  // and reopens
}

// One thread holds both ends, so the order matters: four bytes fit the pipe's buffer and the write
// returns before anyone reads. They outlive the writer's close, so the reader gets 4 first and 0
// only after that.
TEST_F(WindowsStreams, PipesEndAndBreakAsOnLinux) {
  HANDLE readEnd;
  HANDLE writeEnd;
  ASSERT_TRUE(CreatePipe(&readEnd, &writeEnd, nullptr, 0));
  FileStream reader;
  FileStream writer;
  reader.Adopt(readEnd, true);
  writer.Adopt(writeEnd, true);
  std::uint8_t bytes[4] = {'a', 'b', 'c', 'd'};
  EXPECT_EQ(reader.Write(bytes, 4), -160);  // written on the reading end
  EXPECT_EQ(writer.Read(bytes, 4), -161);   // read on the writing end
  EXPECT_EQ(writer.Write(bytes, 4), 4);
  writer.Close();
  EXPECT_EQ(reader.Read(bytes, 4), 4);
  EXPECT_EQ(reader.Read(bytes, 4), 0);  // the writer has gone: the end
  ASSERT_TRUE(CreatePipe(&readEnd, &writeEnd, nullptr, 0));
  reader.Adopt(readEnd, true);
  writer.Adopt(writeEnd, true);
  reader.Close();
  EXPECT_EQ(writer.Write(bytes, 4), -160);  // nobody reads any more
}

// A null handle stands for an output the process doesn't have; the write must report it as a
// failed write.
TEST_F(WindowsStreams, AClosedStandardOutputFailsAsADeviceError) {
  FileStream closed;
  closed.Adopt(nullptr, false);
  const std::uint8_t bytes[] = {'O', 'K'};
  EXPECT_EQ(closed.Write(bytes, 2), -160);
}

}  // namespace
