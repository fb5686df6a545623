#pragma once
// The directory search of the listings on Windows (FindFirstFileW/FindNextFileW), with the
// wildcard rules of DirectorySearch.h: the names a folder keeps are matched by MatchesWildcard,
// never by the system's own wildcards, so that both builds find the same names. The folder part
// of the pattern may end in "\", "/" or a drive's ":". Ordinary files only: no folders, no names
// starting with ".", and none with the hidden or the system attribute; a link counts as what it
// points to.

#include <string_view>

class DirectorySearch {
 public:
  DirectorySearch() = default;
  ~DirectorySearch() { End(); }
  DirectorySearch(const DirectorySearch&) = delete;
  DirectorySearch& operator=(const DirectorySearch&) = delete;

  // Starts a new search; false when nothing matches or the folder cannot be read. An empty
  // pattern, or one that ends in a folder, finds nothing.
  bool FindFirst(std::string_view pattern);
  // The next match of the search; false when there is none (the search is then over).
  bool FindNext();
  // The name last found (valid until the next call).
  std::string_view Name() const { return {name_, static_cast<std::size_t>(nameLength_)}; }

 private:
  // Takes the entry the search stands on when it is a match; true when it was.
  bool TakeEntry();
  void End();

  static constexpr int kMaxPath = 4096;
  static constexpr int kMaxName = 255;
  void* search_ = nullptr;                // the system's search handle, nullptr when none
  alignas(8) unsigned char entry_[1024];  // the WIN32_FIND_DATAW the search stands on
  char folder_[kMaxPath];                 // the pattern's folder part, as given
  int folderLength_ = 0;
  char namePattern_[kMaxPath];
  int namePatternLength_ = 0;
  char name_[kMaxName + 1];
  int nameLength_ = 0;
};
