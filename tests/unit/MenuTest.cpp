/*
 * Runs ShowMenu on a console held in memory and compares what it wrote with texts worked out for
 * known workspace values. Each parameterised case resets the program, fills the workspace inside
 * the run, shows the menu and splits the captured output into lines, which are then checked by
 * position and by ending. The workspace and the runtime are shared by the tests, so the values
 * have to be set before ShowMenu is called. A separate test shows that a failure already pending
 * ends the run before menu text appears.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/Termination.h"
#include "shell/Menu.h"
#include "support/MemoryConsole.h"
#include "workspace/ShapeWorkspace.h"

namespace {

// Keeps only lines closed by CR LF; text after the last pair is dropped, so "a\r\nb" gives just
// "a".
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2) {
    lines.push_back(text.substr(at, end - at));
  }
  return lines;
}

// The size test must come first: the sizes are unsigned, so with a longer tail the subtraction
// would wrap and compare would throw.
bool EndsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() &&
         text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

struct StatusCase {
  std::int16_t dataCount, shape1EnhCount, shape2EnhCount;
  // Given as stored bytes, so no conversion stands between the case and the value shown. For 150
  // the exponent byte 0x88 means 2^7 and the last byte 0x16 adds 22/128: 128 x (1 + 22/128) = 150.
  Real6 magFactor;
  const char* searchImage;
  const char* names[2];
  const char* tails[4];  // the ends of lines 3, 4, 5 and 8
  const char* lastLine;
};

class MenuStatus : public testing::TestWithParam<StatusCase> {};

TEST_P(MenuStatus, ShowsTheLiveValuesInTheirFieldsNeverCut) {
  const StatusCase& c = GetParam();
  TestProgram().Reset();
  RunResult run = RunWithConsole("", [&] {
    TestWorkspace().dataCount = c.dataCount;
    TestWorkspace().shape1EnhCount = c.shape1EnhCount;
    TestWorkspace().shape2EnhCount = c.shape2EnhCount;
    TestWorkspace().magFactor = c.magFactor;
    TestWorkspace().searchImage = c.searchImage;
    TestWorkspace().shape1Name = c.names[0];
    TestWorkspace().shape2Name = c.names[1];
    ShowMenu(TestRt(), TestWorkspace());
  });
  ASSERT_FALSE(run.ended);
  std::vector<std::string> lines = Lines(run.output);
  // Stops here on another count, because the checks below index the vector up to 9 without a
  // bounds check.
  ASSERT_EQ(lines.size(), 10u);
  // With the bar in front, the whole text right of it is compared, padding included, and not just
  // its last characters.
  EXPECT_TRUE(EndsWith(lines[2], std::string("\xB1") + c.tails[0])) << lines[2];
  EXPECT_TRUE(EndsWith(lines[3], std::string("\xB1") + c.tails[1])) << lines[3];
  EXPECT_TRUE(EndsWith(lines[4], std::string("\xB1") + c.tails[2])) << lines[4];
  EXPECT_TRUE(EndsWith(lines[5], "\xB1 NMax=  60"));
  EXPECT_TRUE(EndsWith(lines[6], "\xB1 RMax= 200"));
  EXPECT_TRUE(EndsWith(lines[7], std::string("\xB1") + c.tails[3])) << lines[7];
  EXPECT_EQ(lines[9], c.lastLine);
  // find returns the first bar, so a value too wide for its field may lengthen the line but must
  // not move the bar.
  for (int i = 1; i <= 8; ++i) EXPECT_EQ(lines[i].find('\xB1'), 65u) << "line " << i + 1;
  TestProgram().Reset();
}

// The cases hold bare pointers into these two strings, so both must live as long as the tests run;
// kLongLine is built from kLongName and has to follow it.
const std::string kLongName(255, 'n');
const std::string kLongLine = "Search Image = <*.*>  1:" + kLongName + "   2:b";

// Counts fill at least three places and grow beyond them, from "  0" to "-32768"; the factor takes
// at least four, so 150.0 makes its line one longer. -0.04 rounds to no visible digit yet keeps
// its sign.
INSTANTIATE_TEST_SUITE_P(
    Cases, MenuStatus,
    testing::Values(StatusCase{0,
                               0,
                               0,
                               {{0x81, 0, 0, 0, 0, 0}},  // 1
                               "",
                               {"dum-1", "dum-2"},
                               {"   N=  0", "  E'=  0", "  E\xFD=  0", "  mag= 1.0"},
                               "Search Image = <>  1:dum-1   2:dum-2"},
                    StatusCase{-5,
                               100,
                               1000,
                               {{0x88, 0, 0, 0, 0, 0x16}},  // 150
                               "*.wri",
                               {"a", "b"},
                               {"   N= -5", "  E'=100", "  E\xFD=1000", "  mag=150.0"},
                               "Search Image = <*.wri>  1:a   2:b"},
                    StatusCase{-100,
                               7,
                               -32768,
                               {{0x7C, 0x71, 0x3D, 0x0A, 0xD7, 0xA3}},  // -0.04
                               "",
                               {"", ""},
                               {"   N=-100", "  E'=  7", "  E\xFD=-32768", "  mag=-0.0"},
                               "Search Image = <>  1:   2:"},
                    StatusCase{60,
                               60,
                               60,
                               {{0x82, 0, 0, 0, 0, 0x20}},  // 2.5
                               "*.*",
                               {kLongName.c_str(), "b"},
                               {"   N= 60", "  E'= 60", "  E\xFD= 60", "  mag= 2.5"},
                               kLongLine.c_str()},
                    // 9.96 needs five places; 0.06 rounds up to one unit of the only decimal
                    StatusCase{1,
                               2,
                               3,
                               {{0x84, 0xC3, 0xF5, 0x28, 0x5C, 0x1F}},  // 9.96
                               "",
                               {"x", "y"},
                               {"   N=  1", "  E'=  2", "  E\xFD=  3", "  mag=10.0"},
                               "Search Image = <>  1:x   2:y"},
                    StatusCase{1,
                               2,
                               3,
                               {{0x7C, 0x29, 0x5C, 0x8F, 0xC2, 0x75}},  // 0.06
                               "",
                               {"x", "y"},
                               {"   N=  1", "  E'=  2", "  E\xFD=  3", "  mag= 0.1"},
                               "Search Image = <>  1:x   2:y"}));

TEST(Menu, APendingFailureStopsAtTheCheckOfTheFirstLine) {
  RunResult run = RunWithConsole("", [] {
    TestRt().status.Set(3);  // as a printer that did not open at start-up leaves it
    ShowMenu(TestRt(), TestWorkspace());
  });
  EXPECT_TRUE(run.ended);
  EXPECT_EQ(run.exitStatus, 3);
  // This is the entire output, so none of the menu came out. The code is padded to three digits.
  EXPECT_EQ(run.output, "Runtime error 003 at 0002:0001.\r\n");
}

}  // namespace
