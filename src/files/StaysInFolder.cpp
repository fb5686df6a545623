#include "files/StaysInFolder.h"

namespace {

bool IsSeparator(char c, PathRules rules) {
  return c == '/' || (rules == PathRules::kWindows && c == '\\');
}

bool IsDriveLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// ".." itself; under the Windows rules also points and blanks that begin with "..", which
// Windows trims from the end of a folder's name.
bool IsParentFolder(std::string_view folder, PathRules rules) {
  if (folder == "..") return true;
  if (rules != PathRules::kWindows || !folder.starts_with("..")) return false;
  return folder.find_first_not_of(". ") == std::string_view::npos;
}

}  // namespace

bool StaysInFolder(std::string_view name, PathRules rules) {
  if (!name.empty() && IsSeparator(name.front(), rules)) return false;
  if (rules == PathRules::kWindows && name.size() >= 2 && name[1] == ':' && IsDriveLetter(name[0]))
    return false;
  std::size_t start = 0;
  while (start <= name.size()) {
    std::size_t end = start;
    while (end < name.size() && !IsSeparator(name[end], rules)) ++end;
    if (IsParentFolder(name.substr(start, end - start), rules)) return false;
    start = end + 1;
  }
  return true;
}
