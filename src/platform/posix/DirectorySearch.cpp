#include "platform/posix/DirectorySearch.h"

#include <sys/stat.h>

#include <cstring>

#include "platform/StopRequest.h"

namespace {

std::size_t FolderEnd(std::string_view pattern) {
  std::size_t slash = pattern.find_last_of("/\\");
  return slash == std::string_view::npos ? 0 : slash + 1;
}

}  // namespace

bool DirectorySearch::FindFirst(std::string_view pattern) {
  End();
  std::size_t folderEnd = FolderEnd(pattern);
  std::string_view namePart = pattern.substr(folderEnd);
  if (namePart.empty() || folderEnd >= kMaxPath || namePart.size() >= kMaxPath) return false;
  char folder[kMaxPath];
  std::size_t folderLength = folderEnd == 0 ? 0 : folderEnd == 1 ? 1 : folderEnd - 1;
  std::memcpy(folder, pattern.data(), folderLength);
  for (std::size_t i = 0; i < folderLength; ++i) {
    if (folder[i] == '\\') folder[i] = '/';
  }
  if (folderLength == 0) folder[folderLength++] = '.';
  folder[folderLength] = '\0';
  folder_ = ::opendir(folder);
  if (folder_ == nullptr) return false;
  std::memcpy(namePattern_, namePart.data(), namePart.size());
  namePatternLength_ = static_cast<int>(namePart.size());
  return FindNext();
}

bool DirectorySearch::FindNext() {
  if (folder_ == nullptr) return false;
  std::string_view pattern(namePattern_, static_cast<std::size_t>(namePatternLength_));
  // readdir ends at the end of the folder or at an error alike: the search is then over. So
  // does a signal: the listing's next check stops the run.
  while (const struct dirent* entry = StopRequested() ? nullptr : ::readdir(folder_)) {
    const char* name = entry->d_name;
    if (name[0] == '.' || !MatchesWildcard(pattern, name) || !IsOrdinaryFile(*entry)) continue;
    std::size_t length = std::strlen(name);
    if (length > static_cast<std::size_t>(kMaxName)) continue;  // no file system makes one
    nameLength_ = static_cast<int>(length);
    std::memcpy(name_, name, length + 1);
    return true;
  }
  End();
  return false;
}

bool DirectorySearch::IsOrdinaryFile(const struct dirent& entry) const {
#if defined(DT_REG) && defined(DT_LNK) && defined(DT_UNKNOWN)
  // Where the folder entry tells the kind of file, only links and unknown kinds need a look.
  if (entry.d_type == DT_REG) return true;
  if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN) return false;
#endif
  struct stat info;
  return ::fstatat(::dirfd(folder_), entry.d_name, &info, 0) == 0 && S_ISREG(info.st_mode);
}

void DirectorySearch::End() {
  if (folder_ != nullptr) ::closedir(folder_);
  folder_ = nullptr;
}
