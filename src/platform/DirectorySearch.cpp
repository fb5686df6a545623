/*
 * Finds ordinary files in one folder whose names match a DOS-style wildcard. FindFirst splits the
 * pattern into folder and name part, opens the folder and hands over to FindNext, which pulls raw
 * directory records through NextEntry until one passes the filters. The open folder, the record
 * buffer and its position are shared state; End resets them, both before a new search and when the
 * entries run out.
 */
#include "platform/DirectorySearch.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

namespace {

// Folds ASCII letters only; bytes from 128 on must match exactly.
char Folded(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// One part (base or extension) of a name against the same part of the pattern.
bool MatchesPart(std::string_view pattern, std::string_view name) {
  if (pattern.empty()) return name.empty();
  char p = pattern.front();
  std::string_view restOfPattern = pattern.substr(1);
  // "*" takes the rest of its part, as the old searches did: what follows it there is ignored.
  if (p == '*') return true;
  if (name.empty()) return p == '?' && MatchesPart(restOfPattern, name);  // "?" pads the end
  if (p != '?' && Folded(p) != Folded(name.front())) return false;
  return MatchesPart(restOfPattern, name.substr(1));
}

struct SplitName {
  std::string_view base;
  std::string_view extension;
};

// Only the last dot splits: "A.B.C" gives "A.B" and "C". Without a dot the extension is empty, so
// "*" finds only names with an empty extension, while "*.*" finds those without a dot too.
SplitName SplitAtLastDot(std::string_view text) {
  std::size_t dot = text.rfind('.');
  if (dot == std::string_view::npos) return {text, {}};
  return {text.substr(0, dot), text.substr(dot + 1)};
}

std::size_t FolderEnd(std::string_view pattern) {
  std::size_t slash = pattern.find_last_of("/\\");
  return slash == std::string_view::npos ? 0 : slash + 1;
}

}  // namespace

bool MatchesWildcard(std::string_view pattern, std::string_view name) {
  SplitName p = SplitAtLastDot(pattern);
  SplitName n = SplitAtLastDot(name);
  return MatchesPart(p.base, n.base) && MatchesPart(p.extension, n.extension);
}

bool DirectorySearch::FindFirst(std::string_view pattern) {
  End();
  std::size_t folderEnd = FolderEnd(pattern);
  std::string_view namePart = pattern.substr(folderEnd);
  if (namePart.empty() || folderEnd >= kMaxPath || namePart.size() >= kMaxPath) return false;
  char folder[kMaxPath];
  // Drops the closing slash except for the root: "shapes/a*" opens "shapes", "/a*" opens "/", and
  // a bare "a*" opens ".".
  std::size_t folderLength = folderEnd == 0 ? 0 : folderEnd == 1 ? 1 : folderEnd - 1;
  std::memcpy(folder, pattern.data(), folderLength);
  for (std::size_t i = 0; i < folderLength; ++i) {
    if (folder[i] == '\\') folder[i] = '/';
  }
  if (folderLength == 0) folder[folderLength++] = '.';
  folder[folderLength] = '\0';
  folder_ = ::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder_ < 0) return false;
  std::memcpy(namePattern_, namePart.data(), namePart.size());
  namePatternLength_ = static_cast<int>(namePart.size());
  return FindNext();
}

bool DirectorySearch::FindNext() {
  const char* name;
  unsigned char type;
  std::string_view pattern(namePattern_, static_cast<std::size_t>(namePatternLength_));
  while (NextEntry(name, type)) {
    // Names starting with a dot, "." and ".." among them, are skipped. The file type comes last
    // because it may need a system call.
    if (name[0] == '.' || !MatchesWildcard(pattern, name) || !IsOrdinaryFile(name, type)) continue;
    nameLength_ = static_cast<int>(std::strlen(name));
    // Copied with its terminator, since name points into the record buffer, which the next refill
    // overwrites.
    std::memcpy(name_, name, static_cast<std::size_t>(nameLength_) + 1);
    return true;
  }
  End();
  return false;
}

bool DirectorySearch::NextEntry(const char*& name, unsigned char& type) {
  if (folder_ < 0) return false;
  if (entryAt_ >= entriesFilled_) {
    ssize_t n = ::getdents64(folder_, entries_, sizeof entries_);
    // Zero is the end of the folder and a negative value an error; either ends the search.
    if (n <= 0) return false;
    entriesFilled_ = static_cast<int>(n);
    entryAt_ = 0;
  }
  const auto* entry = reinterpret_cast<const struct dirent64*>(entries_ + entryAt_);
  // Records vary in length, so each one tells where the next begins.
  entryAt_ += entry->d_reclen;
  name = entry->d_name;
  type = entry->d_type;
  return true;
}

bool DirectorySearch::IsOrdinaryFile(const char* name, unsigned char type) const {
  if (type == DT_REG) return true;
  // A link or an unreported type needs a look at the target: fstatat with flags 0 follows links,
  // so a link to a file counts and a dangling one does not.
  if (type != DT_LNK && type != DT_UNKNOWN) return false;
  struct stat info;
  return ::fstatat(folder_, name, &info, 0) == 0 && S_ISREG(info.st_mode);
}

void DirectorySearch::End() {
  if (folder_ >= 0) ::close(folder_);
  folder_ = -1;
  entryAt_ = 0;
  entriesFilled_ = 0;
}
