#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>

#include "platform/CodePage437.h"
#include "platform/win32/WideName.h"

namespace {

// Windows' own code page 437 converter, as a second opinion on every glyph of the upper half.
TEST(CodePage437, EveryUpperByteShowsTheGlyphWindowsKnows) {
  for (int byte = 128; byte < 256; ++byte) {
    char in = static_cast<char>(byte);
    wchar_t out = 0;
    ASSERT_EQ(MultiByteToWideChar(437, 0, &in, 1, &out, 1), 1);
    EXPECT_EQ(Cp437Glyph(static_cast<std::uint8_t>(byte)), static_cast<char32_t>(out))
        << "byte " << byte;
  }
}

TEST(WideName, EveryByteGoesToItsGlyphAndBack) {
  char name[255];
  for (int i = 0; i < 254; ++i) name[i] = static_cast<char>(i + 1);
  wchar_t wide[kMaxWideName];
  ASSERT_TRUE(ToWideName(std::string_view(name, 254), wide));
  EXPECT_EQ(wide[0xBA - 1], L'\u2551');
  EXPECT_EQ(wide['/' - 1], L'/');
  char back[256];
  ASSERT_EQ(FromWideName(wide, back, sizeof back), 254);
  EXPECT_EQ(std::string_view(back, 254), std::string_view(name, 254));
}

TEST(WideName, CharactersBeyondCodePage437AndTooLongNames) {
  char back[8];
  EXPECT_EQ(FromWideName(L"a\u20ACb", back, sizeof back), 3);  // the euro sign is not in it
  EXPECT_STREQ(back, "a?b");
  EXPECT_EQ(FromWideName(L"\U0001F600", back, sizeof back), 1);  // a surrogate pair: one "?"
  EXPECT_STREQ(back, "?");
  EXPECT_EQ(FromWideName(L"12345678", back, sizeof back), -1);
  static wchar_t wide[kMaxWideName];
  EXPECT_FALSE(ToWideName(std::string(kMaxWideName, 'a'), wide));
}

}  // namespace
