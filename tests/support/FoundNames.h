#pragma once
// What a directory search finds, for the tests of the DirectorySearch twins.

#include <set>
#include <string>
#include <string_view>

// The names a search of type Search finds for pattern, in any order.
template <class Search>
std::multiset<std::string> FoundNames(std::string_view pattern) {
  std::multiset<std::string> names;
  Search search;
  for (bool found = search.FindFirst(pattern); found; found = search.FindNext()) {
    names.insert(std::string(search.Name()));
  }
  return names;
}
