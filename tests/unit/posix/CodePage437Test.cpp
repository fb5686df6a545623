/*
 * Checks the code page 437 mapping in both directions, byte to glyph and glyph to byte. The upper
 * half is compared with iconv, and a few of its bytes with literal glyphs too, so these are
 * checked even where iconv has no such converter. The round trip over all 256 bytes then ties the
 * two directions together.
 */
#include <gtest/gtest.h>
#include <iconv.h>

#include <cstdint>

#include "platform/CodePage437.h"

namespace {

// The C library's own code page 437 converter, as a second opinion on every glyph.
char32_t GlyphByTheCLibrary(std::uint8_t byte) {
  // Naming the byte order keeps iconv from putting a byte order mark before the glyph, which would
  // fill the four bytes of out.
  iconv_t converter = iconv_open("UTF-32LE", "IBM437");
  if (converter == reinterpret_cast<iconv_t>(-1)) return 0;
  char in[1] = {static_cast<char>(byte)};
  unsigned char out[4] = {};
  char* from = in;
  char* to = reinterpret_cast<char*>(out);
  std::size_t left = 1;
  std::size_t room = sizeof out;
  std::size_t result = iconv(converter, &from, &left, &to, &room);
  iconv_close(converter);
  if (result == static_cast<std::size_t>(-1)) return 0;
  // Joined low byte first whatever the host's byte order: 0xBA gives 51 25 00 00, which is U+2551.
  return static_cast<char32_t>(out[0] | out[1] << 8 | out[2] << 16 | out[3] << 24);
}

TEST(CodePage437, EveryUpperByteShowsTheGlyphTheCLibraryKnows) {
  if (GlyphByTheCLibrary(0xBA) == 0) GTEST_SKIP() << "no IBM437 converter installed";
  for (int byte = 128; byte < 256; ++byte) {
    EXPECT_EQ(Cp437Glyph(static_cast<std::uint8_t>(byte)),
              GlyphByTheCLibrary(static_cast<std::uint8_t>(byte)))
        << "byte " << byte;
  }
}

TEST(CodePage437, TheScreenCharactersOfTheMenu) {
  struct Case {
    std::uint8_t byte;
    char32_t glyph;
  };
  for (Case c : {Case{186, U'║'},
                 {177, U'▒'},
                 {178, U'▓'},
                 {200, U'╚'},
                 {205, U'═'},
                 {253, U'²'},
                 {255, U'\u00A0'}}) {
    EXPECT_EQ(Cp437Glyph(c.byte), c.glyph) << int(c.byte);
  }
}

TEST(CodePage437, AsciiAndControlBytesAreThemselves) {
  for (int byte = 0; byte < 128; ++byte) {
    EXPECT_EQ(Cp437Glyph(static_cast<std::uint8_t>(byte)), static_cast<char32_t>(byte));
    EXPECT_EQ(Cp437ByteFor(static_cast<char32_t>(byte)), byte);
  }
}

// This can hold only if no two bytes share a glyph.
TEST(CodePage437, EveryGlyphLeadsBackToItsByte) {
  for (int byte = 0; byte < 256; ++byte) {
    EXPECT_EQ(Cp437ByteFor(Cp437Glyph(static_cast<std::uint8_t>(byte))), byte);
  }
}

// The smiley has no byte because byte 1 maps to the control character itself, and byte 225 is the
// German sharp s, not beta.
TEST(CodePage437, CharactersItLacksAreAQuestionMark) {
  // the euro sign, a smiley face, a Greek small beta, a Latin-1 copyright sign, an emoji
  for (char32_t c : {U'€', U'☺', U'β', U'©', U'\U0001F600'}) EXPECT_EQ(Cp437ByteFor(c), '?');
}

}  // namespace
