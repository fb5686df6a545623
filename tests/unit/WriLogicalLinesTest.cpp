#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "import/WriLogicalLines.h"
#include "support/MemoryConsole.h"

namespace {

// One logical line as the interpreter sees it after asking for it.
struct Delivery {
  std::string operation;  // "read" (ReadLogicalLine) or "take" (TakePendingLine)
  std::string recordTag;
  std::string lineBuffer;
  std::string lineTag;  // the tag of the raw line read last
  bool operator==(const Delivery&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Delivery& d) {
  return out << d.operation << " [" << d.recordTag << "] [" << d.lineBuffer << "] lineTag ["
             << d.lineTag << "]";
}

// Feeds text as the source text and asks for logical lines the way the interpreter does: the
// lineBuffer emptied, then TakePendingLine when a line is pending, else ReadLogicalLine.
class LogicalLines {
 public:
  explicit LogicalLines(std::string text) : source_(std::move(text)) {}

  std::vector<Delivery> Ask(int calls, std::vector<int>* indexes = nullptr) {
    std::vector<Delivery> got;
    RunResult run = RunWithConsole("", [&] {
      TestProgram().Reset();
      TestProgram().import.reader.sourceText.Bind(&source_, ChannelMode::kInput);
      for (int i = 0; i < calls; ++i) {
        TestProgram().import.reader.lineBuffer.Clear();
        bool take =
            TestProgram().import.window.index != 0 && TestProgram().import.window.linePending;
        take ? TakePendingLine(TestImport()) : ReadLogicalLine(TestImport());
        got.push_back({take ? "take" : "read",
                       std::string(TestProgram().import.reader.recordTag.View()),
                       std::string(TestProgram().import.reader.lineBuffer.View()),
                       std::string(TestProgram().import.window.lineTag.View())});
        if (indexes != nullptr) indexes->push_back(TestProgram().import.window.index);
      }
    });
    TestProgram().import.reader.sourceText.Bind(nullptr, ChannelMode::kClosed);
    EXPECT_FALSE(run.ended) << "the program ended while reading";
    return got;
  }

