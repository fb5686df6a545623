#include "platform/posix/FileStream.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>

#include "platform/StopRequest.h"
#include "platform/posix/ConsoleDevice.h"
#include "platform/posix/ErrorCodes.h"

namespace {

// Only an ordinary file or a character device is a file to the program: a folder, a FIFO or a
// socket is access denied (a FIFO would wait in open for a partner that may never come).
bool IsFileOrDevice(mode_t mode) {
  return S_ISREG(mode) || S_ISCHR(mode);
}

// A socket cannot be opened at all: its open fails as a missing device would.
int RefusedOpenCode(int err, IoDirection direction, const char* name) {
  struct stat info;
  if (err == ENXIO && ::stat(name, &info) == 0 && !IsFileOrDevice(info.st_mode)) {
    return io_code::kAccessDenied;
  }
  return IoCodeFromErrno(err, direction, name);
}

// Opened without waiting (O_NONBLOCK), checked, then back to blocking reads and writes for a
// device (an ordinary file never waits). Returns 0 or a code; fd is closed on a refusal.
int CheckOpened(int fd) {
  struct stat info;
  if (::fstat(fd, &info) != 0 || !IsFileOrDevice(info.st_mode)) {
    ::close(fd);
    return io_code::kAccessDenied;
  }
  // Of the status flags only O_NONBLOCK was set, so clearing them all clears it.
  if (S_ISCHR(info.st_mode)) ::fcntl(fd, F_SETFL, 0);
  return 0;
}

}  // namespace

int FileStream::OpenForReading(const char* name) {
  Close();
  int fd = ::open(name, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return RefusedOpenCode(errno, IoDirection::kOpen, name);
  if (int code = CheckOpened(fd); code != 0) return code;
  Adopt(fd, true);
  return 0;
}

// A file without its owner's write bit is a read-only file, for every user: a privileged user
// may write it as far as the system goes, yet the program refuses to create over it.
int FileStream::CreateForWriting(const char* name) {
  Close();
  struct stat info;
  if (::stat(name, &info) == 0) {
    if (!IsFileOrDevice(info.st_mode)) return io_code::kAccessDenied;
    if (S_ISREG(info.st_mode) && (info.st_mode & S_IWUSR) == 0) return io_code::kAccessDenied;
  }
  int fd = ::open(name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK, 0666);
  if (fd < 0) return RefusedOpenCode(errno, IoDirection::kOpen, name);
  if (int code = CheckOpened(fd); code != 0) return code;
  Adopt(fd, true);
  return 0;
}

void FileStream::Adopt(int fd, bool owned) {
  Close();
  fd_ = fd;
  owned_ = owned;
  consoleKnown_ = false;
  stopsAtInterruptKey_ = false;
}

int FileStream::Close() {
  if (fd_ < 0) return io_code::kNotOpen;
  int result = 0;
  if (owned_ && ::close(fd_) != 0 && errno != EINTR) {
    result = IoCodeFromErrno(errno, IoDirection::kWrite);
  }
  fd_ = -1;
  owned_ = false;
  return result;
}

bool FileStream::Interrupted() const {
  return StopRequested();
}

// A handle left in non-blocking mode (by another program on the same terminal) is waited on
// here, so that it reads and writes as a blocking one. Returns 0 or a code.
int FileStream::WaitUntilReady(short events, IoDirection direction) const {
  struct pollfd handle = {fd_, events, 0};
  if (::poll(&handle, 1, -1) < 0 && errno != EINTR) return IoCodeFromErrno(errno, direction);
  return 0;
}

int FileStream::Read(std::uint8_t* bytes, int size) {
  for (;;) {
    if (Interrupted()) return -io_code::kInterrupted;
    ssize_t n = ::read(fd_, bytes, static_cast<std::size_t>(size));
    if (n >= 0) return static_cast<int>(n);
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
      if (int code = WaitUntilReady(POLLIN, IoDirection::kRead); code != 0) return -code;
    } else if (errno != EINTR) {
      return -IoCodeFromErrno(errno, IoDirection::kRead);
    }
  }
}

int FileStream::Write(const std::uint8_t* bytes, int size) {
  int done = 0;
  while (done < size) {
    // A signal stops a write before its first byte, never in its middle: a block goes out whole.
    // At a standard handle a termination signal also stops a write that waits in its middle:
    // the rest stays for the last flush of the end.
    if (done == 0 && Interrupted()) return -io_code::kInterrupted;
    if (done > 0 && stopsAtInterruptKey_ && CaughtTerminationSignal() != 0) return done;
    ssize_t n = ::write(fd_, bytes + done, static_cast<std::size_t>(size - done));
    if (n > 0) {
      done += static_cast<int>(n);
    } else if (n == 0) {
      return done;  // the device takes no more: the caller reports the short write
    } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
      if (int code = WaitUntilReady(POLLOUT, IoDirection::kWrite); code != 0) return -code;
    } else if (errno != EINTR) {
      return -IoCodeFromErrno(errno, IoDirection::kWrite);
    }
  }
  return done;
}

bool FileStream::IsConsoleDevice() const {
  if (fd_ < 0) return false;
  if (!consoleKnown_) {
    console_ = IsConsoleDescriptor(fd_);
    consoleKnown_ = true;
  }
  return console_;
}
