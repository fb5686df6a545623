/*
 * Checks that whole UTF-8 characters pass unchanged, that markup characters are escaped for XML,
 * and that length counts characters, not bytes.
 */
#include <gtest/gtest.h>

#include "shapetool/Utf8Text.h"

namespace {

TEST(Utf8Text, BytesThatBeginNoCharacterAndControlsShowAsQuestionMarks) {
  struct Case {
    std::string bytes;
    const char* clean;
  };
  // Each bad byte gets its own question mark: the three bytes of the surrogate give three, not
  // one.
  const Case cases[] = {
      {"s1.shp", "s1.shp"},
      {"\xC3\xA9t\xC3\xA9.shp", "\xC3\xA9t\xC3\xA9.shp"},
      {"\xE2\x96\xB2", "\xE2\x96\xB2"},
      {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
      {"a\xFFz", "a?z"},
      {"\xC0\xAF", "??"},       // overlong
      {"\xED\xA0\x80", "???"},  // a surrogate
      {"\xE2\x96", "??"},       // cut short
      {"tab\there\n", "tab?here?"},
  };
  for (const Case& c : cases) EXPECT_EQ(CleanUtf8(c.bytes), c.clean) << c.bytes;
  EXPECT_EQ(XmlText("a<b>&\"c'\x01"), "a&lt;b&gt;&amp;&quot;c&apos;?");
  EXPECT_EQ(Utf8Length("\xC3\xA9t\xC3\xA9"), 3u);
}

}  // namespace
