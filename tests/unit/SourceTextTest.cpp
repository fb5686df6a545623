/*
 * Checks how an import text is opened by a typed name, read line by line, split into a tag and a
 * rest, trimmed and closed. The reading functions leave their results in the reader state of the
 * one shared TestProgram(), so the tests set up or reset that state and then look at its fields.
 * ReadLines binds a text in memory to the reader's channel and collects several lines for the line
 * and end-of-text cases. The OpenByName tests instead go through the console prompt, with files
 * supplied by Give.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "import/SourceText.h"
#include "support/MemoryConsole.h"
#include "support/SourceTextFolder.h"

namespace {

namespace fs = std::filesystem;

// What one ReadSourceLine delivered.
struct SourceLine {
  std::string tag;
  std::string buffer;
  bool pastEnd;
  // Compares tag, rest and flag together, so one EXPECT_EQ on a line or on a whole vector of lines
  // covers all three.
  bool operator==(const SourceLine&) const = default;
};

// Puts bars between the parts so that blanks at the edge of a tag or rest show in a failure
// message: the line "$$ next" prints as [$$ |next|].
std::ostream& operator<<(std::ostream& out, const SourceLine& line) {
  return out << "[" << line.tag << "|" << line.buffer << "|" << (line.pastEnd ? "past end" : "")
             << "]";
}

// Reads count source lines from a text held in memory.
std::vector<SourceLine> ReadLines(const std::string& text, int count) {
  std::vector<SourceLine> lines;
  // The channel is bound to this object's address, so it has to outlive every read in the run
  // below.
  MemoryInput source(text);
  RunWithConsole("", [&] {
    TestProgram().Reset();
    TestProgram().import.reader.sourceText.Bind(&source, ChannelMode::kInput);
    // The count alone ends the loop, not the end of the text, so a caller can ask for reads past
    // the end and see what they deliver.
    for (int i = 0; i < count; ++i) {
      ReadSourceLine(TestImport());
      // The views are copied into strings because the next ReadSourceLine fills the same reader
      // fields again.
      lines.push_back({std::string(TestProgram().import.reader.recordTag.View()),
                       std::string(TestProgram().import.reader.lineBuffer.View()),
                       TestProgram().import.reader.readPastEnd});
    }
  });
  // Puts the shared state back before source goes out of scope, so that no later test starts from
  // this text's channel and fields.
  TestProgram().Reset();
  return lines;
}

struct LineCase {
  const char* name;
  // The line without its line end; the test appends each kind of line end itself.
  std::string line;
  SourceLine expected;
};

void PrintTo(const LineCase& c, std::ostream* out) {
  *out << c.name;
}

class SourceLines : public testing::TestWithParam<LineCase> {};

// Each line is read with both line ends, and the line after it must come next, whole.
TEST_P(SourceLines, SplitIntoTagAndUntrimmedRestAndStayInStep) {
  const LineCase& c = GetParam();
  for (const char* lineEnd : {"\r\n", "\n", "\r"}) {
    // The second line shows whether the first was consumed completely: characters left over from a
    // long line, or half of a CR LF pair, would turn up in its tag instead of "$$ ".
    std::vector<SourceLine> lines = ReadLines(c.line + lineEnd + "$$ next" + lineEnd, 2);
    EXPECT_EQ(lines[0], c.expected) << "line end " << static_cast<int>(lineEnd[1]);
    EXPECT_EQ(lines[1], (SourceLine{"$$ ", "next", false}));
  }
}

// At most 100 characters of a line are kept, 3 in the tag and 97 in the rest. Long150 has 3 + 97 +
// 50 characters, and its 50 z's are dropped; Length101 loses just the "!". A line shorter than
// three characters goes wholly into the tag and leaves the rest empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, SourceLines,
    testing::Values(
        LineCase{"ThreeCharacters", "abc", {"abc", "", false}},
        LineCase{"Empty", "", {"", "", false}}, LineCase{"TwoCharacters", "ab", {"ab", "", false}},
        LineCase{"BlanksKept", "     1.5", {"   ", "  1.5", false}},
        LineCase{"Header", "$$ SHAPE 01.DAT  ", {"$$ ", "SHAPE 01.DAT  ", false}},
        LineCase{"TabsAreOrdinary", "\t1\t2 ", {"\t1\t", "2 ", false}},
        LineCase{"Exactly100", std::string(100, 'x'), {"xxx", std::string(97, 'x'), false}},
        LineCase{"Long150",
                 "tag" + std::string(97, 'k') + std::string(50, 'z'),
                 {"tag", std::string(97, 'k'), false}},
        LineCase{"Length101", std::string(100, 'y') + "!", {"yyy", std::string(97, 'y'), false}}),
    [](const testing::TestParamInfo<LineCase>& param) { return param.param.name; });

struct EndCase {
  const char* name;
  std::string text;
  // Its size also decides how many lines the test reads, so each further kPastEnd asks for one
  // more read after the end.
  std::vector<SourceLine> expected;
};

void PrintTo(const EndCase& c, std::ostream* out) {
  *out << c.name;
}

class EndOfText : public testing::TestWithParam<EndCase> {};

// Past the end every line is empty and flagged, and stays so however often it is read.
TEST_P(EndOfText, GivesEmptyFlaggedLinesForEver) {
  const EndCase& c = GetParam();
  EXPECT_EQ(ReadLines(c.text, static_cast<int>(c.expected.size())), c.expected);
}

// An empty line inside the text has the same empty tag and rest; the flag is what tells the two
// apart.
const SourceLine kPastEnd = {"", "", true};

// A line end closes a line and does not open another: "x\r\n\r\n" holds "x" and one empty line,
// then the end. A last line without a line end still counts as a line, unflagged. After \x1A
// nothing is delivered, but characters before it on the same line are. The literals are split
// there because a hex escape takes all hex digits that follow, so "\x1Aefg" would swallow the e
// and f.
INSTANTIATE_TEST_SUITE_P(
    Cases, EndOfText,
    testing::Values(
        EndCase{"EmptyText", "", {kPastEnd, kPastEnd}},
        EndCase{"LastLineWithoutLineEnd",
                "$$ a\r\nend",
                {{"$$ ", "a", false}, {"end", "", false}, kPastEnd, kPastEnd}},
        EndCase{"EmptyLastLineIsALine", "x\r\n\r\n", {{"x", "", false}, {"", "", false}, kPastEnd}},
        EndCase{"UnixEmptyLines", "\n\n", {{"", "", false}, {"", "", false}, kPastEnd}},
        EndCase{"CtrlZEndsTheText",
                "abcd\r\n\x1A"
                "efg\r\n",
                {{"abc", "d", false}, kPastEnd, kPastEnd}},
        EndCase{"CtrlZInsideALine",
                "abcd\x1A"
                "efg\r\n",
                {{"abc", "d", false}, kPastEnd}}),
    [](const testing::TestParamInfo<EndCase>& param) { return param.param.name; });

// Serves both the trimming and the tag-stripping tests, which each change one reader field in
// place.
struct TextCase {
  std::string before;
  std::string after;
};

// The quotes make leading and trailing blanks visible in the test's parameter text.
void PrintTo(const TextCase& c, std::ostream* out) {
  *out << '"' << c.before << '"';
}

class TrimCases : public testing::TestWithParam<TextCase> {};

// Only the blank character counts: "\ta\t " loses its last blank and keeps both tabs, and the
// inner blanks of " 1   2 " stay. A line of nothing but blanks becomes empty.
TEST_P(TrimCases, RemovesOnlyLeadingAndTrailingBlanks) {
  TestProgram().import.reader.lineBuffer = GetParam().before;
  TrimLineBuffer(TestImport());
  EXPECT_EQ(TestProgram().import.reader.lineBuffer.View(), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Cases, TrimCases,
                         testing::Values(TextCase{"  a b  ", "a b"}, TextCase{"     ", ""},
                                         TextCase{"", ""}, TextCase{"x", "x"},
                                         TextCase{"\ta\t ", "\ta\t"},
                                         TextCase{" 1   2 ", "1   2"}));

class StripCases : public testing::TestWithParam<TextCase> {};

// Works on rawLine, not on lineBuffer. Any three characters go, whatever they are: " * 1.5" loses
// blank, star and blank. With fewer than three characters the result is empty.
TEST_P(StripCases, DropsTheFirstThreeCharacters) {
  TestProgram().import.reader.rawLine = GetParam().before;
  StripTag(TestImport());
  EXPECT_EQ(TestProgram().import.reader.rawLine.View(), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Cases, StripCases,
                         testing::Values(TextCase{"abcd", "d"}, TextCase{"abc", ""},
                                         TextCase{"ab", ""}, TextCase{"", ""},
                                         TextCase{" * 1.5", "1.5"}));

constexpr char kWriPrompt[] = "What is the name of the textfile(do not include .wri)?";

TEST_F(OpenByName, AppendsTheExtensionAndEchoesTheNameIn20Columns) {
  Give("shape.wri", "$$ first");
  RunResult run = Open("shape", ".wri");
  EXPECT_FALSE(run.ended);
  // The name is right-aligned in its field: "shape.wri" has 9 characters, so 11 blanks precede it.
  EXPECT_EQ(run.output, std::string(kWriPrompt) + std::string(11, ' ') + "shape.wri\r\n");
  // The reader keeps the name as typed here, while sourceFileName holds it with the extension.
  EXPECT_EQ(TestProgram().import.reader.sourceName.View(), "shape");
  EXPECT_EQ(TestProgram().import.reader.lineBuffer.View(), "first");
}

TEST_F(OpenByName, KeepsBlanksOfTheAnswerAndSkipsOnlyItsLine) {
  Give(" my shape .xyp", "$$ blanks");
  std::string nextAnswer;
  // Two answers are supplied so that the second shows where the console input stands after the
  // first was read.
  RunWithConsole(" my shape \r\nnext answer\r\n", [&] {
    OpenSourceText(TestImport(), ".xyp");
    // Had the open left the line end of its answer unread, this would deliver an empty text.
    // rawLine serves merely as a place to read into.
    GetText(TestRt().in, TestProgram().import.reader.rawLine);
    nextAnswer = TestProgram().import.reader.rawLine.View();
  });
  EXPECT_EQ(TestProgram().import.reader.sourceFileName.View(), " my shape .xyp");
  EXPECT_EQ(nextAnswer, "next answer");
}

TEST_F(OpenByName, AnEmptyAnswerOpensTheExtensionAlone) {
  Give(".svs", "$$ alone");
  RunResult run = Open("", ".svs");
  EXPECT_FALSE(run.ended);
  EXPECT_EQ(run.output, "What is the name of the textfile(do not include .svs)?" +
                            std::string(16, ' ') + ".svs\r\n");
  EXPECT_EQ(TestProgram().import.reader.lineBuffer.View(), "alone");
}

// Mended: a name that does not fit its 30 characters is never opened, even when the file the cut
// name designates is there; the open fails with 3 at its site. A typed name of 28 characters
// loses the end of its extension, one of 35 the whole extension and itself, and a NUL character
// would end the name for the system; a name of exactly 30 characters opens.
TEST_F(OpenByName, ANameThatDoesNotFitIsNeverOpened) {
  struct Case {
    std::string typed;
    std::string echoed;  // the name as it stands after the cut: a file of that name is there
  };
  const std::string name28(28, 'n');
  const std::string name35 = std::string(30, 'm') + "extra";
  // The length is given because a string built from the bare literal would stop at the NUL and
  // hold only "ab".
  const std::string withNul = std::string("ab\0cd", 5);
  for (const Case& c : {Case{name28, name28 + ".w"}, Case{name35, std::string(30, 'm')},
                        Case{withNul, withNul + ".wri"}}) {
    // Supplies the file whose name ends at the NUL, "ab" in the third case. The other names
    // contain no NUL, so find gives npos and substr returns the whole name.
    Give(c.echoed.substr(0, c.echoed.find('\0')), "$$ cut");
    Give(c.echoed, "$$ cut");
    RunResult run = Open(c.typed, ".wri");
    EXPECT_TRUE(run.ended) << c.echoed;
    EXPECT_EQ(run.exitStatus, 3) << c.echoed;
    // Names of 20 or more characters get no padding; the guard also keeps the unsigned subtraction
    // from wrapping. The name with the NUL has 5 + 4 = 9 characters and so gets 11 blanks.
    const std::string field(c.echoed.size() < 20 ? 20 - c.echoed.size() : 0, ' ');
    const std::string opening = kWriPrompt + field + c.echoed + "\r\n";
    // Only the start is compared, since the runtime error line follows the echoed name.
    EXPECT_EQ(run.output.substr(0, opening.size()), opening);
    EXPECT_NE(run.output.find(" at 000E:0004.\r\n"), std::string::npos) << run.output;
    EXPECT_EQ(TestProgram().import.reader.sourceText.Mode(), ChannelMode::kClosed);
    // Clears what the failed open left in the reader before the next name is tried.
    TestProgram().Reset();
  }
  // 26 characters and the 4 of ".wri" make exactly 30, the longest name that still opens.
  const std::string name26(26, 'f');
  Give(name26 + ".wri", "$$ fits");
  RunResult run = Open(name26, ".wri");
  EXPECT_FALSE(run.ended);
  EXPECT_EQ(TestProgram().import.reader.lineBuffer.View(), "fits");
}

TEST_F(OpenByName, AMissingTextStopsTheProgramAtTheOpening) {
  RunResult run = Open("absent", ".xyp");
  EXPECT_TRUE(run.ended);
  const std::string opening = "What is the name of the textfile(do not include .xyp)?" +
                              std::string(10, ' ') + "absent.xyp\r\n";
  EXPECT_EQ(run.output.substr(0, opening.size()), opening);
  const std::string siteLine = " at 000E:0004.\r\n";
  // Stops the test here if the output is too short; otherwise the subtraction below would wrap and
  // substr would throw.
  ASSERT_GE(run.output.size(), siteLine.size());
  EXPECT_EQ(run.output.substr(run.output.size() - siteLine.size()), siteLine);
}

TEST_F(OpenByName, CloseAndOpenAgainStartsAtTheFirstLine) {
  // The second line is there to expose a reopening that reads on from the old position: it would
  // deliver "two".
  Give("again.xyp", "$$ one\r\n$$ two");
  RunResult run = RunWithConsole("again\r\nagain\r\n", [] {
    for (int i = 0; i < 2; ++i) {
      OpenSourceText(TestImport(), ".xyp");
      ReadSourceLine(TestImport());
      EXPECT_EQ(TestProgram().import.reader.lineBuffer.View(), "one");
      CloseSourceText(TestImport());
    }
  });
  EXPECT_FALSE(run.ended);
  EXPECT_EQ(TestProgram().import.reader.sourceText.Mode(), ChannelMode::kClosed);
}

}  // namespace
