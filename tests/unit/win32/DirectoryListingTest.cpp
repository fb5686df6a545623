// The directory search on Windows: the same wildcard rules as on Linux on the names a folder
// keeps, ordinary files only, folders given with either separator or a drive.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "files/DirectoryListing.h"
#include "platform/win32/DirectorySearch.h"
#include "support/CurrentFolderTest.h"
#include "support/FoundNames.h"
#include "support/MemoryConsole.h"

namespace fs = std::filesystem;

namespace {

// A folder laid out for one test; the current folder while it lives.
class WindowsFolderTest : public CurrentFolderTest {
 protected:
  WindowsFolderTest() : CurrentFolderTest("vordix-win-dir") {}
  void TearDown() override {
    // Windows removes no read-only file: every attribute is cleared first.
    for (const auto& entry : fs::recursive_directory_iterator(dir_)) {
      SetFileAttributesW(entry.path().wstring().c_str(), FILE_ATTRIBUTE_NORMAL);
    }
    CurrentFolderTest::TearDown();
  }
  // Names are wide so that a test can lay characters outside code page 437. A name with a folder
  // part gets its folders made first, and each file holds the single byte "x".
  static void Lay(const std::vector<std::wstring>& names) {
    for (const std::wstring& name : names) {
      fs::path path(name);
      if (!path.parent_path().empty()) fs::create_directories(path.parent_path());
      std::ofstream(path) << "x";
    }
  }
  static void SetAttribute(const wchar_t* name, DWORD attribute) {
    // A failed ASSERT leaves only this helper; the test that called it goes on.
    ASSERT_TRUE(SetFileAttributesW(name, attribute)) << GetLastError();
  }
  static std::multiset<std::string> Found(const std::string& pattern) {
    // A multiset ignores the order of the search but still shows a name that was found twice.
    return FoundNames<DirectorySearch>(pattern);
  }
};

TEST_F(WindowsFolderTest, FindsOrdinaryFilesOnly) {
  // sub.wri is a folder whose own name matches the pattern, and .hidden.wri has no hidden
  // attribute, only the leading dot; neither may be found.
  Lay({L"A.WRI", L"b.wri", L".hidden.wri", L"sub.wri/inner.txt", L"other.svs", L"ro.wri",
       L"attr-hidden.wri", L"attr-system.wri"});
  SetAttribute(L"ro.wri", FILE_ATTRIBUTE_READONLY);
  SetAttribute(L"attr-hidden.wri", FILE_ATTRIBUTE_HIDDEN);
  SetAttribute(L"attr-system.wri", FILE_ATTRIBUTE_SYSTEM);
  EXPECT_EQ(Found("*.wri"), (std::multiset<std::string>{"A.WRI", "b.wri", "ro.wri"}));
  // The three names above and other.svs.
  EXPECT_EQ(Found("*.*").size(), 4u);
  EXPECT_EQ(Found("a.wri"), (std::multiset<std::string>{"A.WRI"}));  // letters in either case
}

TEST_F(WindowsFolderTest, AFolderInThePatternIsSearchedThere) {
  Lay({L"top.wri", L"sub/one.wri", L"sub/two.svs"});
  // The names come back without the folder they were searched in.
  EXPECT_EQ(Found("sub/*.wri"), (std::multiset<std::string>{"one.wri"}));
  EXPECT_EQ(Found("sub\\*.*"), (std::multiset<std::string>{"one.wri", "two.svs"}));
  EXPECT_EQ(Found("./*.wri"), (std::multiset<std::string>{"top.wri"}));
  EXPECT_EQ(Found(".\\sub/*.svs"), (std::multiset<std::string>{"two.svs"}));
  // A drive alone stands for its current folder.
  std::string drive = fs::current_path().root_name().string();
  ASSERT_EQ(drive.size(), 2u);
  // With no separator after the colon, the pattern is relative to the drive's current folder,
  // which is the test's own.
  EXPECT_EQ(Found(drive + "*.wri"), (std::multiset<std::string>{"top.wri"}));
  EXPECT_EQ(Found(fs::current_path().string() + "\\sub\\*.wri"),
            (std::multiset<std::string>{"one.wri"}));
  // A missing folder, a folder with no name pattern after it and an empty pattern all give an
  // empty result.
  EXPECT_TRUE(Found("nowhere/*.*").empty());
  EXPECT_TRUE(Found("sub/").empty());
  EXPECT_TRUE(Found("sub\\").empty());
  EXPECT_TRUE(Found("").empty());
}

TEST_F(WindowsFolderTest, ManyEntriesAreAllFound) {
  std::vector<std::wstring> names;
  for (int i = 0; i < 700; ++i) {
    names.push_back(L"file-with-a-long-name-" + std::to_wstring(i) + L".xyp");
  }
  Lay(names);
  // The multiset keeps duplicates, so a name lost or repeated would move the size away from 700.
  EXPECT_EQ(Found("*.xyp").size(), 700u);
}

// A name is the code page 437 bytes of its characters, found as it is opened.
TEST_F(WindowsFolderTest, NamesAreCodePage437Bytes) {
  Lay({L"\u2551box.wri", L"\u20ACuro.wri"});
  // The literal is split because a hex escape takes every hex digit that follows, and the "b" of
  // "box" is one. The euro sign has no byte in the code page and comes back as "?".
  EXPECT_EQ(Found("*.wri"), (std::multiset<std::string>{"\xBA"
                                                        "box.wri",
                                                        "?uro.wri"}));
  ByteStream* stream = nullptr;
  ASSERT_EQ(TestFiles().Open("\xBA"
                             "box.wri",
                             OpenMode::kRead, stream),
            0);
  std::uint8_t byte = 0;
  EXPECT_EQ(stream->Read(&byte, 1), 1);
  EXPECT_EQ(byte, 'x');
  EXPECT_EQ(TestFiles().Close(stream), 0);
  // No split is needed here, since neither "t" nor "." is a hex digit.
  ASSERT_EQ(TestFiles().Open("\x82t\x82.wri", OpenMode::kWrite, stream), 0);  // "été"
  EXPECT_EQ(TestFiles().Close(stream), 0);
  // Looked up by its wide name, so a wrong conversion in Open cannot hide itself.
  EXPECT_TRUE(fs::exists(L"\u00E9t\u00E9.wri"));
}

TEST_F(WindowsFolderTest, TheListingShowsEachNameInItsField) {
  Lay({L"A.WRI", L"LONGNAME.WRI", L"a-longer-name.wri", L"skip.svs"});
  std::string out =
      RunWithConsole("", [&] { ListDirectory(TestRt(), TestFiles(), "*.wri"); }).output;
  // A line end before and after the names, 2 bytes each. A.WRI (5) and LONGNAME.WRI (12) are
  // padded to 16; a-longer-name.wri (17) overruns that and takes 18 with its one space.
  ASSERT_EQ(out.size(), 2u + 16 + 16 + 18 + 2);
  // Each name is sought on its own, so the order of the listing is left open.
  EXPECT_NE(out.find("A.WRI           "), std::string::npos);
  EXPECT_NE(out.find("LONGNAME.WRI    "), std::string::npos);
  EXPECT_NE(out.find("a-longer-name.wri "), std::string::npos);
  // With no match only the two line ends remain.
  EXPECT_EQ(RunWithConsole("", [&] { ListDirectory(TestRt(), TestFiles(), "*.txt"); }).output,
            "\r\n\r\n");
}

}  // namespace
