/*
 * Finds the folder the running program lies in, written with forward slashes, and tells whether a
 * path is an existing folder.
 */
#include "platform/ProgramLocation.h"

#include <windows.h>

#include <cstring>

#include "platform/win32/WideName.h"

bool FindProgramFolder(char* folder, std::size_t capacity) {
  wchar_t wide[kMaxWideName];
  DWORD length = ::GetModuleFileNameW(nullptr, wide, kMaxWideName);
  // A path cut to fit the buffer is reported with the full capacity as its length, so that counts
  // as failure too.
  if (length == 0 || length >= static_cast<DWORD>(kMaxWideName)) return false;
  int bytes = FromWideName(wide, folder, static_cast<int>(capacity));
  if (bytes < 0) return false;
  for (int i = 0; i < bytes; ++i) {
    if (folder[i] == '\\') folder[i] = '/';
  }
  // Cuts off the file name: C:/tools/app.exe becomes C:/tools.
  char* slash = std::strrchr(folder, '/');
  if (slash == nullptr) return false;
  *slash = '\0';
  return true;
}

bool IsFolder(const char* path) {
  wchar_t wide[kMaxWideName];
  if (!ToWideName(path, wide)) return false;
  DWORD attributes = ::GetFileAttributesW(wide);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}
