#include "platform/win32/ErrorCodes.h"

#include <windows.h>

namespace {

using namespace io_code;

constexpr DWORD kDiskQuotaExceeded = 1295;  // ERROR_DISK_QUOTA_EXCEEDED, not in every header

struct ErrorRow {
  DWORD err;
  IoCodesByDirection codes;
};

// The one table of Windows error -> code, by what was being done. Every error not listed is a
// general failure (162).
// clang-format off
constexpr ErrorRow kErrorTable[] = {
    //  error                         open              read              write
    {ERROR_FILE_NOT_FOUND,       {kFileNotFound,    kGeneralFailure,  kGeneralFailure}},
    {ERROR_PATH_NOT_FOUND,       {kPathNotFound,    kPathNotFound,    kPathNotFound}},
    {ERROR_INVALID_NAME,         {kPathNotFound,    kPathNotFound,    kPathNotFound}},
    {ERROR_BAD_PATHNAME,         {kPathNotFound,    kPathNotFound,    kPathNotFound}},
    {ERROR_FILENAME_EXCED_RANGE, {kPathNotFound,    kPathNotFound,    kPathNotFound}},
    {ERROR_DIRECTORY,            {kPathNotFound,    kPathNotFound,    kPathNotFound}},
    {ERROR_INVALID_DRIVE,        {kPathNotFound,    kPathNotFound,    kPathNotFound}},
    {ERROR_TOO_MANY_OPEN_FILES,  {kTooManyFiles,    kTooManyFiles,    kTooManyFiles}},
    // Refused at the open; on a read or write, a handle opened the other way round (a standard
    // handle), as a wrong-way descriptor is on Linux.
    {ERROR_ACCESS_DENIED,        {kAccessDenied,    kReadFault,       kWriteFault}},
    {ERROR_SHARING_VIOLATION,    {kAccessDenied,    kAccessDenied,    kAccessDenied}},
    {ERROR_LOCK_VIOLATION,       {kAccessDenied,    kAccessDenied,    kAccessDenied}},
    {ERROR_PRIVILEGE_NOT_HELD,   {kAccessDenied,    kAccessDenied,    kAccessDenied}},
    // A full disk, a full quota and a file grown beyond the largest size all leave no room.
    {ERROR_DISK_FULL,            {kDiskFull,        kDiskFull,        kDiskFull}},
    {ERROR_HANDLE_DISK_FULL,     {kDiskFull,        kDiskFull,        kDiskFull}},
    {kDiskQuotaExceeded,         {kDiskFull,        kDiskFull,        kDiskFull}},
    {ERROR_FILE_TOO_LARGE,       {kDiskFull,        kDiskFull,        kDiskFull}},
    {ERROR_WRITE_PROTECT,        {kWriteProtected,  kWriteProtected,  kWriteProtected}},
    // A device or medium that is not there.
    {ERROR_NOT_READY,            {kDriveNotReady,   kDriveNotReady,   kDriveNotReady}},
    {ERROR_BAD_UNIT,             {kDriveNotReady,   kDriveNotReady,   kDriveNotReady}},
    {ERROR_DEV_NOT_EXIST,        {kDriveNotReady,   kDriveNotReady,   kDriveNotReady}},
    {ERROR_CRC,                  {kGeneralFailure,  kReadFault,       kWriteFault}},
    {ERROR_READ_FAULT,           {kGeneralFailure,  kReadFault,       kWriteFault}},
    {ERROR_WRITE_FAULT,          {kGeneralFailure,  kReadFault,       kWriteFault}},
    {ERROR_GEN_FAILURE,          {kGeneralFailure,  kReadFault,       kWriteFault}},
    {ERROR_IO_DEVICE,            {kGeneralFailure,  kReadFault,       kWriteFault}},
    // A standard handle that is closed, or a pipe whose reader has gone.
    {ERROR_INVALID_HANDLE,       {kGeneralFailure,  kReadFault,       kWriteFault}},
    {ERROR_BROKEN_PIPE,          {kGeneralFailure,  kReadFault,       kWriteFault}},
    {ERROR_NO_DATA,              {kGeneralFailure,  kReadFault,       kWriteFault}},
};
// clang-format on

}  // namespace

std::uint16_t IoCodeFromWin32Error(unsigned long err, IoDirection direction) {
  for (const ErrorRow& row : kErrorTable) {
    if (row.err == err) return IoCodeFor(row.codes, direction);
  }
  return kGeneralFailure;
}

std::uint16_t IoCodeFromLastError(IoDirection direction) {
  return IoCodeFromWin32Error(GetLastError(), direction);
}
