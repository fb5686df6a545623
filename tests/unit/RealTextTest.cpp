/*
 * Checks how reals are written as text, parsed from text and read from an input channel. Output
 * cases print through PutReal on a memory console and compare the exact characters, padding
 * included. Parsing cases call ParseReal directly and look at both the value and the error
 * position. Reading cases go through GetReal, where a bad token leaves a pending failure that ends
 * the run only at CheckIo, so the order of read, skip and check matters. Values are built from
 * mantissa and exponent or from stored bytes, which keeps decimal literals and their rounding out
 * of the expectations.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>

#include "numbers/Real6.h"
#include "numbers/RealText.h"
#include "runtime/CheckedReal.h"
#include "runtime/RealChannel.h"
#include "runtime/Termination.h"
#include "support/ExtendedValues.h"
#include "support/MemoryConsole.h"

// Expected texts and values off the rounding edges were worked out independently, with exact
// rational arithmetic on the binary values (Python's fractions module), not taken from this code.

namespace {

// Appears in messages as 000C:0063, since both parts are printed in hexadecimal.
constexpr FailureSite kSite = {12, 99};

// The value as it comes back from a Real6: rounded to 40 bits, half up by the 41st.
Extended AsReal6(Extended value) {
  return ToExtended(ToReal6(TestRt(), value, kSite));
}

// m x 2^exponent, exactly.
Extended Bits(std::uint64_t m, int exponent) {
  // The sign is fixed as positive, so negative cases put a minus in front: -Bits(5, -1) is -5 / 2
  // = -2.5.
  return FromParts(false, m, exponent);
}

// The value of a Real6 image, exponent byte first as stored.
Extended Stored(std::uint8_t e, std::uint8_t f1, std::uint8_t f2, std::uint8_t f3, std::uint8_t f4,
                std::uint8_t f5) {
  // Exponent byte 0x81 stands for 2^0, and the top bit of f5 is the sign: 0x82 with f5 = 0x20 is 2
  // x (1 + 32/128) = 2.5.
  return ToExtended(Real6{{e, f1, f2, f3, f4, f5}});
}

// Only the captured text is returned; whether the run ended early is not looked at, so a failure
// would show as a wrong text.
std::string Printed(Extended value, int width, int decimals) {
  return RunWithConsole("", [&] { PutReal(TestRt().out, value, width, decimals); }).output;
}

// ---- output ----

struct OutputCase {
  const char* what;
  Extended value;
  // The four texts belong to width 23 without decimals and to 7:1, 9:2 and 4:1. A width is a
  // minimum: 1000 in 4:1 is printed in full as 1000.0.
  const char* width23;
  const char* fixed7_1;
  const char* fixed9_2;
  const char* fixed4_1;
};

class RealOutputForms : public testing::TestWithParam<OutputCase> {};

TEST_P(RealOutputForms, AllFourFormsInUse) {
  const OutputCase& c = GetParam();
  EXPECT_EQ(Printed(c.value, 23, kNoDecimals), c.width23) << c.what;
  EXPECT_EQ(Printed(c.value, 7, 1), c.fixed7_1) << c.what;
  EXPECT_EQ(Printed(c.value, 9, 2), c.fixed9_2) << c.what;
  EXPECT_EQ(Printed(c.value, 4, 1), c.fixed4_1) << c.what;
}

// Digits come from the stored 40 bits, which is why 0.1 ends in 23 at width 23. In fixed form a
// half is rounded up in magnitude, so 0.125 gives 0.13 and -0.75 gives -0.8, and -0.04 keeps its
// minus although no digit is left.
INSTANTIATE_TEST_SUITE_P(
    ValueTable, RealOutputForms,
    testing::Values(
        OutputCase{"1", AsReal6(1), " 1.00000000000000E+0000", "    1.0", "     1.00", " 1.0"},
        OutputCase{"-2.5", AsReal6(-Bits(5, -1)), "-2.50000000000000E+0000", "   -2.5", "    -2.50",
                   "-2.5"},
        OutputCase{"0", AsReal6(0), " 0.00000000000000E+0000", "    0.0", "     0.00", " 0.0"},
        OutputCase{"0.125", AsReal6(Bits(1, -3)), " 1.25000000000000E-0001", "    0.1", "     0.13",
                   " 0.1"},
        OutputCase{"-0.75", AsReal6(-Bits(3, -2)), "-7.50000000000000E-0001", "   -0.8",
                   "    -0.75", "-0.8"},
        OutputCase{"1000", AsReal6(1000), " 1.00000000000000E+0003", " 1000.0", "  1000.00",
                   "1000.0"},
        OutputCase{"0.1", Stored(0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C), " 1.00000000000023E-0001",
                   "    0.1", "     0.10", " 0.1"},
        OutputCase{"-0.04", Stored(0x7C, 0x71, 0x3D, 0x0A, 0xD7, 0xA3), "-4.00000000000205E-0002",
                   "   -0.0", "    -0.04", "-0.0"}));

// Fixed form works on the 18 significant digits and not on a shorter text. The value near 99.95 is
// really 99.9499999999534, so one decimal gives 99.9 while two give 99.95. A carry may add a
// digit: 9.96 becomes 10.0. Fixed form lasts up to a decimal exponent of 35; from 36 on the
// scientific form takes over, whatever the width.
INSTANTIATE_TEST_SUITE_P(
    RoundingEdges, RealOutputForms,
    testing::Values(
        // e = 38 in fixed form: the scientific form with 18 digits, wider than every field
        OutputCase{"largest Real6", Bits((std::uint64_t{1} << 40) - 1, 87),
                   " 1.70141183460314E+0038", " 1.70141183460314489E+0038",
                   " 1.70141183460314489E+0038", " 1.70141183460314489E+0038"},
        OutputCase{"smallest Real6", Bits(1, -128), " 2.93873587705572E-0039", "    0.0",
                   "     0.00", " 0.0"},
        // 1 + 2^-40 is exactly half a unit of the 40th bit: stored as 1 + 2^-39
        OutputCase{"41st bit rounds up", AsReal6(1 + Bits(1, -40)), " 1.00000000000182E+0000",
                   "    1.0", "     1.00", " 1.0"},
        OutputCase{"41st bit 0", AsReal6(1 + Bits(1, -40) - Bits(1, -63)),
                   " 1.00000000000000E+0000", "    1.0", "     1.00", " 1.0"},
        OutputCase{"wider than its field", Stored(0x91, 0xF4, 0xFD, 0x64, 0x20, 0x71),
                   " 1.23456789000034E+0005", "123456.8", "123456.79", "123456.8"},
        OutputCase{"carry out into a sixth digit", Stored(0x91, 0x52, 0xB8, 0xFE, 0x4F, 0xC3),
                   "-9.99999900000095E+0004", "-100000.0", "-99999.99", "-100000.0"},
        // beyond the 18 digits the integer part is filled with zeros
        OutputCase{"1e20", Stored(0xC3, 0xAC, 0xC5, 0xEB, 0x78, 0x2D), " 9.99999999999486E+0019",
                   "99999999999948619800.0", "99999999999948619800.00", "99999999999948619800.0"},
        OutputCase{"e = 35, still fixed", Stored(0xF8, 0xC9, 0x7B, 0xCE, 0x97, 0x40),
                   " 9.99999999999967E+0035", "999999999999966543000000000000000000.0",
                   "999999999999966543000000000000000000.00",
                   "999999999999966543000000000000000000.0"},
        OutputCase{"e = 36, scientific", Stored(0xFB, 0xBB, 0x1A, 0xC2, 0xBD, 0xF0),
                   "-9.99999999999725E+0036", "-9.99999999999724758E+0036",
                   "-9.99999999999724758E+0036", "-9.99999999999724758E+0036"},
        OutputCase{"carry out of the first digit", Stored(0x84, 0xC3, 0xF5, 0x28, 0x5C, 0x1F),
                   " 9.96000000000640E+0000", "   10.0", "     9.96", "10.0"},
        // no digit kept: the first digit alone decides
        OutputCase{"0.06", Stored(0x7C, 0x29, 0x5C, 0x8F, 0xC2, 0x75), " 6.00000000000023E-0002",
                   "    0.1", "     0.06", " 0.1"},
        OutputCase{"0.05", Stored(0x7C, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C), " 5.00000000000114E-0002",
                   "    0.1", "     0.05", " 0.1"},
        OutputCase{"99.95 below its half", Stored(0x87, 0x66, 0x66, 0x66, 0xE6, 0x47),
                   " 9.99499999999534E+0001", "   99.9", "    99.95", "99.9"}));

// Width and decimals are part of the case, for combinations outside the four forms above.
struct SizedCase {
  const char* what;
  Extended value;
  int width;
  int decimals;
  const char* text;
};

// Named by what it shows: its bytes hold the padding of the extended value, which differs from
// one run to the next on some systems and would change the test's name.
void PrintTo(const SizedCase& c, std::ostream* os) {
  *os << c.what;
}

class RealOutputWidths : public testing::TestWithParam<SizedCase> {};

// Without decimals the number of digits is the width less 8, for sign, point and exponent, held
// between 2 and 18. Width 23 gives 15 digits and width 10 gives 2; width 5 still gives 2 and
// overruns its field, while width 30 would give 22, stays at 18 and is padded on the left.
// Reducing to 18 digits sends ties to even, but the later rounding to the shown digits goes half
// up, so -2.5 without decimals is -3.
TEST_P(RealOutputWidths, DigitsAndLayout) {
  const SizedCase& c = GetParam();
  EXPECT_EQ(Printed(c.value, c.width, c.decimals), c.text) << c.what;
}

// Width 26 shows all 18 digits: they are the exact decimal value, correctly rounded.
INSTANTIATE_TEST_SUITE_P(
    Cases, RealOutputWidths,
    testing::Values(
        SizedCase{"1/3", Bits(0xAAAAAAAAAAAAAAABull, -65), 26, kNoDecimals,
                  " 3.33333333333333333E-0001"},
        SizedCase{"2/3", Bits(0xAAAAAAAAAAAAAAABull, -64), 26, kNoDecimals,
                  " 6.66666666666666667E-0001"},
        SizedCase{"2^64 - 1", Bits(~std::uint64_t{0}, 0), 26, kNoDecimals,
                  " 1.84467440737095516E+0019"},
        SizedCase{"2^64 - 1 fixed", Bits(~std::uint64_t{0}, 0), 30, 10,
                  "18446744073709551600.0000000000"},
        SizedCase{"largest extended", Bits(~std::uint64_t{0}, 16320), 26, kNoDecimals,
                  " 1.18973149535723177E+4932"},
        SizedCase{"largest extended fixed", Bits(~std::uint64_t{0}, 16320), 4, 1,
                  " 1.18973149535723177E+4932"},
        SizedCase{"smallest subnormal", Bits(1, -16445), 26, kNoDecimals,
                  " 3.64519953188247460E-4951"},
        SizedCase{"smallest normal", Bits(1, -16382), 26, kNoDecimals,
                  " 3.36210314311209351E-4932"},
        SizedCase{"1e-300", Bits(0xAB70FE17C79AC6CAull, -1060), 26, kNoDecimals,
                  " 1.00000000000000000E-0300"},
        // 134217728.0009765625 lies exactly between two 18-digit strings: the even one is kept
        SizedCase{"tie in the 19th digit", Bits((std::uint64_t{1} << 37) + 1, -10), 26, kNoDecimals,
                  " 1.34217728000976562E+0008"},
        SizedCase{"tie in the 19th digit fixed", Bits((std::uint64_t{1} << 37) + 1, -10), 30, 10,
                  "          134217728.0009765620"},
        // 0.125 - 2^-67 has the 18 digits 125000000000000000, then rounds half up again
        SizedCase{"rounded twice", Bits(1, -3) - Bits(1, -67), 9, 2, "     0.13"},
        SizedCase{"second rounding carries out", Bits(0x9FFFFFFFFFFFE97Bull, -60), 23, kNoDecimals,
                  " 1.00000000000000E+0001"},
        SizedCase{"two digits", Bits(2469, -1), 10, kNoDecimals, " 1.2E+0003"},
        SizedCase{"never fewer than two digits, never cut", Bits(2469, -1), 5, kNoDecimals,
                  " 1.2E+0003"},
        SizedCase{"never more than 18 digits", Bits(2469, -1), 30, kNoDecimals,
                  "     1.23450000000000000E+0003"},
        SizedCase{"no decimals: no point", -Bits(5, -1), 4, 0, "  -3"},
        SizedCase{"zero in the 18-digit form", 0, 26, kNoDecimals, " 0.00000000000000000E+0000"},
        SizedCase{"negative zero has no sign", -Extended(), 4, 1, " 0.0"},
        SizedCase{"more zeros than decimals", Bits(0xD1B71758E219652Cull, -75), 7, 2, "   0.00"}));

// ---- text to real ----

struct ParseCase {
  const char* text;
  Extended value;
  // 0 means success. Otherwise it is the position, counted from 1, of the character that cannot be
  // accepted, or the length plus 1 if the text ends too soon or the number is out of range: "12a"
  // gives 3, and so does "1E".
  int position;
};

class ParseRealCases : public testing::TestWithParam<ParseCase> {};

// A text with an error must also give the value 0. The nearest value is expected from the whole
// text: 18446744073709551619 is 2^64 + 3, halfway between 2^64 + 2 and 2^64 + 4, and goes to the
// latter, whose mantissa is even.
TEST_P(ParseRealCases, ValueAndErrorPosition) {
  const ParseCase& c = GetParam();
  // Starts at -1, which no case expects, so a position that is never set fails the test.
  int position = -1;
  Extended value = ParseReal(c.text, position);
  EXPECT_EQ(position, c.position) << '"' << c.text << '"';
  EXPECT_EQ(value, c.value) << '"' << c.text << '"';
  // The comparison above treats -0 and 0 as equal, so the sign is tested separately; "-." is a
  // case where it matters.
  EXPECT_FALSE(SignBit(value) && value == 0) << "no negative zero";
}

// Blanks are allowed in front but not behind: " 7 " fails at its third character. A point without
// digits is accepted as 0.
INSTANTIATE_TEST_SUITE_P(Examples, ParseRealCases,
                         testing::Values(ParseCase{"12.5", Bits(25, -1), 0},
                                         ParseCase{"  -3E2", -300, 0}, ParseCase{"12a", 0, 3},
                                         ParseCase{" 7 ", 0, 3}, ParseCase{"abc", 0, 1},
                                         ParseCase{"-x", 0, 2}, ParseCase{"1E", 0, 3},
                                         ParseCase{"", 0, 1}, ParseCase{".", 0, 0}));

// A dollar sign starts a hexadecimal exponent, so 1E$10 is 10^16 and 1e-$a is 10^-10; at least one
// hexadecimal digit must follow it. A second sign or point is refused at its own position.
INSTANTIATE_TEST_SUITE_P(
    Syntax, ParseRealCases,
    testing::Values(ParseCase{"   ", 0, 4}, ParseCase{"+", 0, 2}, ParseCase{"--1", 0, 2},
                    ParseCase{"\t1", 0, 1},  // only blanks are skipped
                    ParseCase{"+.5", Bits(1, -1), 0}, ParseCase{"-.", 0, 0}, ParseCase{"5.", 5, 0},
                    ParseCase{"1.5.3", 0, 4}, ParseCase{"1e5x", 0, 4}, ParseCase{"1E+", 0, 4},
                    ParseCase{"1e-2", Bits(0xA3D70A3D70A3D70Aull, -70), 0},
                    ParseCase{"1E$10", 10000000000000000, 0},
                    ParseCase{"1e-$a", Bits(0xDBE6FECEBDEDD5BFull, -97), 0}, ParseCase{"1E$", 0, 4},
                    ParseCase{"1E$G", 0, 4}, ParseCase{"1,5", 0, 2},
                    ParseCase{"0.000000000000000000000000000000000001",
                              Bits(0xAA242499697392D3ull, -183), 0},
                    ParseCase{"0.1", Bits(0xCCCCCCCCCCCCCCCDull, -67), 0}));

// 1 + 2^-64 lies halfway between 1 and the next extended value 1 + 2^-63, 2^64 + 1 halfway
// between 2^64 and 2^64 + 2: ties go to the even mantissa.
INSTANTIATE_TEST_SUITE_P(
    RoundingOnce, ParseRealCases,
    testing::Values(
        ParseCase{"1.0000000000000000000542101086242752217003726400434970855712890625", 1, 0},
        ParseCase{"-1.0000000000000000000542101086242752217003726400434970855712890625", -1, 0},
        ParseCase{"1.00000000000000000005421010862427522170037264004349708557128906251",
                  Bits(0x8000000000000001ull, -63), 0},
        ParseCase{"1.0000000000000000001626303258728256651011179201304912567138671875",
                  Bits(0x8000000000000002ull, -63), 0},
        ParseCase{"18446744073709551617", Bits(std::uint64_t{1} << 63, 1), 0},
        ParseCase{"18446744073709551619", Bits((std::uint64_t{1} << 63) + 2, 1), 0}));

// The written exponent has a limit of its own: 4999 is refused even for a zero mantissa, whereas
// 4998 is accepted and only the resulting value decides. So 0e4998 is 0, 1e-4998 underflows
// quietly to 0 and 1E4998 overflows. 0.01E4934 is fine because it amounts to 1E4932. The smallest
// step is 2^-16445, and 1E-4950 is about 2.74 of them, hence a mantissa of 3.
INSTANTIATE_TEST_SUITE_P(
    RangeEdges, ParseRealCases,
    testing::Values(
        // just below and just above the midpoint between the largest value and 2^16384
        ParseCase{"1.18973149535723176505351158982e4932", Bits(~std::uint64_t{0}, 16320), 0},
        ParseCase{"1.18973149535723176505351158983e4932", 0, 37},
        ParseCase{"0.01E4934", Bits(0xD72CB2A95C7EF6CDull, 16320), 0},
        ParseCase{"1E4998", 0, 7},  // overflow
        ParseCase{"1E4999", 0, 7}, ParseCase{"1e-4999", 0, 8}, ParseCase{"0E4999", 0, 7},
        ParseCase{"1E$1387", 0, 8},                             // 4999 in hexadecimal
        ParseCase{"0e4998", 0, 0}, ParseCase{"1e-4998", 0, 0},  // underflow gives 0
        ParseCase{"1E-4950", Bits(3, -16445), 0},               // subnormal
        // around half the smallest subnormal value
        ParseCase{"1.822599765941237301264202e-4951", 0, 0},
        ParseCase{"1.822599765941237301264203e-4951", Bits(1, -16445), 0}));

// Texts of blanks, a sign, up to 19 digits and a point are read in one pass; the same text with
// an exponent goes through the general scan. Both give the same value.
TEST(ParseReal, OnePassFormAsTheGeneralScan) {
  // The fixed seed and the plain remainders below give the same texts on every platform, so a
  // failing text can be reproduced; the library's distributions would not promise that.
  std::mt19937_64 random(26);
  for (int i = 0; i < 20000; ++i) {
    // The remainder by 10^19 leaves at most 19 digits, the longest form the single pass takes.
    const std::string all = std::to_string(random() % 10000000000000000000ull);
    // Drawn as 64-bit numbers and brought to the width of a size (32 bits on i686).
    const std::string digits = all.substr(0, static_cast<std::size_t>(1 + random() % all.size()));
    // For the digits "12" this is 0 to 3, giving ".12", "1.2", "12." and, for 3, no point.
    const auto point = static_cast<std::size_t>(random() % (digits.size() + 2));  // beyond: none
    std::string text(static_cast<std::size_t>(random() % 3), ' ');
    if (random() % 4 != 0) text += random() % 2 == 0 ? '+' : '-';
    // Runs one step beyond the last digit, so that a point can also follow it.
    for (std::size_t at = 0; at <= digits.size(); ++at) {
      if (at == point) text += '.';
      if (at < digits.size()) text += digits[at];
    }
    int position = -1, generalPosition = -1;
    Extended value = ParseReal(text, position);
    // E0 multiplies by 1, so the text takes the other route without a change in value.
    Extended general = ParseReal(text + "E0", generalPosition);
    ASSERT_EQ(position, 0) << text;
    ASSERT_EQ(generalPosition, 0) << text;
    // The bits are compared because == would accept a zero of the wrong sign, for instance from
    // "-0".
    ASSERT_EQ(value.SignExponentBits(), general.SignExponentBits()) << text;
    ASSERT_EQ(value.MantissaBits(), general.MantissaBits()) << text;
  }
}

// ---- reading reals ----

struct TokenCase {
  const char* input;
  Extended value;
};

class GetRealTokens : public testing::TestWithParam<TokenCase> {};

TEST_P(GetRealTokens, ValueAndTheCharacterAfterTheToken) {
  const TokenCase& c = GetParam();
  // Both results start with values that no case expects, so a read that sets nothing is noticed.
  Extended value = -1;
  char after = 0;
  RunResult run = RunWithConsole(c.input, [&] {
    value = GetReal(TestRt().in);
    after = GetChar(TestRt().in);
    // Turns a pending failure into the end of the run; without it, run.ended would say nothing
    // about the reads.
    CheckIo(TestRt(), kSite);
  });
  EXPECT_FALSE(run.ended) << c.input;
  EXPECT_EQ(value, c.value) << c.input;
  EXPECT_EQ(after, '\r') << "the character that ends the token stays unread: " << c.input;
}

// Blanks, tabs and line ends before a token are skipped here, although ParseReal itself refuses a
// tab. In the last case the 64 kept characters are a 1 and 63 zeros; the "x!" behind them is
// consumed but never parsed, or the read would fail.
INSTANTIATE_TEST_SUITE_P(
    Cases, GetRealTokens,
    testing::Values(TokenCase{".5\r\n", Bits(1, -1)}, TokenCase{"5.\r\n", 5},
                    TokenCase{"1e3\r\n", 1000}, TokenCase{"1.0E+02\r\n", 100},
                    TokenCase{" \t\r\n\r\n  -2.5\r\n", -Bits(5, -1)},
                    // 64 characters are kept, the rest consumed and ignored
                    TokenCase{"1000000000000000000000000000000000000000000000000000000000000000"
                              "x!\r\n",
                              Bits(0x9B934C3B330C8577ull, 146)}));  // 10^63

// The second read skips whatever separates the numbers, blank or line end, so both inputs give the
// same pair. SkipLine comes after the two reads, since calling it between them would lose the 7 of
// the one-line form.
TEST(GetReal, TwoRealsInOneStatementOnOneLineOrTwo) {
  for (const char* input : {"12.5 7\r\n", "12.5\r\n7\r\n"}) {
    Extended first = 0, second = 0;
    RunResult run = RunWithConsole(input, [&] {
      first = GetReal(TestRt().in);
      second = GetReal(TestRt().in);
      SkipLine(TestRt().in);
      CheckIo(TestRt(), kSite);
    });
    EXPECT_FALSE(run.ended);
    EXPECT_EQ(first, Bits(25, -1)) << input;
    EXPECT_EQ(second, 7) << input;
  }
}

// Finding no token at all before the end of input counts as 0, unlike a token that is present but
// malformed.
TEST(GetReal, EndOfInputGivesZeroWithoutFailure) {
  Extended value = -1;
  RunResult run = RunWithConsole("  \r\n", [&] {
    value = GetReal(TestRt().in);
    CheckIo(TestRt(), kSite);
  });
  EXPECT_FALSE(run.ended);
  EXPECT_EQ(value, 0);
}

// GetReal returns 0 and only records the failure. SkipLine still comes back, and the run ends at
// CheckIo; the skipped flag proves that it got that far.
TEST(GetReal, BadTokenFailsWith106AtTheCheck) {
  // Numbers out of range, such as 1e4998, are reported with the same code as malformed ones.
  for (const char* input :
       {"1x\r\n", "abc\r\n", "1e\r\n", "1E5000\r\n", "1e4998\r\n", "+\r\n", "1,5\r\n"}) {
    Extended value = -1;
    bool skipped = false;
    RunResult run = RunWithConsole(input, [&] {
      value = GetReal(TestRt().in);
      SkipLine(TestRt().in);
      skipped = true;
      CheckIo(TestRt(), kSite);
    });
    EXPECT_TRUE(run.ended) << input;
    EXPECT_EQ(run.exitStatus, 106) << input;
    EXPECT_EQ(run.output, "Runtime error 106 at 000C:0063.\r\n") << input;
    EXPECT_EQ(value, 0) << input;
    EXPECT_TRUE(skipped);
  }
}

// A stream that gives its bytes and then fails every read with a read fault.
class FailingAfter final : public ByteStream {
 public:
  explicit FailingAfter(std::string bytes) : bytes_(std::move(bytes)) {}
  // The first call hands over the bytes, at most size of them, and each later call returns the
  // negated fault code. With "1e" and enough room the results are 2 and then the fault. Bytes that
  // did not fit are not offered again, so the text has to be shorter than the buffer.
  int Read(std::uint8_t* out, int size) override {
    if (given_) return -io_code::kReadFault;
    given_ = true;
    std::size_t n = std::min(bytes_.size(), static_cast<std::size_t>(size));
    std::copy_n(bytes_.begin(), n, out);
    return static_cast<int>(n);
  }
  int Write(const std::uint8_t*, int) override { return -io_code::kWriteFault; }

 private:
  std::string bytes_;
  bool given_ = false;
};

// The read fails after "1e", which then is no number either: the first failure is the one the
// check reports.
TEST(GetReal, AReadThatFailsInsideATokenEndsWithTheReadsCode) {
  // Declared outside the lambda because the channel is bound to its address and uses it throughout
  // the run.
  FailingAfter stream("1e");
  RunResult run = RunWithConsole("", [&] {
    // Has to happen inside the run, where it takes the place of the empty console input.
    TestRt().in.Bind(&stream, ChannelMode::kInput);
    GetReal(TestRt().in);
    // The fault arrives while GetReal looks for the end of the token. "1e" alone would give 106,
    // but the status already holds 161 and keeps it.
    CheckIo(TestRt(), kSite);
  });
  EXPECT_EQ(run.exitStatus, io_code::kReadFault);
  EXPECT_EQ(run.output, "Runtime error 161 at 000C:0063.\r\n");
}

}  // namespace
