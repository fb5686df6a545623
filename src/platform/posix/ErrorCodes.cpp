#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "platform/IoErrorCodes.h"

namespace {

using namespace io_code;

struct ErrnoRow {
  int err;
  IoCodesByDirection codes;
};

// The one table of errno -> code, by what was being done. Every errno not listed is a general
// failure (162).
// clang-format off
constexpr ErrnoRow kErrnoTable[] = {
    //  errno           open              read              write
    // A missing file; in a folder that does not exist, a missing path (ParentFolderMissing).
    {ENOENT,       {kFileNotFound,    kGeneralFailure,  kGeneralFailure}},
    {ENOTDIR,      {kPathNotFound,    kPathNotFound,    kPathNotFound}},
    {ENAMETOOLONG, {kPathNotFound,    kPathNotFound,    kPathNotFound}},
    {ELOOP,        {kPathNotFound,    kPathNotFound,    kPathNotFound}},
    {EMFILE,       {kTooManyFiles,    kTooManyFiles,    kTooManyFiles}},
    {ENFILE,       {kTooManyFiles,    kTooManyFiles,    kTooManyFiles}},
    {EACCES,       {kAccessDenied,    kAccessDenied,    kAccessDenied}},
    {EPERM,        {kAccessDenied,    kAccessDenied,    kAccessDenied}},
    {EISDIR,       {kAccessDenied,    kAccessDenied,    kAccessDenied}},
    {ETXTBSY,      {kAccessDenied,    kAccessDenied,    kAccessDenied}},
    // A full disk, a full quota and a file grown beyond the largest size all leave no room.
    {ENOSPC,       {kDiskFull,        kDiskFull,        kDiskFull}},
    {EDQUOT,       {kDiskFull,        kDiskFull,        kDiskFull}},
    {EFBIG,        {kDiskFull,        kDiskFull,        kDiskFull}},
    {EROFS,        {kWriteProtected,  kWriteProtected,  kWriteProtected}},
    // A device or medium that is not there.
    {ENXIO,        {kDriveNotReady,   kDriveNotReady,   kDriveNotReady}},
    {ENODEV,       {kDriveNotReady,   kDriveNotReady,   kDriveNotReady}},
    {ENOMEDIUM,    {kDriveNotReady,   kDriveNotReady,   kDriveNotReady}},
    {EIO,          {kGeneralFailure,  kReadFault,       kWriteFault}},
    // A standard handle that is closed, or a pipe whose reader has gone.
    {EBADF,        {kGeneralFailure,  kReadFault,       kWriteFault}},
    {EPIPE,        {kGeneralFailure,  kReadFault,       kWriteFault}},
};
// clang-format on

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
  if (err == ENOENT && direction == IoDirection::kOpen && ParentFolderMissing(name)) {
    return kPathNotFound;
  }
  for (const ErrnoRow& row : kErrnoTable) {
    if (row.err == err) return IoCodeFor(row.codes, direction);
  }
  return kGeneralFailure;
}
