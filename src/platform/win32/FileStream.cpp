#include "platform/win32/FileStream.h"

#include <windows.h>

#include "platform/StopRequest.h"
#include "platform/win32/ErrorCodes.h"
#include "platform/win32/InterruptKey.h"
#include "platform/win32/WideName.h"

namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// A file with the read-only attribute is a read-only file: the program refuses to create over
// it, as it refuses a file without its owner's write bit on Linux.
bool IsReadOnlyFile(const wchar_t* name) {
  DWORD attributes = GetFileAttributesW(name);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
         (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

// The wide form of name, or the code its open fails with: an empty name is a missing file and
// a name too long is a missing path, as on Linux.
int WideNameOf(const char* name, wchar_t (&wide)[kMaxWideName]) {
  std::string_view text(name);
  if (text.empty()) return io_code::kFileNotFound;
  if (!ToWideName(text, wide)) return io_code::kPathNotFound;
  return 0;
}

}  // namespace

int FileStream::OpenForReading(const char* name) {
  Close();
  wchar_t wide[kMaxWideName];
  if (int code = WideNameOf(name, wide); code != 0) return code;
  HANDLE handle = CreateFileW(wide, GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return IoCodeFromLastError(IoDirection::kOpen);
  DWORD type = GetFileType(handle);
  if (type != FILE_TYPE_DISK && type != FILE_TYPE_CHAR) {  // a pipe would make the read wait
    CloseHandle(handle);
    return io_code::kAccessDenied;
  }
  Adopt(handle, true);
  return 0;
}

int FileStream::CreateForWriting(const char* name) {
  Close();
  wchar_t wide[kMaxWideName];
  if (int code = WideNameOf(name, wide); code != 0) return code;
  if (IsReadOnlyFile(wide)) return io_code::kAccessDenied;
  HANDLE handle = CreateFileW(wide, GENERIC_WRITE, kShareAll, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return IoCodeFromLastError(IoDirection::kOpen);
  DWORD type = GetFileType(handle);
  if (type != FILE_TYPE_DISK && type != FILE_TYPE_CHAR) {
    CloseHandle(handle);
    return io_code::kAccessDenied;
  }
  Adopt(handle, true);
  return 0;
}

void FileStream::Adopt(void* handle, bool owned) {
  Close();
  if (handle == INVALID_HANDLE_VALUE) handle = nullptr;
  handle_ = handle;
  owned_ = owned;
  DWORD mode = 0;
  console_ = handle != nullptr && GetConsoleMode(handle, &mode) != 0;
  stopsAtInterruptKey_ = false;
}

int FileStream::Close() {
  if (handle_ == nullptr) return io_code::kNotOpen;
  int result = 0;
  if (owned_ && !CloseHandle(handle_)) result = IoCodeFromLastError(IoDirection::kWrite);
  handle_ = nullptr;
  owned_ = false;
  return result;
}

bool FileStream::Interrupted() const {
  return StopRequested();
}

bool FileStream::CutShortByKey() const {
  return GetLastError() == ERROR_OPERATION_ABORTED && stopsAtInterruptKey_ &&
         (CaughtTerminationSignal() != 0 || InterruptKeyPressedAfterWait());
}

int FileStream::Read(std::uint8_t* bytes, int size) {
  if (Interrupted()) return -io_code::kInterrupted;
  DWORD got = 0;
  if (ReadFile(handle_, bytes, static_cast<DWORD>(size), &got, nullptr)) {
    return static_cast<int>(got);
  }
  if (CutShortByKey()) return -io_code::kInterrupted;
  // A pipe whose writer has gone has ended, as an ended pipe does on Linux.
  if (GetLastError() == ERROR_BROKEN_PIPE) return 0;
  return -IoCodeFromLastError(IoDirection::kRead);
}

int FileStream::Write(const std::uint8_t* bytes, int size) {
  int done = 0;
  while (done < size) {
    // A signal stops a write before its first byte, never in its middle: a block goes out whole.
    // At a standard handle a termination also stops a write in its middle: the rest stays for
    // the last flush.
    if (done == 0 && Interrupted()) return -io_code::kInterrupted;
    if (done > 0 && stopsAtInterruptKey_ && CaughtTerminationSignal() != 0) return done;
    DWORD sent = 0;
    if (!WriteFile(handle_, bytes + done, static_cast<DWORD>(size - done), &sent, nullptr)) {
      if (CutShortByKey()) return done > 0 ? done : -io_code::kInterrupted;
      return -IoCodeFromLastError(IoDirection::kWrite);
    }
    if (sent == 0) return done;  // the device takes no more: the caller reports the short write
    done += static_cast<int>(sent);
  }
  return done;
}
