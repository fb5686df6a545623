/*
 * Lists a folder through the system's search and filters the names itself. FindFirst splits the
 * pattern, keeps both parts in the object and opens a search for everything in the folder;
 * TakeEntry then judges the entry in entry_, and FindNext fetches further ones until one passes.
 * Running out of entries or a stop request closes the search.
 */
#include "platform/win32/DirectorySearch.h"

#include <windows.h>

#include <cstring>

#include "platform/StopRequest.h"
#include "platform/Wildcard.h"
#include "platform/win32/WideName.h"

namespace {

static_assert(sizeof(WIN32_FIND_DATAW) <= 1024);

// The length of the folder part with its last separator: 8 for "C:\docs\*.txt", 2 for "C:*.txt", 0
// for "*.txt".
std::size_t FolderEnd(std::string_view pattern) {
  std::size_t end = pattern.find_last_of("/\\:");
  return end == std::string_view::npos ? 0 : end + 1;
}

// A link (a reparse point) counts as what it points to: opened, it shows whether that is a file.
bool LinkPointsToFile(const wchar_t* path) {
  // No access rights are asked for, as only the attributes are read; the backup flag lets a folder
  // open too, so that its attributes can tell it from a file.
  HANDLE handle = CreateFileW(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION info;
  bool file = GetFileInformationByHandle(handle, &info) != 0 &&
              (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
  CloseHandle(handle);
  return file;
}

}  // namespace

bool DirectorySearch::FindFirst(std::string_view pattern) {
  End();
  std::size_t folderEnd = FolderEnd(pattern);
  std::string_view namePart = pattern.substr(folderEnd);
  // The folder part must leave room in the buffer for the "*" added below.
  if (namePart.empty() || folderEnd + 2 >= kMaxPath || namePart.size() >= kMaxPath) return false;
  std::memcpy(folder_, pattern.data(), folderEnd);
  folderLength_ = static_cast<int>(folderEnd);
  std::memcpy(namePattern_, namePart.data(), namePart.size());
  namePatternLength_ = static_cast<int>(namePart.size());
  // Every name of the folder: the folder part as given, then "*".
  char all[kMaxPath];
  std::memcpy(all, pattern.data(), folderEnd);
  all[folderEnd] = '*';
  wchar_t wide[kMaxWideName];
  if (!ToWideName(std::string_view(all, folderEnd + 1), wide)) return false;
  auto* entry = reinterpret_cast<WIN32_FIND_DATAW*>(entry_);
  HANDLE search = FindFirstFileW(wide, entry);
  // The failure value is never stored in search_, where nullptr alone means no search.
  if (search == INVALID_HANDLE_VALUE) return false;
  search_ = search;
  // The system's first call has already fetched an entry; going straight to FindNext would lose
  // it.
  if (TakeEntry()) return true;
  return FindNext();
}

bool DirectorySearch::FindNext() {
  auto* entry = reinterpret_cast<WIN32_FIND_DATAW*>(entry_);
  // FindNextFileW ends at the end of the folder or at an error alike: the search is then over.
  // So does a signal: the listing's next check stops the run.
  while (search_ != nullptr && !StopRequested() && FindNextFileW(search_, entry)) {
    if (TakeEntry()) return true;
  }
  End();
  return false;
}

bool DirectorySearch::TakeEntry() {
  const auto* entry = reinterpret_cast<const WIN32_FIND_DATAW*>(entry_);
  DWORD attributes = entry->dwFileAttributes;
  if ((attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) != 0) return false;
  char name[kMaxName + 1];
  int length = FromWideName(entry->cFileName, name, sizeof name);
  if (length <= 0 || name[0] == '.') return false;
  std::string_view pattern(namePattern_, static_cast<std::size_t>(namePatternLength_));
  if (!MatchesWildcard(pattern, std::string_view(name, static_cast<std::size_t>(length)))) {
    return false;
  }
  // Links are judged before the folder test, because the attributes here are the link's own, not
  // its target's.
  if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
    char path[kMaxPath];
    if (folderLength_ + length >= kMaxPath) return false;
    std::memcpy(path, folder_, static_cast<std::size_t>(folderLength_));
    std::memcpy(path + folderLength_, name, static_cast<std::size_t>(length));
    wchar_t wide[kMaxWideName];
    if (!ToWideName(std::string_view(path, static_cast<std::size_t>(folderLength_ + length)),
                    wide) ||
        !LinkPointsToFile(wide)) {
      return false;
    }
  } else if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return false;
  }
  // Stored only once every test has passed, so a rejected entry leaves the last name found in
  // place.
  std::memcpy(name_, name, static_cast<std::size_t>(length) + 1);
  nameLength_ = length;
  return true;
}

// Clearing the handle lets this run again harmlessly, from the destructor or a new search, and
// makes a later FindNext return false.
void DirectorySearch::End() {
  if (search_ != nullptr) FindClose(search_);
  search_ = nullptr;
}
