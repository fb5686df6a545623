#pragma once
// The directory search the listings use: the ordinary files of a folder whose names match a
// wildcard pattern, one at a time, in the order the file system keeps them.
//
// The pattern may start with a folder ("data/*.wri", "data\*.wri"), else the current folder is
// searched. The name part matches as the old 8.3 searches did, letters in either case:
//   - name and pattern split at their last "." into a base and an extension, each part matched
//     on its own; a pattern without a "." asks for names without an extension ("*." likewise),
//     so "*.*" matches every name;
//   - "*" matches the rest of its part, whatever follows it there ("*X.SVS" finds every .svs
//     name), "?" one character, or nothing once the part of the name has run out ("A??.WRI"
//     finds A.WRI, AB.WRI and ABC.WRI).
// Ordinary files only: no folders, no hidden files (a name starting with "."); a link counts as
// what it points to. Names longer than 8.3 are found whole.

#include <dirent.h>

#include <cstddef>
#include <string_view>

#include "platform/Wildcard.h"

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
  bool IsOrdinaryFile(const struct dirent& entry) const;
  void End();

  static constexpr int kMaxPath = 4096;
  static constexpr int kMaxName = 255;
  DIR* folder_ = nullptr;  // the open folder while a search goes on
  char namePattern_[kMaxPath];
  int namePatternLength_ = 0;
  char name_[kMaxName + 1];
  int nameLength_ = 0;
};
