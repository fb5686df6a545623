/*
 * Tests the standard handles and puts the null device on a closed one, under the same number.
 */
#include "platform/posix/ClosedHandles.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/posix/ConsoleDevice.h"

namespace {

bool standardErrorKept = false;

void TakeByNullDevice(int fd) {
  int opened = ::open("/dev/null", fd == STDERR_FILENO ? O_WRONLY : O_RDONLY);
  // open takes the lowest free number, which may already be fd; otherwise dup2 puts it there.
  if (opened >= 0 && opened != fd) {
    ::dup2(opened, fd);
    ::close(opened);
  }
}

}  // namespace

bool StandardHandleIsTerminal(int fd) {
  // Cleared first, so that an old EBADF is not taken for this call's.
  errno = 0;
  if (IsConsoleDescriptor(fd)) return true;
  if (errno == EBADF) TakeByNullDevice(fd);
  return false;
}

void KeepStandardErrorNumber() {
  if (standardErrorKept) return;
  standardErrorKept = true;
  if (::fcntl(STDERR_FILENO, F_GETFD) < 0 && errno == EBADF) TakeByNullDevice(STDERR_FILENO);
}