 private:
  MemoryInput source_;
};

struct ReaderCase {
  const char* name;
  std::string text;
  std::vector<Delivery> expected;
};

void PrintTo(const ReaderCase& c, std::ostream* out) {
  *out << c.name;
}

class LogicalLineTable : public testing::TestWithParam<ReaderCase> {};

TEST_P(LogicalLineTable, DeliversTheLogicalLines) {
  const ReaderCase& c = GetParam();
  LogicalLines lines(c.text);
  std::vector<Delivery> got = lines.Ask(static_cast<int>(c.expected.size()));
  ASSERT_EQ(got.size(), c.expected.size());
  for (std::size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], c.expected[i]) << "call " << i + 1;
}

const std::string k97a(97, 'a');
const std::string k97b(97, 'b');
const std::string k97c(97, 'c');

INSTANTIATE_TEST_SUITE_P(
    Cases, LogicalLineTable,
    testing::Values(
        // The first line of a fresh window comes twice, first without its text.
        ReaderCase{"FirstLineTwiceThenContinued",
                   "cal\r\n * D = 10 x\r\n    continued\r\n$$ NAME@@\r\n",
                   {{"read", "cal", "", "cal"},
                    {"take", "cal", "", " * "},
                    {"take", " * ", "D = 10 x  continued", "$$ "},
                    {"take", "$$ ", "NAME@@", "end"}}},
        // Past the end every raw line reads as "end", from a fresh window too.
        ReaderCase{"EndOfTextReadsAsEnd",
                   "abc\r\n",
                   {{"read", "abc", "", "abc"},
                    {"take", "abc", "", "end"},
                    {"take", "end", "", "end"},
                    {"take", "end", "", "end"}}},
        ReaderCase{
            "EmptyTextReadsAsEnd", "", {{"read", "end", "", "end"}, {"take", "end", "", "end"}}},
        ReaderCase{
            "CtrlZEndsTheText",
            "abc x\r\n\x1A"
            "def y\r\n",
            {{"read", "abc", "", "abc"}, {"take", "abc", "x", "end"}, {"take", "end", "", "end"}}},
        ReaderCase{
            "LastLineWithoutLineEnd",
            "abc x\r\ndef y",
            {{"read", "abc", "", "abc"}, {"take", "abc", "x", "def"}, {"take", "def", "y", "end"}}},
        // A line of one or two characters ends the line before it and is pending itself.
        ReaderCase{"ShortLinesArePendingWithShortTags",
                   "abc text\r\nxy\r\nq\r\nnext\r\n",
                   {{"read", "abc", "", "abc"},
                    {"take", "abc", "text", "xy"},
                    {"take", "xy", "", "q"},
                    {"take", "q", "", "nex"},
                    {"take", "nex", "t", "end"}}},
        // An empty line is dropped: the next call starts from a fresh TestProgram().import.window.
        ReaderCase{"EmptyLineIsDropped",
                   "one 1\r\n\r\ntwo 2\r\n",
                   {{"read", "one", "", "one"},
                    {"take", "one", "1", ""},
                    {"read", "two", "", "two"},
                    {"take", "two", "2", "end"}}},
        ReaderCase{
            "ThreeBlanksAddNothing",
            "$$ A\r\n   \r\n   \r\n * x\r\n",
            {{"read", "$$ ", "", "$$ "}, {"take", "$$ ", "A", " * "}, {"take", " * ", "x", "end"}}},
        ReaderCase{"ContinuationKeepsItsOwnBlanks",
                   "abcX  \r\n     2.0\r\nxyz\r\n",
                   {{"read", "abc", "", "abc"}, {"take", "abc", "X   2.0", "xyz"}}},
        ReaderCase{"ContinuationFirstInFreshWindow",
                   "   lead\r\nabc\r\n",
                   {{"read", "   ", "lead", "abc"}, {"take", "abc", "", "end"}}},
        ReaderCase{"TextBeyondCharacter100IsLost",
                   "$$ " + k97a + "zzz\r\nxyz\r\n",
                   {{"read", "$$ ", "", "$$ "}, {"take", "$$ ", k97a, "xyz"}}},
        // 97 + 97 joins (195 characters); 97 + 195 does not: that line is dropped.
        ReaderCase{"ThirdLongLineIsDropped",
                   "$$ " + k97a + "\r\n   " + k97b + "\r\n   " + k97c + "\r\nxyzw\r\n",
                   {{"read", "$$ ", "", "$$ "},
                    {"take", "$$ ", k97a + " " + k97b, "   "},
                    {"read", "xyz", "", "xyz"},
                    {"take", "xyz", "w", "end"}}},
        // 156 + 97 = 253 joins to the full 254; 157 + 97 = 254 does not.
        ReaderCase{
            "JoinFillsTheBufferTo254",
            "$$ " + std::string(58, 'a') + "\r\n   " + k97b + "\r\n   " + k97c + "\r\nxyz\r\n",
            {{"read", "$$ ", "", "$$ "},
             {"take", "$$ ", std::string(58, 'a') + " " + k97b + " " + k97c, "xyz"}}},
        ReaderCase{
            "JoinPast254IsDropped",
            "$$ " + std::string(59, 'a') + "\r\n   " + k97b + "\r\n   " + k97c + "\r\nxyz\r\n",
            {{"read", "$$ ", "", "$$ "},
             {"take", "$$ ", std::string(59, 'a') + " " + k97b, "   "},
             {"read", "xyz", "", "xyz"}}},
        // Only the first slash-blank pair, once for every raw line read.
        ReaderCase{"SlashRuleOncePerRawLine",
                   "$$ a/ b/ c\r\nxyz\r\n$$ a/ b/ c/ d\r\n   e\r\nxyz\r\n",
                   {{"read", "$$ ", "", "$$ "},
                    {"take", "$$ ", "a/b/ c", "xyz"},
                    {"take", "xyz", "", "$$ "},
                    {"take", "$$ ", "a/b/c/ d e", "xyz"}}},
        // The empty line that ends a logical line and is dropped is a raw line read too.
        ReaderCase{"SlashRuleOnTheDroppedLine",
                   "$$ a/ b/ c\r\n\r\nxyz\r\n",
                   {{"read", "$$ ", "", "$$ "},
                    {"take", "$$ ", "a/b/ c", ""},
                    {"read", "xyz", "", "xyz"}}},
        ReaderCase{"SlashAtLineEndJoinsWithoutBlank",
                   "$$ 1.0/\r\n   2.0\r\nxyz\r\n",
                   {{"read", "$$ ", "", "$$ "}, {"take", "$$ ", "1.0/2.0", "xyz"}}}),
    [](const testing::TestParamInfo<ReaderCase>& param) { return std::string(param.param.name); });

// Continuation lines one to four go into slots 2 to 5, every later one into slot 5 again, and a
// logical line takes any number of them.
TEST(LogicalLineSlots, SlotFiveIsReusedBeyondFourContinuationLines) {
  for (int continuations = 0; continuations <= 7; ++continuations) {
    std::string text = "$$ h\r\n";
    std::string joined = "h";
    for (int i = 1; i <= continuations; ++i) {
      text += "   c" + std::to_string(i) + "\r\n";
      joined += " c" + std::to_string(i);
    }
    text += "xyz\r\n";
    std::vector<int> indexes;
    std::vector<Delivery> got = LogicalLines(text).Ask(2, &indexes);
    EXPECT_EQ(got[1], (Delivery{"take", "$$ ", joined, "xyz"})) << continuations;
    EXPECT_EQ(indexes[1], std::min(continuations + 2, 5)) << continuations;
  }
}

}  // namespace
