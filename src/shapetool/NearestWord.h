#pragma once
// The word a mistyped one was most likely meant to be, for a "did you mean" hint: the nearest of
// the candidates by edit distance (a letter added, dropped or changed, or two neighbours
// swapped, each one edit), when it is near enough to be a slip of the fingers: one edit for a
// word of three or four letters, two for a longer one, none for a shorter one.

#include <string>
#include <string_view>
#include <vector>

// The nearest candidate, or "" when none is near enough (the first of equally near ones).
std::string NearestWord(std::string_view word, const std::vector<std::string>& candidates);
