#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/posix/ErrorCodes.h"
#include "platform/posix/FileStream.h"
#include "support/FullDiskDevice.h"
#include "support/TestFolder.h"

namespace {

constexpr IoDirection kOpen = IoDirection::kOpen;
constexpr IoDirection kRead = IoDirection::kRead;
constexpr IoDirection kWrite = IoDirection::kWrite;

struct ErrnoCase {
  int err;
  IoDirection direction;
  int code;
};

class ErrnoBecomesCode : public testing::TestWithParam<ErrnoCase> {};

TEST_P(ErrnoBecomesCode, ByWhatWasBeingDone) {
  const ErrnoCase& c = GetParam();
  EXPECT_EQ(IoCodeFromErrno(c.err, c.direction), c.code)
      << "errno " << c.err << " (" << std::strerror(c.err) << "), direction " << int(c.direction);
}

INSTANTIATE_TEST_SUITE_P(
    Linux, ErrnoBecomesCode,
    testing::Values(
        ErrnoCase{ENOENT, kOpen, 2}, ErrnoCase{ENOTDIR, kOpen, 3},
        ErrnoCase{ENAMETOOLONG, kOpen, 3}, ErrnoCase{EMFILE, kOpen, 4}, ErrnoCase{ENFILE, kOpen, 4},
        ErrnoCase{EACCES, kOpen, 5}, ErrnoCase{EISDIR, kOpen, 5}, ErrnoCase{EISDIR, kRead, 5},
        // a full disk, a full quota, a file at its largest size
        ErrnoCase{ENOSPC, kWrite, 101}, ErrnoCase{EDQUOT, kWrite, 101},
        ErrnoCase{EFBIG, kWrite, 101},
        // write-protected: a read-only file system, whatever was being done
        ErrnoCase{EROFS, kOpen, 150}, ErrnoCase{EROFS, kWrite, 150},
        // a device that is not there
        ErrnoCase{ENXIO, kOpen, 152}, ErrnoCase{ENODEV, kWrite, 152},
        ErrnoCase{ENOMEDIUM, kRead, 152},
        // an I/O error: a write fault on write, a read fault on read
        ErrnoCase{EIO, kWrite, 160}, ErrnoCase{EIO, kRead, 161}, ErrnoCase{EIO, kOpen, 162},
        // a closed or broken standard output is a device error, never the end by a signal
        ErrnoCase{EPIPE, kWrite, 160}, ErrnoCase{EBADF, kWrite, 160}, ErrnoCase{EBADF, kRead, 161},
        // everything else is a general failure
        ErrnoCase{ENOMEM, kRead, 162}, ErrnoCase{EOVERFLOW, kRead, 162},
        ErrnoCase{EINVAL, kWrite, 162}, ErrnoCase{ENOENT, kWrite, 162}, ErrnoCase{0, kOpen, 162}));

// Real faults met through a stream, in a folder of their own.
class StreamFaults : public testing::Test {
 protected:
  void SetUp() override {
    std::signal(SIGPIPE, SIG_IGN);  // as the program does: a closed pipe is an error, not a signal
    folder_ = FreshTestFolder("vordix-faults");
    std::filesystem::create_directories(folder_ / "sub");
    std::ofstream(folder_ / "plain") << "x";
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::string Path(const char* name) const { return (folder_ / name).string(); }

  std::filesystem::path folder_;
};

TEST_F(StreamFaults, OpeningForReading) {
  struct Case {
    const char* name;
    int code;
  };
  for (Case c : {Case{"missing", 2}, {"nofolder/missing", 3}, {"plain/missing", 3}, {"sub", 5}}) {
    FileStream stream;
    EXPECT_EQ(stream.OpenForReading(Path(c.name).c_str()), c.code) << c.name;
    EXPECT_FALSE(stream.IsOpen());
  }
}

TEST_F(StreamFaults, CreatingForWriting) {
  struct Case {
    const char* name;
    int code;
  };
  for (Case c : {Case{"nofolder/new", 3}, {"plain/new", 3}, {"sub", 5}}) {
    FileStream stream;
    EXPECT_EQ(stream.CreateForWriting(Path(c.name).c_str()), c.code) << c.name;
  }
}

TEST_F(StreamFaults, AFullDiskIsCode101) {
  const FullDiskDevice device = FindFullDiskDevice(folder_);
  if (device.path.empty()) GTEST_SKIP() << device.whyNot;
  FileStream full;
  ASSERT_EQ(full.CreateForWriting(device.path.c_str()), 0);
  const std::uint8_t bytes[] = {'O', 'K'};
  EXPECT_EQ(full.Write(bytes, 2), -101);
}

TEST_F(StreamFaults, AClosedPipeOrAWrongWayHandleIsADeviceError) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  FileStream reader(ends[0], true);
  FileStream writer(ends[1], true);
  std::uint8_t bytes[4] = {'a', 'b', 'c', 'd'};
  EXPECT_EQ(reader.Write(bytes, 4), -160);  // written on the reading end
  EXPECT_EQ(writer.Read(bytes, 4), -161);   // read on the writing end
  reader.Close();
  EXPECT_EQ(writer.Write(bytes, 4), -160);  // nobody reads any more
}

TEST_F(StreamFaults, AHandleLeftNonBlockingWaitsAsABlockingOne) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  ::fcntl(ends[0], F_SETFL, O_NONBLOCK);
  FileStream reader(ends[0], true);
  std::thread typist([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_EQ(::write(ends[1], "Z\r\n", 3), 3);
  });
  std::uint8_t bytes[8];
  EXPECT_EQ(reader.Read(bytes, 8), 3);  // not a failure for want of data
  typist.join();
  ::close(ends[1]);
}

}  // namespace
