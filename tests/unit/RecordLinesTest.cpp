/*
 * Checks the text helpers that turn an imported line into column values, one helper at a time and
 * without any file. A test writes its input straight into the reader state of TestProgram(), calls
 * the helper through TestImport(), and reads the result back from the same state. Because that
 * state is shared, each test sets the fields its helper reads before the call. The column tests at
 * the end work on local columns instead, so they leave the workspace alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "import/RecordLines.h"
#include "import/SourceText.h"
#include "support/MemoryConsole.h"

namespace {

struct BlankCase {
  std::string before;
  std::string after;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter of a
// failing case. Without it the struct would be shown as raw bytes.
void PrintTo(const BlankCase& c, std::ostream* out) {
  *out << '"' << c.before << '"';
}

class CollapseCases : public testing::TestWithParam<BlankCase> {};

TEST_P(CollapseCases, LeavesOneBlankPerRunExceptTwoBeforeTheLastCharacter) {
  TestProgram().import.reader.lineBuffer = GetParam().before;
  CollapseBlanks(TestImport());
  EXPECT_EQ(TestProgram().import.reader.lineBuffer.View(), GetParam().after);
}

// In "ab  c" the two blanks stand directly before the last character and stay; in "a  b  c" the
// first pair shrinks to one and only the second stays.
INSTANTIATE_TEST_SUITE_P(Examples, CollapseCases,
                         testing::Values(BlankCase{"1.5   2.25", "1.5 2.25"},
                                         BlankCase{"  1.5  2.25  ", "1.5 2.25"},
                                         BlankCase{"ab  c", "ab  c"},
                                         BlankCase{"a  b  c", "a b  c"},
                                         BlankCase{"1   2", "1 2"}));

// Around the rule: a longer run before the last character collapses, so does a run of two
// elsewhere; texts too short to hold a run, and tabs, stay as they are.
INSTANTIATE_TEST_SUITE_P(
    Edges, CollapseCases,
    testing::Values(BlankCase{"", ""}, BlankCase{"   ", ""}, BlankCase{" a ", "a"},
                    BlankCase{"a b", "a b"}, BlankCase{"a  b", "a  b"}, BlankCase{"a   b", "a b"},
                    BlankCase{"abc  d", "abc  d"}, BlankCase{"ab    c", "ab c"},
                    BlankCase{"a  b  c  d", "a b c  d"}, BlankCase{"1.0  2.0 3.0", "1.0 2.0 3.0"},
                    BlankCase{"a\t\t  b", "a\t\t  b"}, BlankCase{"a\t  \t b", "a\t \t b"}));

// The rule stated run by run: the text trimmed, then every run of blanks as one blank, except a
// run of exactly two blanks that ends at the next-to-last character.
std::string CollapsedRunByRun(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  // Trimming comes first because the exception counts from the last character that is not a blank.
  const std::string trimmed = text.substr(first, text.find_last_not_of(' ') - first + 1);
  std::string result;
  for (std::size_t at = 0; at < trimmed.size();) {
    // The trimmed text ends in a nonblank, so this search always finds a position. It equals at
    // when no run starts here.
    const std::size_t end = trimmed.find_first_not_of(' ', at);
    if (end == at) {
      result += trimmed[at++];
      continue;
    }
    // For "ab  c" the run starts at 2 and ends at 4, which is size 5 less 1, so both blanks stay.
    // In "a   b" the run is three long and becomes one.
    const bool twoBeforeTheLast = end - at == 2 && end == trimmed.size() - 1;
    result += twoBeforeTheLast ? "  " : " ";
    at = end;
  }
  return result;
}

// Every text of blanks and one other character up to 14 characters long.
TEST(CollapseBlanks, AgreesWithTheRunByRunRuleOnEveryShortText) {
  constexpr int kLongest = 14;
  for (int length = 0; length <= kLongest; ++length) {
    // Each bit of the pattern decides one position, a set bit giving a blank: length 3 with
    // pattern 2 is "x x". Over all lengths that makes 32767 texts.
    for (unsigned pattern = 0; pattern < (1u << length); ++pattern) {
      std::string text;
      for (int i = 0; i < length; ++i) text += (pattern >> i & 1u) ? ' ' : 'x';
      TestProgram().import.reader.lineBuffer = text;
      CollapseBlanks(TestImport());
      // An assertion, so the first mismatch ends the test instead of reporting thousands.
      ASSERT_EQ(TestProgram().import.reader.lineBuffer.View(), CollapsedRunByRun(text))
          << '"' << text << '"';
    }
  }
}

class RemoveCases : public testing::TestWithParam<BlankCase> {};

TEST_P(RemoveCases, DeletesEveryBlank) {
  TestProgram().import.reader.lineBuffer = GetParam().before;
  RemoveBlanks(TestImport());
  EXPECT_EQ(TestProgram().import.reader.lineBuffer.View(), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Cases, RemoveCases,
                         testing::Values(BlankCase{"SHAPE 01.DAT", "SHAPE01.DAT"},
                                         BlankCase{"  a  b c  ", "abc"}, BlankCase{"", ""},
                                         BlankCase{"    ", ""}, BlankCase{"a\tb c", "a\tbc"}));

struct NumberTextCase {
  std::string line;
  int start;
  int count;
  std::string text;
};

void PrintTo(const NumberTextCase& c, std::ostream* out) {
  *out << '"' << c.line << "\" from " << c.start << " for " << c.count;
}

class NumberTextCases : public testing::TestWithParam<NumberTextCase> {};

TEST_P(NumberTextCases, TakesThePartCutAt20WithoutTrailingBlanks) {
  const NumberTextCase& c = GetParam();
  TestProgram().import.reader.lineBuffer = c.line;
  TakeNumberText(TestImport(), c.start, c.count);
  EXPECT_EQ(TestProgram().import.reader.numberText.View(), c.text);
  EXPECT_EQ(TestProgram().import.reader.lineBuffer.View(),
            c.line);  // the line itself is not touched
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NumberTextCases,
    testing::Values(NumberTextCase{"1.5 2.25", 1, 4, "1.5"},
                    NumberTextCase{"1.5 2.25", 5, 14, "2.25"},
                    NumberTextCase{"5.0", 1, 0, ""},  // no blank: the X field is empty
                    NumberTextCase{"5.0", 1, 14, "5.0"},
                    NumberTextCase{"1.0 2.0 3.0", 5, 14, "2.0 3.0"},
                    NumberTextCase{"1.23456789012345678", 1, 14, "1.234567890123"},
                    NumberTextCase{"123456789012345678901234 5", 1, 25, "12345678901234567890"},
                    NumberTextCase{"1.5  ", 1, 14, "1.5"}, NumberTextCase{"", 1, 14, ""}));

TEST(EndLine, OnlyTheExactTagOrTheEndOfTheText) {
  struct Case {
    const char* tag;
    bool pastEnd;
    bool isEnd;
  };
  for (const Case& c : {Case{"end", false, true}, Case{"End", false, false},
                        Case{"END", false, false}, Case{" en", false, false},
                        Case{"en", false, false}, Case{"", false, false}, Case{"", true, true}}) {
    TestProgram().import.reader.recordTag = c.tag;
    TestProgram().import.reader.readPastEnd = c.pastEnd;
    EXPECT_EQ(IsEndLine(TestImport()), c.isEnd) << '"' << c.tag << '"' << c.pastEnd;
  }
  // The last case leaves readPastEnd set, which would make later tests see an end line whatever
  // their tag.
  TestProgram().Reset();
}

TEST(StoredCount, WithinTheColumnCapacity) {
  struct Case {
    std::int16_t typed;
    std::int16_t stored;
  };
  // Counts above 60 are held at 60 and negative ones become 0.
  for (const Case& c :
       {Case{0, 0}, Case{12, 12}, Case{60, 60}, Case{61, 60}, Case{32767, 60}, Case{-3, 0}}) {
    EXPECT_EQ(StoredCount(c.typed), c.stored) << c.typed;
  }
}

TEST(StoreNumberText, AnIndexPastTheColumnIsNeitherConvertedNorStored) {
  CoordColumn column{};
  TestProgram().import.reader.numberText = "1e99";  // would stop the program if it were stored
  StoreNumberText(TestImport(), column, 61, {19, 99});
  for (int i = 1; i <= kColumnCapacity; ++i) EXPECT_EQ(column[i], Real6{}) << i;
}

TEST(ClearColumns, ZeroesAllSixtyEntriesOfTheFourColumns) {
  CoordColumn columns[4];
  for (CoordColumn& column : columns) {
    // Every entry starts nonzero, so one that ClearColumns missed would show.
    for (int i = 1; i <= kColumnCapacity; ++i) column[i].bytes = {0x81, 1, 2, 3, 4, 5};
  }
  std::int16_t dataCount = 0, enhCount = 0;
  NameText name;
  ClearColumns({1, columns[0], columns[1], columns[2], columns[3], dataCount, enhCount, name});
  for (const CoordColumn& column : columns) {
    for (int i = 1; i <= kColumnCapacity; ++i) EXPECT_EQ(column[i], Real6{});
  }
}

}  // namespace
