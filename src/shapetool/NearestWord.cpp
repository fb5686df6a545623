/*
 * Finds the candidate nearest to a mistyped word by filling a table of edit distances for each
 * candidate in turn.
 */
#include "shapetool/NearestWord.h"

#include <algorithm>

namespace {

// Edits from a to b, swaps of neighbours included (each letter swapped once at most).
std::size_t EditDistance(std::string_view a, std::string_view b) {
  const std::size_t width = b.size() + 1;
  std::vector<std::size_t> d((a.size() + 1) * width);
  auto at = [&](std::size_t i, std::size_t j) -> std::size_t& { return d[i * width + j]; };
  for (std::size_t i = 0; i <= a.size(); ++i) at(i, 0) = i;
  for (std::size_t j = 0; j <= b.size(); ++j) at(0, j) = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t change = a[i - 1] == b[j - 1] ? 0 : 1;
      at(i, j) = std::min({at(i - 1, j) + 1, at(i, j - 1) + 1, at(i - 1, j - 1) + change});
      // For "shwo" and "show" the last two letters are crossed, so the cell takes the distance of
      // "sh" to "sh" plus 1, which is 1 instead of 2.
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
        at(i, j) = std::min(at(i, j), at(i - 2, j - 2) + 1);
    }
  }
  return at(a.size(), b.size());
}

}  // namespace

std::string NearestWord(std::string_view word, const std::vector<std::string>& candidates) {
  if (word.size() <= 2) return "";  // "-x" is as near to every other short option
  const std::size_t allowed = word.size() <= 4 ? 1 : 2;
  std::string nearest;
  // Starting one above the limit lets the one test below both refuse words too far off and keep
  // the first of equally near ones.
  std::size_t best = allowed + 1;
  for (const std::string& candidate : candidates) {
    const std::size_t distance = EditDistance(word, candidate);
    if (distance < best) {
      best = distance;
      nearest = candidate;
    }
  }
  return nearest;
}
