/*
 * Pins down how a text channel turns bytes into characters, texts, lines and integers, and how it
 * lays out output. Most tests run a body on a console in memory and compare what it read or wrote.
 * The two refill tests bind a ChunkedInput to a channel of their own and compare GetTextInto and
 * SkipLine with a reference built from Peek and Take. Failures are recorded in a status: while one
 * is pending, reads and writes have no effect, and CheckIo ends the run with its code.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "runtime/Termination.h"
#include "runtime/TextChannel.h"
#include "support/MemoryConsole.h"

namespace {

// Runs body on a console fed with input and returns what it wrote.
std::string OutputOf(const std::string& input, const std::function<void()>& body) {
  return RunWithConsole(input, body).output;
}

TEST(LineRules, CarriageReturnIsReadAsCharacterAndItsLineFeedStays) {
  for (const char* input : {"A\r\nB\r\n", "A\nB\n"}) {  // a lone line feed acts as CR LF
    std::string got;
    OutputOf(input, [&] {
      TextChannel& in = TestRt().in;
      // Six reads fit both inputs: "A\nB\n" has four bytes, but each lone line feed is delivered
      // as two characters.
      for (int i = 0; i < 6; ++i) got += GetChar(in);
    });
    EXPECT_EQ(got, std::string("A\r\nB\r\n")) << input;
  }
}

// SkipLine runs to the next carriage return. Once that of the empty line has been taken, the line
// feed left behind no longer ends a line, so "second" is skipped as well and the next character is
// the t of "third".
TEST(LineRules, SkipAfterReadingTheCarriageReturnEatsTheNextLine) {
  std::string got;
  OutputOf("\r\nsecond\r\nthird\r\n", [&] {
    TextChannel& in = TestRt().in;
    got += GetChar(in);  // the carriage return of the empty line
    SkipLine(in);        // the line feed, then the whole next line
    got += GetChar(in);
  });
  EXPECT_EQ(got, "\rt");
}

TEST(LineRules, EndOfInputReadsAs26AndIsNeverPassed) {
  // The first input simply runs out, the second stops at the character 26; the y after it must
  // never appear.
  for (const char* input : {"x", "x\x1Ay\r\n"}) {
    std::string got;
    std::int32_t number = -1;
    // Starts with old contents, as number starts at -1, to show that a read at the end stores an
    // empty text and a zero.
    FixedString<10> text = "old";
    OutputOf(input, [&] {
      TextChannel& in = TestRt().in;
      got += GetChar(in);
      got += GetChar(in);
      got += GetChar(in);
      SkipLine(in);
      GetText(in, text);
      number = GetInteger(in);
      CheckIo(TestRt(), {1, 1});
    });
    EXPECT_EQ(got, "x\x1A\x1A") << input;
    EXPECT_EQ(text.View(), "");
    EXPECT_EQ(number, 0);
  }
}

TEST(LineRules, TextStopsAtTheLineEndAndAtItsCapacity) {
  FixedString<4> first, second, third;
  OutputOf("abcdef\r\nlast", [&] {
    TextChannel& in = TestRt().in;
    GetText(in, first);
    // GetText leaves what did not fit, and the line end too, so a second call goes on in the same
    // line and only SkipLine moves to the next.
    GetText(in, second);  // the rest of the same line
    SkipLine(in);
    GetText(in, third);  // a last line without a line end is read normally
  });
  EXPECT_EQ(first.View(), "abcd");
  EXPECT_EQ(second.View(), "ef");
  EXPECT_EQ(third.View(), "last");
  // A text that left characters of its line behind (blanks too) knows that it was cut.
  EXPECT_TRUE(first.WasCut());
  EXPECT_FALSE(second.WasCut());
  EXPECT_FALSE(third.WasCut());
}

// Being full is not enough to count as cut; what comes next decides. A line end, the end of input
// or the character 26 after "abcd" means that the text was complete, while even a single blank
// means that something was left behind.
TEST(LineRules, ATextThatFillsItsCapacityIsCutOnlyWhenItsLineGoesOn) {
  struct Case {
    const char* input;
    bool cut;
  };
  for (const Case& c : {Case{"abcd\r\n", false}, Case{"abcd", false}, Case{"abcd\n", false},
                        Case{"abcd\x1A", false}, Case{"abcd \r\n", true}, Case{"abcde", true}}) {
    FixedString<4> text;
    OutputOf(c.input, [&] { GetText(TestRt().in, text); });
    EXPECT_EQ(text.View(), "abcd") << c.input;
    EXPECT_EQ(text.WasCut(), c.cut) << c.input;
  }
}

// An input that hands out at most chunk bytes a read, so that lines cross buffer refills.
class ChunkedInput final : public ByteStream {
 public:
  ChunkedInput(std::string bytes, std::size_t chunk) : bytes_(std::move(bytes)), chunk_(chunk) {}
  int Read(std::uint8_t* out, int size) override {
    // The smallest of what is left, the chunk and the room offered. Once all bytes are handed out
    // this is 0, which tells the channel that the input has ended.
    std::size_t n = std::min({bytes_.size() - at_, chunk_, static_cast<std::size_t>(size)});
    std::memcpy(out, bytes_.data() + at_, n);
    at_ += n;
    return static_cast<int>(n);
  }
  // The stream is for input only, so any write reports failure.
  int Write(const std::uint8_t*, int) override { return -1; }

 private:
  std::string bytes_;
  std::size_t chunk_;
  std::size_t at_ = 0;
};

// Text reads alternate with character reads; the texts are taken character by character as
// the line rules give them, whatever the reads deliver.
TEST(LineRules, TextReadsAsCharacterReadsAcrossRefills) {
  // The channel is given this status when it is built, so the status comes first. Both are static
  // and carry over from case to case, hence the binding and unbinding in each pass.
  static IoStatus status;
  static TextChannel channel(status);
  for (const char* input : {"ab\r\ncd\r\n", "ab\ncd\n", "a\n\nb\r\n\r\n", "x\r\r\ny\n",
                            "abc\x1A"
                            "def",
                            "\n\r\n\rz", "a\rbc\nd", "longer line of text\r\nand another\nend",
                            // line ends and the end just before, at and after 8 and 16 bytes
                            "01234567\r\n89abcdefg\nhijklmnopqrstuv\x1A",
                            "0123456\n0123456789abcdef\r0123456789abcdefgh\n"}) {
    // Reads of one byte separate every CR LF pair, and 1000 is more than any of these inputs
    // holds, so the chunk then sets no limit.
    for (std::size_t chunk : {1, 2, 3, 1000}) {
      // 2 cuts most of the longer lines, 13 cuts a few, and 100 is longer than every line here.
      for (int capacity : {2, 13, 100}) {
        std::string expected, got;
        // Pass 0 builds the expected result character by character, pass 1 uses GetTextInto. Each
        // starts with a fresh stream at the first byte.
        for (int pass = 0; pass < 2; ++pass) {
          ChunkedInput stream(input, chunk);
          channel.Bind(&stream, ChannelMode::kInput);
          std::string& out = pass == 0 ? expected : got;
          // Enough steps to take every input past its end, so what is delivered there is compared
          // too.
          for (int step = 0; step < 40; ++step) {
            if (pass == 0) {  // the line rules one character at a time
              int n = 0;
              // Peek consumes nothing, so the carriage return, the end mark or the first character
              // beyond the capacity stays for the GetChar that follows.
              for (char c = channel.Peek();
                   n < capacity && c != kCarriageReturn && c != kEndOfInput; c = channel.Peek()) {
                out += c;
                ++n;
                channel.Take();
              }
            } else {
              // The buffer has to hold the largest capacity in the list above. The returned length
              // says how much of it was filled.
              char text[100];
              out.append(text, static_cast<std::size_t>(GetTextInto(channel, text, capacity)));
            }
            // Marks where each text stopped; without it, the same characters divided differently
            // would compare equal.
            out += '|';
            out += GetChar(channel);
          }
          // The channel outlives the stream, which ends with this pass, so it must let go of it
          // first.
          channel.Bind(nullptr, ChannelMode::kClosed);
        }
        EXPECT_EQ(got, expected) << input << " in reads of " << chunk << ", " << capacity;
      }
    }
  }
}

// A skipped line ends as the line rules end it character by character, whether its line end
// lies within one buffer or across two.
TEST(LineRules, SkipLineAsCharacterReadsAcrossRefills) {
  static IoStatus status;
  static TextChannel channel(status);
  for (const char* input : {"a\r\nb\r\nc", "a\nb\n\nc", "a\rb\r\r\nc\n\r", "\r\n\r\n\n\r\r\n"}) {
    for (std::size_t chunk : {1, 2, 3, 1000}) {
      std::string expected, got;
      for (int pass = 0; pass < 2; ++pass) {
        ChunkedInput stream(input, chunk);
        channel.Bind(&stream, ChannelMode::kInput);
        std::string& out = pass == 0 ? expected : got;
        for (int step = 0; step < 8; ++step) {
          // The line feed is taken only if it directly follows the carriage return. In "a\rb" the
          // lone carriage return ends the line, and b is the next character.
          if (pass == 0) {  // to the carriage return, then its line feed
            for (char c = channel.Peek(); c != kEndOfInput; c = channel.Peek()) {
              channel.Take();
              if (c == kCarriageReturn) {
                if (channel.Peek() == kLineFeed) channel.Take();
                break;
              }
            }
          } else {
            SkipLine(channel);
          }
          // Records the channel's line-start state as well as its position, so SkipLine has to
          // leave both as single reads would.
          out += channel.AtLineStart() ? '^' : '-';
          out += GetChar(channel);
        }
        channel.Bind(nullptr, ChannelMode::kClosed);
      }
      EXPECT_EQ(got, expected) << input << " in reads of " << chunk;
    }
  }
}

struct IntegerCase {
  const char* input;
  bool valid;
  // Looked at only when valid is true.
  std::int32_t value;
};

class IntegerTokens : public testing::TestWithParam<IntegerCase> {};

TEST_P(IntegerTokens, ReadAsTheConsoleReadsThem) {
  const IntegerCase& c = GetParam();
  // A value that no case expects, so a result that was never stored is noticed.
  std::int32_t value = -99;
  RunResult run = RunWithConsole(c.input, [&] {
    value = GetInteger(TestRt().in);
    // GetInteger only records a malformed number; this call ends the run and supplies the site
    // seen in the error line.
    CheckIo(TestRt(), {8, 1});
  });
  if (c.valid) {
    EXPECT_FALSE(run.ended) << c.input;
    EXPECT_EQ(value, c.value) << c.input;
  } else {
    EXPECT_TRUE(run.ended) << c.input;
    EXPECT_EQ(run.exitStatus, 106) << c.input;
    EXPECT_EQ(run.output, "Runtime error 106 at 0008:0001.\r\n");
  }
}

// Blanks, tabs and line ends before a number are skipped, and input with nothing else gives 0.
// Decimal numbers must fit 32 signed bits, so 2147483648 fails, while hexadecimal ones may use all
// 32 bits: $FFFFFFFF is -1 and $100000000 fails. Of the 35-character number, 30 zeros and "12" are
// kept, hence 12.
INSTANTIATE_TEST_SUITE_P(
    Cases, IntegerTokens,
    testing::Values(IntegerCase{"42", true, 42}, IntegerCase{"  \t\r\n\r\n -17 rest", true, -17},
                    IntegerCase{"$1F", true, 31}, IntegerCase{"$ff", true, 255},
                    IntegerCase{"-0", true, 0}, IntegerCase{"+5", true, 5},
                    IntegerCase{"", true, 0}, IntegerCase{"   \r\n", true, 0},
                    IntegerCase{"2147483647", true, 2147483647}, IntegerCase{"$FFFFFFFF", true, -1},
                    IntegerCase{"-$10", true, -16}, IntegerCase{"1 5", true, 1},
                    IntegerCase{"+", false, 0}, IntegerCase{"15x", false, 0},
                    IntegerCase{"$", false, 0}, IntegerCase{"2147483648", false, 0},
                    IntegerCase{"$100000000", false, 0}, IntegerCase{"1.5", false, 0},
                    IntegerCase{"--1", false, 0},
                    // 32 characters kept: the 33rd and later are consumed and ignored
                    IntegerCase{"00000000000000000000000000000012345", true, 12},
                    IntegerCase{"0000000000000000000000000000001x", false, 0},
                    IntegerCase{"00000000000000000000000000000001x", true, 1}));

// The low 16 bits are taken as a signed number: 40000 - 65536 = -25536, and -32769 + 65536 =
// 32767.
TEST(IntegerTokens, CountsKeepTheLow16Bits) {
  EXPECT_EQ(LowWord(65537), 1);
  EXPECT_EQ(LowWord(40000), -25536);
  EXPECT_EQ(LowWord(-1), -1);
  EXPECT_EQ(LowWord(-32769), 32767);
}

TEST(IntegerTokens, TwoNumbersInOneStatementAndTheEndingCharacterStaysUnread) {
  // The blank that ends the first number is skipped as a leading blank of the second. The carriage
  // return after the 4 is left for GetChar.
  std::int32_t a = 0, b = 0;
  char next = 0;
  OutputOf("3 4\r\nX", [&] {
    TextChannel& in = TestRt().in;
    a = GetInteger(in);
    b = GetInteger(in);
    next = GetChar(in);
  });
  EXPECT_EQ(a, 3);
  EXPECT_EQ(b, 4);
  EXPECT_EQ(next, '\r');
}

TEST(Output, FieldsAreRightAlignedAndNeverCut) {
  std::string out = OutputOf("", [] {
    TextChannel& o = TestRt().out;
    PutInteger(o, 0, 3);
    PutInteger(o, -5, 3);
    PutInteger(o, 100, 3);
    PutInteger(o, 1234, 3);
    // Written as a subtraction because 2147483648 does not fit an int, so -2147483648 would have a
    // wider type.
    PutInteger(o, -2147483647 - 1, 0);
    PutText(o, "ab", 5);
    PutText(o, "abcdef", 2);
    PutChar(o, 'x', 4);
    PutChar(o, 'y', 0);
    PutLineEnd(o);
  });
  // The width is a minimum: 1234 and "abcdef" exceed their fields and appear whole, while x gets
  // three blanks and y, with width 0, none.
  EXPECT_EQ(out, "  0 -51001234-2147483648   ababcdef   xy\r\n");
}

// No CheckIo follows the failure, so the run goes on. The write is dropped, and the read gives the
// end mark without consuming anything: after the code is cleared, the first character is still a.
TEST(Output, NothingHappensWhileAFailureIsPending) {
  std::string out = OutputOf("abc", [] {
    TestRt().status.Set(106);
    PutText(TestRt().out, "lost");
    EXPECT_EQ(GetChar(TestRt().in), kEndOfInput);
    TestRt().status.code = 0;
    EXPECT_EQ(GetChar(TestRt().in), 'a');
  });
  EXPECT_EQ(out, "");
}

}  // namespace
