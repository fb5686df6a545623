#include "platform/IoErrorCodes.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace {

struct ErrnoCode {
  int err;
  std::uint16_t code;
};

// The one table of errno -> code. Read and write faults depend on the direction; see below.
constexpr ErrnoCode kTable[] = {
    {ENOENT, io_code::kFileNotFound},   {ENOTDIR, io_code::kPathNotFound},
    {ENAMETOOLONG, io_code::kPathNotFound}, {ELOOP, io_code::kPathNotFound},
    {EMFILE, io_code::kTooManyFiles},   {ENFILE, io_code::kTooManyFiles},
    {EACCES, io_code::kAccessDenied},   {EPERM, io_code::kAccessDenied},
    {EISDIR, io_code::kAccessDenied},   {ETXTBSY, io_code::kAccessDenied},
    {ENOSPC, io_code::kDiskFull},       {EDQUOT, io_code::kDiskFull},
    {EFBIG, io_code::kDiskFull},        {EROFS, io_code::kWriteProtected},
    {ENXIO, io_code::kDriveNotReady},   {ENODEV, io_code::kDriveNotReady},
    {ENOMEDIUM, io_code::kDriveNotReady}, {EPIPE, io_code::kWriteFault},
    {EBADF, io_code::kGeneralFailure},
};

// A missing file in a folder that does not exist is a missing path, not a missing file.
bool ParentFolderMissing(const char* name) {
  if (name == nullptr) return false;
  const char* slash = std::strrchr(name, '/');
  if (slash == nullptr || slash == name) return false;
  char folder[4096];
  std::size_t n = static_cast<std::size_t>(slash - name);
  if (n >= sizeof folder) return false;
  std::memcpy(folder, name, n);
  folder[n] = '\0';
  struct stat info;
  return stat(folder, &info) != 0 || !S_ISDIR(info.st_mode);
}

}  // namespace

std::uint16_t IoCodeFromErrno(int err, IoDirection direction, const char* name) {
  if (err == ENOENT && ParentFolderMissing(name)) return io_code::kPathNotFound;
  if (err == EIO) return direction == IoDirection::kRead ? io_code::kReadFault : io_code::kWriteFault;
  for (const ErrnoCode& row : kTable) {
    if (row.err == err) return row.code;
  }
  return io_code::kGeneralFailure;
}
