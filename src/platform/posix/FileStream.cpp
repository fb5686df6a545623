#include "platform/posix/FileStream.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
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
// device (an ordinary file never waits; device says whether it is one). Returns 0 or a code; fd
// is closed on a refusal.
int CheckOpened(int fd, bool& device) {
  struct stat info;
  if (::fstat(fd, &info) != 0 || !IsFileOrDevice(info.st_mode)) {
    ::close(fd);
    return io_code::kAccessDenied;
  }
  device = S_ISCHR(info.st_mode);
  // Of the status flags only O_NONBLOCK was set, so clearing them all clears it.
  if (device) ::fcntl(fd, F_SETFL, 0);
  return 0;
}

}  // namespace

int FileStream::OpenForReading(const char* name) {
  Close();
  int fd = ::open(name, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return RefusedOpenCode(errno, IoDirection::kOpen, name);
  bool device = false;
  if (int code = CheckOpened(fd, device); code != 0) return code;
  Adopt(fd, true);
  readsWait_ = device ? 1 : 0;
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
  bool device = false;
  if (int code = CheckOpened(fd, device); code != 0) return code;
  Adopt(fd, true);
  return 0;
}

void FileStream::Adopt(int fd, bool owned) {
  Close();
  fd_ = fd;
  owned_ = owned;
  consoleKnown_ = false;
  stopsAtInterruptKey_ = false;
  readsWait_ = -1;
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

// Whether a read may wait (anything but an ordinary file: a terminal, a pipe, a device, but not
// a handle open for writing only, whose read fails at once), asked of the system at the first
// read where the open did not tell.
bool FileStream::ReadsMayWait() const {
  if (readsWait_ < 0) {
    struct stat info;
    bool waits = ::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode);
    if (waits) {
      int flags = ::fcntl(fd_, F_GETFL);
      waits = flags >= 0 && (flags & O_ACCMODE) != O_WRONLY;
    }
    readsWait_ = waits ? 1 : 0;
  }
  return readsWait_ != 0;
}

// Until the handle is ready, or a signal that stops the run comes. Such a signal is held back
// while the flags are looked at and let through only inside the wait itself (ppoll), so that one
// that comes between the look and the wait is not lost (the wait would go on until the next
// byte, for ever at a terminal). Also how a handle left in non-blocking mode (by another
// program on the same terminal) reads and writes as a blocking one. Returns 0 or a code.
int FileStream::WaitUntilReady(short events, IoDirection direction) const {
  struct pollfd handle = {fd_, events, 0};
#ifdef __EMSCRIPTEN__
  int waited = ::poll(&handle, 1, -1);  // no signals there
#else
  sigset_t stops;
  sigset_t before;
  sigemptyset(&stops);
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&stops, signal);
  ::sigprocmask(SIG_BLOCK, &stops, &before);
  int waited = Interrupted() ? 0 : ::ppoll(&handle, 1, nullptr, &before);
  const int err = errno;
  ::sigprocmask(SIG_SETMASK, &before, nullptr);
  errno = err;
#endif
  if (waited < 0 && errno != EINTR) return IoCodeFromErrno(errno, direction);
  return 0;
}

// A read that may wait waits first, where a signal cannot be lost, and then reads what is there.
int FileStream::Read(std::uint8_t* bytes, int size) {
  for (;;) {
    if (Interrupted()) return -io_code::kInterrupted;
    if (ReadsMayWait()) {
      if (int code = WaitUntilReady(POLLIN, IoDirection::kRead); code != 0) return -code;
      if (Interrupted()) return -io_code::kInterrupted;
    }
    ssize_t n = ::read(fd_, bytes, static_cast<std::size_t>(size));
    if (n >= 0) return static_cast<int>(n);
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
      readsWait_ = 1;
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
