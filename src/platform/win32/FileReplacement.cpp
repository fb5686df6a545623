#include "platform/win32/FileReplacement.h"

#include <windows.h>

#include <cwchar>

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
  HANDLE handle = CreateFileW(target_, GENERIC_WRITE, kShareAll, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle != INVALID_HANDLE_VALUE) {
    stream.Adopt(handle, true);
    kind_ = Kind::kNewFile;
    return 0;
  }
  DWORD err = GetLastError();
  if (err != ERROR_FILE_EXISTS && err != ERROR_ALREADY_EXISTS && err != ERROR_ACCESS_DENIED) {
    return IoCodeFromWin32Error(err, IoDirection::kOpen);
  }
  // The name is taken: by a folder or a read-only file (refused), or by a file to replace.
  DWORD attributes = GetFileAttributesW(target_);
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    return err == ERROR_ACCESS_DENIED ? io_code::kAccessDenied : OpenCode();  // a closed folder
  }
  if ((attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) != 0) {
    return io_code::kAccessDenied;
  }
  // The old file must be one the user may write, as the store will take its name.
  HANDLE old = CreateFileW(target_, GENERIC_WRITE, kShareAll, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
  if (old == INVALID_HANDLE_VALUE) return OpenCode();
  CloseHandle(old);
  return CreateReplacement(stream);
}

int FileReplacement::CreateReplacement(FileStream& stream) {
  // "<folder>\.<name>.vordix-<process>-<try>": hidden, beside the file, and created exclusively.
  std::size_t folder = FolderLength(target_);
  const wchar_t* base = target_ + folder;
  for (int attempt = 0; attempt < kTemporaryTries; ++attempt) {
    wchar_t tail[48];
    std::swprintf(tail, 48, L".vordix-%lx-%d", GetCurrentProcessId(), attempt);
    std::size_t length = folder + 1 + std::wcslen(base) + std::wcslen(tail);
    if (length >= static_cast<std::size_t>(kMaxWideName)) return io_code::kPathNotFound;
    std::wmemcpy(temporary_, target_, folder);
    temporary_[folder] = L'.';
    std::wcscpy(temporary_ + folder + 1, base);
    std::wcscat(temporary_, tail);
    HANDLE handle = CreateFileW(temporary_, GENERIC_WRITE, kShareAll, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_HIDDEN, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
      stream.Adopt(handle, true);
      kind_ = Kind::kReplace;
      return 0;
    }
    if (GetLastError() != ERROR_FILE_EXISTS) return OpenCode();
  }
  return io_code::kAccessDenied;
}

int FileReplacement::Commit(FileStream& stream) {
  const Kind kind = kind_;
  kind_ = Kind::kNone;
  int code = 0;
  // The new file is on the disk before it takes the name: a crash leaves the old or the new.
  if (kind == Kind::kReplace && !FlushFileBuffers(stream.Handle())) {
    code = IoCodeFromLastError(IoDirection::kWrite);
  }
  int closeCode = stream.Close();
  if (code == 0) code = closeCode;
  if (kind == Kind::kReplace) {
    if (code == 0) {
      // The old file's attributes, with the new file's hidden one dropped.
      DWORD attributes = GetFileAttributesW(target_);
      if (attributes != INVALID_FILE_ATTRIBUTES) SetFileAttributesW(temporary_, attributes);
      if (!MoveFileExW(temporary_, target_, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        code = IoCodeFromLastError(IoDirection::kWrite);
      }
    }
    if (code != 0) DeleteFileW(temporary_);
  } else if (kind == Kind::kNewFile && code != 0) {
    DeleteFileW(target_);
  }
  return code;
}

void FileReplacement::Abandon(FileStream& stream) {
  const Kind kind = kind_;
  kind_ = Kind::kNone;
  stream.Close();
  if (kind == Kind::kReplace) DeleteFileW(temporary_);
  if (kind == Kind::kNewFile) DeleteFileW(target_);
}
