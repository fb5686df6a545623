#pragma once
// The wildcard match of the directory searches, the same in every build (DirectorySearch.h has
// the rules).

#include <string_view>

// Whether name matches the name part of a pattern by the rules of DirectorySearch.h.
bool MatchesWildcard(std::string_view pattern, std::string_view name);
