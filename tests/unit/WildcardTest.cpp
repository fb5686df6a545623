// The wildcard rules of the directory searches, the same in every build.
#include <gtest/gtest.h>

#include "platform/Wildcard.h"

namespace {

struct WildcardCase {
  const char* pattern;
  const char* name;
  bool matches;
};

// Name and pattern are each split at the last dot and the two parts matched separately. So "x.*"
// misses x.tar.gz, whose first part is "x.tar", and "*" without a dot asks for an empty extension:
// it takes README but not A.WRI.
TEST(MatchesWildcard, FollowsTheOld83Rules) {
  // A "?" may stand for no character only where the part has ended: "a?.wri" takes A.WRI, but
  // "?a.wri" does not, since "?" uses up the A.
  const WildcardCase cases[] = {
      {"*.*", "A.WRI", true},
      {"*.*", "README", true},
      {"*.*", "archive.tar.gz", true},
      {"*.", "README", true},
      {"*.", "A.WRI", false},
      {"*", "README", true},
      {"*", "A.WRI", false},
      {"*.wri", "LONGNAME.WRI", true},
      {"*.WRI", "a.wri", true},
      {"*.wri", "a.wrix", false},
      {"*.wri", "a.wr", false},
      {"a?.wri", "AB.WRI", true},
      {"a?.wri", "A.WRI", true},
      {"a?.wri", "ABC.WRI", false},
      {"?a.wri", "A.WRI", false},
      {"b*", "BETA", true},
      {"b*", "ALPHA", false},
      {"*x.svs", "box.svs", true},
      {"*x.svs", "boy.svs", true},  // what follows "*" within its part is ignored
      {"b*z.wri", "BAR.WRI", true},
      {"b*z.wri", "CAR.WRI", false},
      {"*.w*x", "a.wri", true},
      {"*.?", "a.c", true},
      {"*.?", "a", true},
      {"*.tar.gz", "x.tar.gz", true},
      {"x.*", "x.tar.gz", false},
      {"x.tar.*", "x.tar.gz", true},
      {"", "A", false},
  };
  for (const WildcardCase& c : cases) {
    EXPECT_EQ(MatchesWildcard(c.pattern, c.name), c.matches) << c.pattern << " on " << c.name;
  }
}

}  // namespace
