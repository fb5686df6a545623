#include "platform/Wildcard.h"

namespace {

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

SplitName SplitAtLastDot(std::string_view text) {
  std::size_t dot = text.rfind('.');
  if (dot == std::string_view::npos) return {text, {}};
  return {text.substr(0, dot), text.substr(dot + 1)};
}

}  // namespace

bool MatchesWildcard(std::string_view pattern, std::string_view name) {
  SplitName p = SplitAtLastDot(pattern);
  SplitName n = SplitAtLastDot(name);
  return MatchesPart(p.base, n.base) && MatchesPart(p.extension, n.extension);
}
