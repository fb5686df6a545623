// Which record names keep their file in the current folder, under the POSIX and the Windows
// rules: pure string rules, tested on every platform.
#include <gtest/gtest.h>

#include <string>

#include "files/StaysInFolder.h"

namespace {

struct NameCase {
  std::string name;
  bool posix;    // stays in the folder under the POSIX rules
  bool windows;  // and under the Windows rules
};

TEST(StaysInFolder, AbsoluteNamesAndParentFoldersLeaveIt) {
  const NameCase cases[] = {
      {"", true, true},  // the standard output
      {"A.SHP", true, true},
      {"parts/A.SHP", true, true},
      {"parts/deep/A.SHP", true, true},
      {"./A.SHP", true, true},
      {"a..b/A..SHP", true, true},
      {"..A.SHP", true, true},
      {"A.SHP..", true, true},
      {"/srv/parts/abs.SHP", false, false},
      {"/", false, false},
      {"..", false, false},
      {"../escaped.SHP", false, false},
      {"../../escaped.SHP", false, false},
      {"sub/../A.SHP", false, false},  // inside in the end, but no ".." is followed
      {"sub/../../A.SHP", false, false},
      {"sub/..", false, false},
      {"parts//A.SHP", true, true},
      // A backslash is an ordinary character under the POSIX rules, a separator under Windows'.
      {"..\\A.SHP", true, false},
      {"sub\\..\\..\\A.SHP", true, false},
      {"parts\\A.SHP", true, true},
      {"\\A.SHP", true, false},                   // rooted on the current drive
      {"\\\\server\\share\\A.SHP", true, false},  // UNC
      {"\\\\?\\C:\\A.SHP", true, false},
      {"//server/share/A.SHP", false, false},
      // Drive letters.
      {"C:\\A.SHP", true, false},
      {"c:/A.SHP", true, false},
      {"C:A.SHP", true, false},  // the current folder of drive C, which need not be this one
      {"1:A.SHP", true, true},   // no drive
      {"parts/C:A.SHP", true, true},
      // Folders of points and blanks that Windows may trim to "..".
      {".. /A.SHP", true, false},
      {"sub\\...\\A.SHP", true, false},
      {"sub/.. .", true, false},
      {". ./A.SHP", true, true},
  };
  for (const NameCase& c : cases) {
    EXPECT_EQ(StaysInFolder(c.name, PathRules::kPosix), c.posix) << '"' << c.name << '"';
    EXPECT_EQ(StaysInFolder(c.name, PathRules::kWindows), c.windows) << '"' << c.name << '"';
  }
}

}  // namespace
