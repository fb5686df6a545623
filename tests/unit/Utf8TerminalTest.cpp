#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/IoErrorCodes.h"
#include "platform/Utf8Terminal.h"

namespace {

// A terminal in memory: hands out what was typed in pieces of at most piece bytes, and takes
// at most room bytes of output before it reports itself full.
class MemoryTerminal final : public ByteStream {
 public:
  explicit MemoryTerminal(std::string typed = "", int piece = 1 << 20)
      : typed_(std::move(typed)), piece_(piece) {}
  int Read(std::uint8_t* bytes, int size) override {
    if (failWithCode != 0) return -failWithCode;
    int n = std::min({size, piece_, static_cast<int>(typed_.size() - at_)});
    std::copy_n(typed_.data() + at_, n, bytes);
    at_ += static_cast<std::size_t>(n);
    return n;
  }
  int Write(const std::uint8_t* bytes, int size) override {
    if (failWithCode != 0) return -failWithCode;
    int n = std::min(size, room - static_cast<int>(shown.size()));
    shown.append(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(n));
    return n;
  }
  bool IsConsoleDevice() const override { return true; }

  std::string shown;
  int room = 1 << 20;
  int failWithCode = 0;

 private:
  std::string typed_;
  std::size_t at_ = 0;
  int piece_;
};

std::string Shown(const std::string& programBytes) {
  MemoryTerminal device;
  Utf8TerminalStream terminal(device);
  int n = terminal.Write(reinterpret_cast<const std::uint8_t*>(programBytes.data()),
                         static_cast<int>(programBytes.size()));
  EXPECT_EQ(n, static_cast<int>(programBytes.size()));
  return device.shown;
}

// Everything the program reads from the keys typed, in reads of at most readSize bytes.
std::string Read(const std::string& typed, int piece = 1 << 20, int readSize = 4096) {
  MemoryTerminal device(typed, piece);
  Utf8TerminalStream terminal(device);
  std::string got;
  std::uint8_t bytes[4096];
  for (int n; (n = terminal.Read(bytes, readSize)) > 0;)
    got.append(reinterpret_cast<char*>(bytes), static_cast<std::size_t>(n));
  return got;
}

struct Shape {
  const char* program;  // code page 437 bytes written by the program
  const char* screen;   // UTF-8 the terminal gets
};

class ShownAsUtf8 : public testing::TestWithParam<Shape> {};

TEST_P(ShownAsUtf8, ScreenBytes) {
  EXPECT_EQ(Shown(GetParam().program), GetParam().screen);
}

INSTANTIATE_TEST_SUITE_P(
    Screen, ShownAsUtf8,
    testing::Values(Shape{"OPTION: \r\n", "OPTION: \r\n"},  // ASCII and the line end as they are
                    Shape{"\x01\x07\x1A\x7F", "\x01\x07\x1A\x7F"},  // control bytes too
                    Shape{" \xBA \xB1\xB1\xB2STATUS\xB2\xB1", " ║ ▒▒▓STATUS▓▒"},
                    Shape{"\xC8\xCD\xCD\xB1 RMax=", "╚══▒ RMax="}, Shape{"  E\xFD=  0", "  E²=  0"},
                    Shape{"\x80\x81\x9E\x9F", "Çü₧ƒ"}, Shape{"\xE0\xE1\xE6\xEA", "αßµΩ"},
                    Shape{"x\xFFy", "x\u00A0y"}));  // the last byte is a no-break space

struct Typing {
  const char* typed;    // what the terminal sends
  const char* program;  // the code page 437 bytes the program reads
};

class ReadAsCp437 : public testing::TestWithParam<Typing> {};

TEST_P(ReadAsCp437, WholeAndByteByByte) {
  EXPECT_EQ(Read(GetParam().typed), GetParam().program);
  // the same keys arriving one byte per read: characters split between reads
  EXPECT_EQ(Read(GetParam().typed, 1), GetParam().program);
  // and taken one byte at a time by the program
  EXPECT_EQ(Read(GetParam().typed, 1 << 20, 1), GetParam().program);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ReadAsCp437,
    testing::Values(Typing{"Z\n", "Z\n"}, Typing{"caf\xC3\xA9\n", "caf\x82\n"},  // é
                    Typing{"\xE2\x95\x91\xE2\x96\x92\xC2\xB2", "\xBA\xB1\xFD"},  // ║▒²
                    Typing{"\xE2\x82\xAC 5", "? 5"},                             // € has no byte
                    Typing{"\xF0\x9F\x98\x80!", "?!"},  // an emoji: four bytes, one "?"
                    Typing{"\x80x", "?x"},              // a stray continuation byte
                    Typing{"\xC3x", "?x"},              // a character broken off
                    Typing{"\xC3\xC3\xA9", "?\x82"},    // ... by the start of the next
                    Typing{"\xC1\x81", "?"},            // "A" in an overlong form
                    Typing{"\xE0\x83\xA9", "?"},        // "é" in an overlong form
                    Typing{"\xE9t\xE9", "?t?"},         // Latin-1, not UTF-8 at all
                    Typing{"ab\xE2\x95", "ab?"}));      // the input ends mid-character

TEST(Utf8Terminal, EveryByteComesBackAsItWentOut) {
  std::string all;
  for (int byte = 0; byte < 256; ++byte) all += static_cast<char>(byte);
  std::string screen = Shown(all);
  // 66 glyphs (letters, Greek, signs) take two bytes; 62 (boxes, shades, mathematics) three
  EXPECT_EQ(screen.size(), 128u + 2 * 66 + 3 * 62);
  EXPECT_EQ(Read(screen), all);
}

TEST(Utf8Terminal, AFullDeviceTakesOnlyWholeGlyphs) {
  MemoryTerminal device;
  device.room = 5;  // "A", then ║ (3 bytes) fits, ▒ (3 bytes) does not
  Utf8TerminalStream terminal(device);
  const std::uint8_t bytes[] = {'A', 0xBA, 0xB1, 'B'};
  EXPECT_EQ(terminal.Write(bytes, 4), 2);
}

TEST(Utf8Terminal, FailuresAndTheInterruptKeyPassThrough) {
  for (int code : {160, 161, static_cast<int>(io_code::kInterrupted)}) {
    MemoryTerminal device("typed");
    device.failWithCode = code;
    Utf8TerminalStream terminal(device);
    std::uint8_t bytes[8] = {'x', 0xBA};
    EXPECT_EQ(terminal.Write(bytes, 2), -code);
    EXPECT_EQ(terminal.Read(bytes, 8), -code);
  }
}

}  // namespace
