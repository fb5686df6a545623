#include <gtest/gtest.h>

#include <string>

#include "runtime/FixedString.h"

namespace {

TEST(FixedString, AssigningAndJoiningCutAtTheCapacity) {
  FixedString<3> tag = "$$ NAME";
  EXPECT_EQ(tag.View(), "$$ ");
  FixedString<5> text = "ab";
  text.Append("cdefg");
  EXPECT_EQ(text.View(), "abcde");
  text.Append('x');
  EXPECT_EQ(text.View(), "abcde");
  FixedString<255> longest(std::string(300, 'a'));
  EXPECT_EQ(longest.Length(), 255);
  FixedString<2> shorter;
  shorter = longest;
  EXPECT_EQ(shorter.View(), "aa");
}

// A name cut at its capacity is never used as a name: the text knows that it lost characters.
TEST(FixedString, RemembersThatItLostCharactersUntilItHoldsAWholeTextAgain) {
  FixedString<3> tag = "abc";
  EXPECT_FALSE(tag.WasCut());
  tag = "abcd";
  EXPECT_TRUE(tag.WasCut());
  FixedString<3> copy = tag;
  EXPECT_TRUE(copy.WasCut());
  FixedString<10> wider;
  wider = tag;  // a copy of a cut text is cut, even where the whole text would fit
  EXPECT_TRUE(wider.WasCut());
  tag.Truncate(1);  // shortened on purpose: still not the text given
  EXPECT_TRUE(tag.WasCut());
  tag = "ab";
  EXPECT_FALSE(tag.WasCut());
  tag.Append('c');
  EXPECT_FALSE(tag.WasCut());
  tag.Append('d');
  EXPECT_TRUE(tag.WasCut());
  tag.Clear();
  EXPECT_FALSE(tag.WasCut());
  tag.MarkCut();
  EXPECT_TRUE(tag.WasCut());
}

struct PartCase {
  const char* text;
  int start, count;
  const char* part;
};

TEST(SubText, StartAndCountAreClippedToTheText) {
  const PartCase cases[] = {
      {"abcdef", 2, 3, "bcd"}, {"abcdef", 0, 2, "ab"}, {"abcdef", -5, 2, "ab"},
      {"abcdef", 6, 1, "f"},   {"abcdef", 7, 1, ""},   {"abcdef", 4, 100, "def"},
      {"abcdef", 2, 0, ""},    {"abcdef", 2, -1, ""},  {"", 1, 1, ""},
  };
  for (const PartCase& c : cases) {
    EXPECT_EQ(SubText(c.text, c.start, c.count), c.part)
        << c.text << " from " << c.start << " count " << c.count;
  }
}

struct SearchCase {
  const char* pattern;
  const char* text;
  int position;
};

TEST(FindText, GivesThe1BasedPositionOfTheFirstOccurrence) {
  const SearchCase cases[] = {
      {" ", "12 34 5", 3}, {"ab", "xxabab", 3}, {"a", "abc", 1}, {"z", "abc", 0},
      {"abcd", "abc", 0},  {"", "abc", 0},      {"c", "", 0},
  };
  for (const SearchCase& c : cases) {
    EXPECT_EQ(FindText(c.pattern, c.text), c.position) << '"' << c.pattern << "\" in " << c.text;
  }
}

}  // namespace
