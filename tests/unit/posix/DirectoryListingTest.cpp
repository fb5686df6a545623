/*
 * Runs the directory search and the directory listing against real files. Lay creates files below
 * the current folder, Found collects the names a search gives, and Listed captures what
 * ListDirectory writes to a console in memory. Results are compared as multisets because a folder
 * returns its entries in no fixed order, while a name found twice would still show.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "files/DirectoryListing.h"
#include "platform/posix/DirectorySearch.h"
#include "support/CurrentFolderTest.h"
#include "support/FoundNames.h"
#include "support/MemoryConsole.h"

namespace fs = std::filesystem;

namespace {

// A folder laid out for one test; the current folder while it lives.
class FolderTest : public CurrentFolderTest {
 protected:
  FolderTest() : CurrentFolderTest("vordix-dir") {}
  static void Lay(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
      // A bare name has an empty parent path, which create_directories would reject, so "." stands
      // in for it.
      fs::create_directories(fs::path(name).parent_path().empty() ? "."
                                                                  : fs::path(name).parent_path());
      std::ofstream(name) << "x";
    }
  }
  static std::multiset<std::string> Found(const std::string& pattern) {
    return FoundNames<DirectorySearch>(pattern);
  }
};

TEST_F(FolderTest, FindsOrdinaryFilesOnly) {
  Lay({"A.WRI", "b.wri", ".hidden.wri", "sub.wri/inner.txt", "other.svs", "ro.wri"});
  fs::permissions("ro.wri", fs::perms::owner_read);
  fs::create_symlink("A.WRI", "link.wri");
  fs::create_symlink("sub.wri", "dirlink.wri");
  fs::create_symlink("gone", "dangling.wri");
  // A link counts as what it leads to: link.wri is found, while the links to a folder and to
  // nothing are left out, as are the hidden file and the folder itself.
  EXPECT_EQ(Found("*.wri"), (std::multiset<std::string>{"A.WRI", "b.wri", "ro.wri", "link.wri"}));
  // The four names above and other.svs.
  EXPECT_EQ(Found("*.*").size(), 5u);
}

TEST_F(FolderTest, AFolderInThePatternIsSearchedThere) {
  Lay({"top.wri", "sub/one.wri", "sub/two.svs"});
  EXPECT_EQ(Found("sub/*.wri"), (std::multiset<std::string>{"one.wri"}));
  // A backslash separates folders as a slash does, and the names come back without their folder.
  EXPECT_EQ(Found("sub\\*.*"), (std::multiset<std::string>{"one.wri", "two.svs"}));
  EXPECT_EQ(Found("./*.wri"), (std::multiset<std::string>{"top.wri"}));
  EXPECT_TRUE(Found("nowhere/*.*").empty());
  EXPECT_TRUE(Found("sub/").empty());
  EXPECT_TRUE(Found("").empty());
}

TEST_F(FolderTest, ManyEntriesAreAllFound) {
  std::vector<std::string> names;
  for (int i = 0; i < 700; ++i)
    names.push_back("file-with-a-long-name-" + std::to_string(i) + ".xyp");
  Lay(names);
  // A name lost or returned twice would change this count.
  EXPECT_EQ(Found("*.xyp").size(), 700u);
}

std::string Listed(const std::string& pattern) {
  return RunWithConsole("", [&] { ListDirectory(TestRt(), TestFiles(), pattern); }).output;
}

TEST_F(FolderTest, NoMatchGivesTwoLineEnds) {
  Lay({"a.svs"});
  // In turn: no such extension, an empty pattern, a folder that does not exist, and a pattern for
  // names without an extension.
  for (const char* pattern : {"*.wri", "", "nowhere/*.*", "*."}) {
    EXPECT_EQ(Listed(pattern), "\r\n\r\n") << pattern;
  }
}

// Shorter names are padded to 16 columns, A.WRI with 11 blanks. A name of 16 characters or more
// would leave no gap, so it gets one blank and its field grows to 17 or beyond.
TEST_F(FolderTest, EachNameTakesASixteenColumnField) {
  const struct {
    const char* name;
    const char* field;
  } cases[] = {
      {"A.WRI", "A.WRI           "},
      {"LONGNAME.WRI", "LONGNAME.WRI    "},
      {"a-longer-name.wri", "a-longer-name.wri "},  // shown whole, one blank behind
      {"exactly16chars.w", "exactly16chars.w "},
  };
  for (const auto& c : cases) {
    Lay({c.name});
    EXPECT_EQ(Listed("*.w*"), std::string("\r\n") + c.field + "\r\n") << c.name;
    // Each case must list its own file alone, so the file goes before the next one is laid.
    fs::remove(c.name);
  }
}

TEST_F(FolderTest, SeveralNamesFollowEachOtherInTheirFields) {
  Lay({"A.WRI", "LONGNAME.WRI", "B.WRI", "skip.svs"});
  std::string out = Listed("*.wri");
  // The opening line end, three fields of 16 and the closing line end: 52 characters.
  ASSERT_EQ(out.size(), 2u + 3 * 16 + 2);
  EXPECT_EQ(out.substr(0, 2), "\r\n");
  EXPECT_EQ(out.substr(out.size() - 2), "\r\n");
  std::multiset<std::string> fields;
  // Fields start at 2, 18 and 34; the bound leaves out the closing line end.
  for (std::size_t at = 2; at + 16 <= out.size() - 2; at += 16) fields.insert(out.substr(at, 16));
  EXPECT_EQ(fields, (std::multiset<std::string>{"A.WRI           ", "LONGNAME.WRI    ",
                                                "B.WRI           "}));
}

TEST_F(FolderTest, APatternIsCutTo12Characters) {
  Lay({"sub/cut.wri"});
  // Whole, the 13 characters would ask for the extension "wri?Z"; cut, they find cut.wri.
  EXPECT_EQ(Listed("sub/cut.wri?Z"), "\r\ncut.wri         \r\n");
}

}  // namespace
