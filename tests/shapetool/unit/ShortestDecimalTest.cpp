/*
 * Checks that a six-byte real is written with the fewest digits that still read back to the same
 * six bytes. Fixed examples and the two range ends pin the exact texts. Random values then go
 * through ShortestDecimal and back through ReadReal6. For those, Split takes the text apart, and
 * DecimalText builds its neighbours with one digit fewer, none of which may read back to the
 * value.
 */
#include <gtest/gtest.h>

#include <random>

#include "shapetool/ShortestDecimal.h"
#include "shapetool/SixByteReal.h"

namespace {

Real6 Stored(const char* text) {
  Real6 value;
  EXPECT_EQ(ReadReal6(text, value), RealReading::kRead) << text;
  return value;
}

// A text that ReadReal6 refuses counts as not reading back, so a candidate beyond the range needs
// no case of its own.
bool ReadsBack(const std::string& text, const Real6& value) {
  Real6 read;
  return ReadReal6(text, read) == RealReading::kRead && read == value;
}

struct Example {
  const char* typed;
  const char* shortest;
};

TEST(ShortestDecimal, ExamplesInBothForms) {
  // The pairs 1e14 and 1e15, and 0.000001 and 1e-7, hold the places where the text changes between
  // plain digits and an exponent.
  const Example cases[] = {
      {"0", "0"},
      {"3.25", "3.25"},
      {"-1", "-1"},
      {"0.1", "0.1"},
      {"-0.001", "-0.001"},
      {"120", "120"},
      {"123456789012", "123456789012"},
      {"1e14", "100000000000000"},
      {"1e15", "1e15"},
      {"1.5e20", "1.5e20"},
      {"0.000001", "0.000001"},
      {"1e-7", "1e-7"},
      {"-2.5e-30", "-2.5e-30"},
      {"1e38", "1e38"},
      {"1e-38", "1e-38"},
      {"3.14159265358979", "3.14159265359"},  // 40 bits keep about 12 digits
  };
  for (const Example& c : cases) EXPECT_EQ(ShortestDecimal(Stored(c.typed)), c.shortest) << c.typed;
}

TEST(ShortestDecimal, TheRangeEnds) {
  const Real6 largest{{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}};
  const Real6 smallest{{0x01, 0, 0, 0, 0, 0}};
  for (const Real6& value : {largest, smallest}) {
    EXPECT_TRUE(ReadsBack(ShortestDecimal(value), value)) << ShortestDecimal(value);
  }
  EXPECT_EQ(ShortestDecimal(largest), "1.701411834603e38");
  EXPECT_EQ(ShortestDecimal(smallest), "2.938735877056e-39");
  // The last byte has its sign bit set too, and the text must still be "0" without a minus.
  EXPECT_EQ(ShortestDecimal(Real6{{0, 7, 7, 7, 7, 0xFF}}), "0");  // E = 0 is 0 whatever follows
}

// The significant digits of a text in the form written (sign, digits, point, exponent).
struct Digits {
  bool negative = false;
  std::string digits;  // without leading zeros
  int exponent = 0;    // value = digits x 10^exponent
};

// "1.701411834603e38" gives the digits 1701411834603 and the exponent 38 - 12 = 26; "120" gives 12
// and 1.
Digits Split(const std::string& text) {
  Digits d;
  std::size_t at = 0;
  if (text[at] == '-') {
    d.negative = true;
    ++at;
  }
  int afterPoint = 0;
  bool point = false;
  for (; at < text.size() && text[at] != 'e'; ++at) {
    if (text[at] == '.') {
      point = true;
      continue;
    }
    // Counted before leading zeros are skipped: "-0.001" has the single digit 1 but three places,
    // so its exponent is -3.
    if (point) ++afterPoint;
    if (d.digits.empty() && text[at] == '0') continue;
    d.digits += text[at];
  }
  d.exponent = -afterPoint + (at < text.size() ? std::stoi(text.substr(at + 1)) : 0);
  while (d.digits.size() > 1 && d.digits.back() == '0') {
    d.digits.pop_back();
    ++d.exponent;
  }
  return d;
}

// Every six-byte real: its text reads back to the same bytes, and no text with one significant
// digit fewer does (the texts one digit shorter nearest the value are all among these three).
TEST(ShortestDecimal, ReadsBackAndNoShorterTextDoes) {
  std::mt19937_64 random(5);
  for (int round = 0; round < 3000; ++round) {
    Real6 value;
    const std::uint64_t bits = random();
    for (int i = 0; i < 6; ++i) value.bytes[i] = static_cast<std::uint8_t>(bits >> (8 * i));
    // A first byte of 0 means the value 0 whatever follows, and its text could not bring the other
    // bytes back.
    if (value.bytes[0] == 0) value.bytes[0] = 1;
    const std::string text = ShortestDecimal(value);
    ASSERT_TRUE(ReadsBack(text, value)) << text;
    const Digits d = Split(text);
    if (d.digits.size() < 2) continue;
    const std::uint64_t cut = std::stoull(d.digits.substr(0, d.digits.size() - 1));
    // For 3.25 the digits are 325 and the exponent -2, so cut is 32 and the candidates are 3.1,
    // 3.2 and 3.3.
    for (std::uint64_t shorter : {cut - 1, cut, cut + 1}) {
      // Happens when cut is 1, as for 1.5; zero can't equal the value.
      if (shorter == 0) continue;
      const std::string candidate =
          DecimalText(d.negative, std::to_string(shorter), d.exponent + 1);
      EXPECT_FALSE(ReadsBack(candidate, value)) << text << " and " << candidate;
    }
  }
}

}  // namespace
