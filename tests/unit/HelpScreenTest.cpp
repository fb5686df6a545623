/*
 * Checks the help screen in two ways: its layout, by cutting the captured output into lines and
 * locating the column bars, and its appetite for input, by reading one more character after it
 * returns.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "runtime/TextChannel.h"
#include "shell/HelpScreen.h"
#include "support/MemoryConsole.h"

namespace {

// Only text closed by a CR LF pair counts as a line: "a\r\nb" gives just "a", and an unfinished
// tail is dropped.
std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t from = 0, end; (end = text.find("\r\n", from)) != std::string::npos;
       from = end + 2) {
    lines.push_back(text.substr(from, end - from));
  }
  return lines;
}

TEST(HelpScreen, TwentyFiveLinesInThreeColumnsSplitByTheDoubleBar) {
  RunResult run = RunWithConsole("x\r\n", [] { ShowHelp(TestRt(), TestWorkspace()); });
  std::vector<std::string> lines = LinesOf(run.output);
  // An assertion that stops the test, since the indexing below reaches lines[24].
  ASSERT_GE(lines.size(), 25u);
  EXPECT_EQ(lines[0], "Planar Geometry Shape Reaping and Editing from Morvane_Works!  ");
  EXPECT_EQ(lines[1], "    Three ways to Reap data from text files into data files.");
  EXPECT_EQ(lines[7], "   {if necessary!    } \xBA     {automatically!    }  \xBA ");
  EXPECT_EQ(lines[24],
            std::string(23, ' ') + "\xBA   directory!              \xBA Z    {automatic exit}");
  for (int n = 3; n <= 25; ++n) {
    const std::string& line = lines[n - 1];
    std::vector<std::size_t> bars;  // 1-based positions of bytes outside ASCII
    for (std::size_t i = 0; i < line.size(); ++i) {
      // Without the cast, 0xBA would be negative where char is signed and would never pass the
      // comparison.
      if (static_cast<unsigned char>(line[i]) > 126) bars.push_back(i + 1);
    }
    // Comparing the whole list also rules out stray high bytes elsewhere in the line; position 24
    // is index 23.
    EXPECT_EQ(bars, (std::vector<std::size_t>{24, 52})) << "line " << n;
    EXPECT_EQ(line[23], '\xBA') << "line " << n;
    EXPECT_EQ(line[51], '\xBA') << "line " << n;
  }
}

struct KeyCase {
  const char* name;
  const char* input;
  char next;  // the character the next read gets
};

// Test names show the case name, not the bytes of the case.
void PrintTo(const KeyCase& c, std::ostream* out) {
  *out << c.name;
}

class LeavingTheScreen : public testing::TestWithParam<KeyCase> {};

// One character is read and nothing more: the rest of its line, line end included, stays.
TEST_P(LeavingTheScreen, ReadsOneCharacterWithoutALineSkip) {
  char next = 0;
  RunResult run = RunWithConsole(GetParam().input, [&] {
    ShowHelp(TestRt(), TestWorkspace());
    // Read within the same run, so it takes whatever ShowHelp left of the script.
    next = GetChar(TestRt().in);
  });
  EXPECT_FALSE(run.ended);
  EXPECT_EQ(next, GetParam().next);
}

// In EnterAlone the carriage return is the character taken, which leaves the line feed; in
// TwoCharacters x is taken and M stays. At the end of input the screen still returns normally.
INSTANTIATE_TEST_SUITE_P(Cases, LeavingTheScreen,
                         testing::Values(KeyCase{"EnterAlone", "\r\nM\r\n", '\n'},
                                         KeyCase{"OneCharacter", "x\r\nM\r\n", '\r'},
                                         KeyCase{"TwoCharacters", "xM\r\n", 'M'},
                                         KeyCase{"EndOfInput", "", kEndOfInput}),
                         [](const testing::TestParamInfo<KeyCase>& param) {
                           // GoogleTest accepts only letters, digits and underscores here, so case
                           // names have no spaces.
                           return param.param.name;
                         });

}  // namespace
