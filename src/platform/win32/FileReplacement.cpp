#include "platform/win32/FileReplacement.h"

#include <windows.h>

#include <cwchar>

#include "platform/FileSystem.h"
#include "platform/IoErrorCodes.h"
#include "platform/win32/ErrorCodes.h"

namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
constexpr int kTemporaryTries = 100;

int OpenCode() {
  return IoCodeFromLastError(IoDirection::kOpen);
}

// A character device (NUL, CON, a serial port) opens as one; a file or a missing name does not.
bool IsCharacterDevice(const wchar_t* name) {
  HANDLE handle = CreateFileW(name, 0, kShareAll, nullptr, OPEN_EXISTING, 0, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  bool device = GetFileType(handle) == FILE_TYPE_CHAR;
  CloseHandle(handle);
  return device;
}

// The folder part of path, with its last separator (0 for a name in the working folder).
std::size_t FolderLength(const wchar_t* path) {
  std::size_t folder = 0;
  for (std::size_t i = 0; path[i] != L'\0'; ++i) {
    if (path[i] == L'\\' || path[i] == L'/' || path[i] == L':') folder = i + 1;
  }
  return folder;
}

}  // namespace

int FileReplacement::Check(const char* name) {
  std::string_view text(name);
  if (text.empty()) return io_code::kFileNotFound;
  wchar_t target[kMaxWideName];
  if (!ToWideName(text, target)) return io_code::kPathNotFound;
  if (IsCharacterDevice(target)) return kStoreToDevice;
  DWORD attributes = GetFileAttributesW(target);
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    DWORD err = GetLastError();
    return err == ERROR_FILE_NOT_FOUND ? 0 : IoCodeFromWin32Error(err, IoDirection::kOpen);
  }
  if ((attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) != 0) {
    return io_code::kAccessDenied;
  }
  // Opened for writing and closed again at once: the file keeps every byte.
  HANDLE old = CreateFileW(target, GENERIC_WRITE, kShareAll, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
  if (old == INVALID_HANDLE_VALUE) return OpenCode();
  CloseHandle(old);
  return 0;
}

int FileReplacement::Begin(const char* name, FileStream& stream) {
  kind_ = Kind::kNone;
  std::string_view text(name);
  if (text.empty()) return io_code::kFileNotFound;
  if (!ToWideName(text, target_)) return io_code::kPathNotFound;
  if (IsCharacterDevice(target_)) {
    if (int code = stream.CreateForWriting(name); code != 0) return code;
    kind_ = Kind::kDevice;
    return 0;
  }
  DWORD attributes = GetFileAttributesW(target_);
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    DWORD err = GetLastError();
    if (err != ERROR_FILE_NOT_FOUND) return IoCodeFromWin32Error(err, IoDirection::kOpen);
    if (int code = CreateTemporary(stream, FILE_ATTRIBUTE_NORMAL); code != 0) return code;
    kind_ = Kind::kNewFile;
    return 0;
  }
  // The name is taken: by a folder or a read-only file (refused), or by a file to replace.
  if ((attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) != 0) {
    return io_code::kAccessDenied;
  }
  // The old file must be one the user may write, as the store will take its name.
  HANDLE old = CreateFileW(target_, GENERIC_WRITE, kShareAll, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
  if (old == INVALID_HANDLE_VALUE) return OpenCode();
  CloseHandle(old);
  if (int code = CreateTemporary(stream, FILE_ATTRIBUTE_HIDDEN); code != 0) return code;
  kind_ = Kind::kReplace;
  return 0;
}

int FileReplacement::CreateTemporary(FileStream& stream, unsigned long attributes) {
  // "<folder>\.vordix-<process>-<try>": beside the name, as short for the longest name as for
  // any other, and created exclusively.
  std::size_t folder = FolderLength(target_);
  for (int attempt = 0; attempt < kTemporaryTries; ++attempt) {
    wchar_t tail[48];
    std::swprintf(tail, 48, L".vordix-%lx-%d", GetCurrentProcessId(), attempt);
    if (folder + std::wcslen(tail) >= static_cast<std::size_t>(kMaxWideName)) {
      return io_code::kPathNotFound;
    }
    std::wmemcpy(temporary_, target_, folder);
    std::wcscpy(temporary_ + folder, tail);
    HANDLE handle =
        CreateFileW(temporary_, GENERIC_WRITE, kShareAll, nullptr, CREATE_NEW, attributes, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
      stream.Adopt(handle, true);
      return 0;
    }
    if (GetLastError() != ERROR_FILE_EXISTS) return OpenCode();
  }
  return io_code::kAccessDenied;
}

// The closed new file over the old one, with the old file's attributes (the hidden one
// dropped). Returns 0 or a code.
int FileReplacement::MoveOverOldFile() {
  DWORD attributes = GetFileAttributesW(target_);
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    if ((attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) != 0) {
      return io_code::kAccessDenied;
    }
    SetFileAttributesW(temporary_, attributes);
  }
  if (!MoveFileExW(temporary_, target_, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return IoCodeFromLastError(IoDirection::kWrite);
  }
  return 0;
}

int FileReplacement::Commit(FileStream& stream) {
  const Kind kind = kind_;
  kind_ = Kind::kNone;
  if (kind == Kind::kDevice) return stream.Close();
  int code = 0;
  // The new file is on the disk before it takes the place of an old one: a crash leaves the old
  // or the new. A new name is not flushed first, so that a store to it stays fast.
  if (kind == Kind::kReplace && !FlushFileBuffers(stream.Handle())) {
    code = IoCodeFromLastError(IoDirection::kWrite);
  }
  int closeCode = stream.Close();
  if (code == 0) code = closeCode;
  if (code == 0 && kind == Kind::kNewFile && !MoveFileExW(temporary_, target_, 0)) {
    DWORD err = GetLastError();
    // Another process stored to the name meanwhile: that file is replaced as an old one.
    code = err == ERROR_ALREADY_EXISTS || err == ERROR_FILE_EXISTS
               ? MoveOverOldFile()
               : IoCodeFromWin32Error(err, IoDirection::kWrite);
  } else if (code == 0 && kind == Kind::kReplace) {
    code = MoveOverOldFile();
  }
  if (code != 0) DeleteFileW(temporary_);
  return code;
}

// Only the new file is deleted: the name itself is never touched.
void FileReplacement::Abandon(FileStream& stream) {
  const Kind kind = kind_;
  kind_ = Kind::kNone;
  stream.Close();
  if (kind == Kind::kReplace || kind == Kind::kNewFile) DeleteFileW(temporary_);
}
