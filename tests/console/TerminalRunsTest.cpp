// The console on a pseudo-terminal and through pipes: what the screen shows and what the program
// reads, the interrupt key and the end of input.
#include <gtest/gtest.h>
#include <iconv.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "ChildRun.h"
#include "support/TestFolder.h"

namespace {

constexpr const char* kUtf8 = "C.UTF-8";

// Bytes as the C library's own code page 437 converter shows them in UTF-8.
std::string Cp437AsUtf8(const std::string& bytes) {
  iconv_t converter = iconv_open("UTF-8", "IBM437");
  if (converter == reinterpret_cast<iconv_t>(-1)) return "";
  std::string in = bytes;
  std::string out(bytes.size() * 3, '\0');
  char* from = in.data();
  char* to = out.data();
  std::size_t left = in.size();
  std::size_t room = out.size();
  iconv(converter, &from, &left, &to, &room);
  iconv_close(converter);
  out.resize(out.size() - room);
  return out;
}

// Lines for the echo driver that write the bytes 128 to 255, 32 to a line.
std::string UpperHalfLines(const char* lineEnd) {
  std::string lines;
  for (int first = 128; first < 256; first += 32) {
    lines += "#";
    // Appended in two steps: GCC 12 at -O3 warns falsely (-Wrestrict) about " " + std::string.
    for (int code = first; code < first + 32; ++code) {
      lines += ' ';
      lines += std::to_string(code);
    }
    lines += lineEnd;
  }
  return lines;
}

// The same bytes, as they come back: each line of them after its prompt.
std::string UpperHalfScreen(const std::function<std::string(const std::string&)>& shown) {
  std::string screen;
  for (int first = 128; first < 256; first += 32) {
    std::string bytes;
    for (int code = first; code < first + 32; ++code) bytes += static_cast<char>(code);
    screen += "> " + shown(bytes) + "\r\n";
  }
  return screen;
}

TEST(Utf8Terminal, EveryUpperByteIsShownAsItsGlyph) {
  if (Cp437AsUtf8("\xBA").empty()) GTEST_SKIP() << "no IBM437 converter installed";
  TerminalRun run(VORDIX_ECHO_BINARY, kUtf8);
  ASSERT_TRUE(run.WaitFor("> "));           // the terminal is set up: keys typed now are not echoed
  run.Type(UpperHalfLines("\r") + "\x04");  // then the end of input
  EXPECT_EQ(run.Wait(), 0);
  EXPECT_EQ(run.Screen(), UpperHalfScreen(Cp437AsUtf8) + "> ");
}

TEST(Utf8Terminal, TypedCharactersAreReadAsCodePage437) {
  TerminalRun run(VORDIX_ECHO_BINARY, kUtf8);
  ASSERT_TRUE(run.WaitFor("> "));
  run.Type("caf\xC3\xA9 \xE2\x95\x91\xE2\x96\x92\xC2\xB2 \xE2\x82\xAC\r");  // café ║▒² €
  ASSERT_TRUE(run.WaitFor("\r\n> ")) << run.Screen();
  // read as the bytes 130 186 177 253 and "?" for the euro sign; shown again as the glyphs
  EXPECT_EQ(run.Screen(),
            "> caf\xC3\xA9 \xE2\x95\x91\xE2\x96\x92\xC2\xB2 ? = 99 97 102 130 32 186 177 253 32 "
            "63\r\n> ");
  run.Type("\x04");
  EXPECT_EQ(run.Wait(), 0);
}

TEST(Utf8Terminal, OutsideAUtf8LocaleBytesPassUnchanged) {
  TerminalRun run(VORDIX_ECHO_BINARY, "C");
  ASSERT_TRUE(run.WaitFor("> "));
  run.Type("# 186\r\xC3\xA9\r");
  ASSERT_TRUE(run.WaitFor("= 195 169\r\n> ")) << run.Screen();
  EXPECT_EQ(run.Screen(), "> \xBA\r\n> \xC3\xA9 = 195 169\r\n> ");
  run.Type("\x04");
  EXPECT_EQ(run.Wait(), 0);
}

TEST(Utf8Terminal, ThroughPipesBytesPassUnchanged) {
  PipedOutcome run =
      RunThroughPipes(VORDIX_ECHO_BINARY, kUtf8, UpperHalfLines("\r\n") + "\xC3\xA9\r\n");
  EXPECT_EQ(run.status, 0);
  auto unchanged = [](const std::string& bytes) { return bytes; };
  EXPECT_EQ(run.output, UpperHalfScreen(unchanged) + "> \xC3\xA9 = 195 169\r\n> ");
}

TEST(ProgramScreen, OnAUtf8TerminalTheMenuArrivesAsGlyphs) {
  std::string expected = Cp437AsUtf8(StartScreen());
  if (expected.empty()) GTEST_SKIP() << "no IBM437 converter installed";
  ASSERT_NE(expected, StartScreen());  // the menu has its box and shade characters
  TerminalRun run(VORDIX_BINARY, kUtf8);
  ASSERT_TRUE(run.WaitFor("OPTION: ")) << run.Screen();
  // what follows is the line editor drawing the prompt line again
  EXPECT_EQ(run.Screen().substr(0, expected.size()), expected);
  run.Type("Z\r");
  EXPECT_EQ(run.Wait(), 0);
}

TEST(ProgramScreen, OutsideAUtf8LocaleTheMenuIsDrawnInAscii) {
  TerminalRun run(VORDIX_BINARY, "C");
  ASSERT_TRUE(run.WaitFor("OPTION: ")) << run.Screen();
  const std::string start = StartScreen();
  const std::string shown = run.Screen().substr(0, start.size());
  ASSERT_EQ(shown.size(), start.size());
  // the ASCII as it is; the frame and shade glyphs as ASCII look-alikes, never blank
  for (std::size_t i = 0; i < start.size(); ++i) {
    const auto byte = static_cast<unsigned char>(start[i]);
    const char expected = byte == 0xBA                   ? '|'
                          : byte == 0xCD                 ? '='
                          : byte == 0xC8                 ? '+'
                          : byte == 0xB1 || byte == 0xB2 ? '#'
                          : byte == 0xFD                 ? '2'
                                                         : start[i];
    ASSERT_EQ(shown[i], expected) << "at " << i << ": " << shown;
  }
  run.Type("Z\r");
  EXPECT_EQ(run.Wait(), 0);
}

TEST(ProgramScreen, ThroughPipesTheMenuIsCodePage437) {
  PipedOutcome run = RunThroughPipes(VORDIX_BINARY, kUtf8, "Z\r\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output, StartScreen());
}

constexpr const char* kHaltNotice = "\r\nProgram halted!\r\nExit code = 255\r\n";

struct KeyAtPrompt {
  const char* name;
  const char* before;  // keys typed at the first prompt, all at once
  const char* prompt;  // what the key is pressed after
  const char* key;
  int status;
  const char* shownAfter;  // what the program shows after the key
  bool strict = false;     // started with --strict (the keys of a script, not a session)
};

// The program in a folder that holds a record text "t.xyp" with no records.
class ProgramOnATerminal : public testing::TestWithParam<KeyAtPrompt> {
 protected:
  void SetUp() override {
    folder_ = FreshTestFolder("vordix-keys", GetParam().name);
    std::ofstream(folder_ / "t.xyp", std::ios::binary) << "end\r\n";
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::filesystem::path folder_;
};

TEST_P(ProgramOnATerminal, EndsWithTheStatusOfTheKey) {
  const KeyAtPrompt& c = GetParam();
  ChildSetup setup{folder_.string(), "", {}};
  if (c.strict) setup.arguments = {"--strict"};
  TerminalRun run(VORDIX_BINARY, kUtf8, setup);
  ASSERT_TRUE(run.WaitFor("OPTION: ")) << run.Screen();
  run.Type(c.before);
  ASSERT_TRUE(run.WaitFor(c.prompt)) << run.Screen();
  run.Type(c.key);
  EXPECT_EQ(run.Wait(), c.status);
  // after the line editor's drawing of the prompt line, what the program shows; the run leaves
  // the cursor at the start of a line
  const std::string shown = run.Unread();
  const std::string after = std::string(c.shownAfter);
  EXPECT_EQ(shown.substr(shown.size() - std::min(shown.size(), after.size())), after) << shown;
  EXPECT_EQ(shown.substr(shown.size() - std::min<std::size_t>(shown.size(), 2)), "\r\n") << shown;
  // no shape file is left behind by an import without records
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), {}), 1);
}

constexpr const char* kImport = "x\rt\r1 1\r";  // the text, then one data pair, one enhancer

INSTANTIATE_TEST_SUITE_P(
    Keys, ProgramOnATerminal,
    testing::Values(
        // under --strict the key halts the run; before any import the report is not armed: the
        // halt shows nothing
        KeyAtPrompt{"InterruptAtTheCommandPrompt", "", "", "\x03", 255, "", true},
        KeyAtPrompt{"InterruptAtTheNamePrompt", "F\r", "Enter drive#:filename: ", "\x03", 255, "",
                    true},
        // from the first import on, the halt notice
        KeyAtPrompt{"InterruptAtTheImportsNamePrompt", "x\r", "(do not include .xyp)?", "\x03", 255,
                    kHaltNotice, true},
        KeyAtPrompt{"InterruptAfterAnImport", kImport, "all!\r\nOPTION: ", "\x03", 255, kHaltNotice,
                    true},
        // the end of input ends the run as "Z" does, with nothing more shown
        KeyAtPrompt{"EndOfInputAtTheCommandPrompt", "", "", "\x04", 0, ""},
        KeyAtPrompt{"EndOfInputAfterAnImport", kImport, "all!\r\nOPTION: ", "\x04", 0, ""},
        KeyAtPrompt{"ExitCommand", "", "", "Z\r", 0, ""}),
    [](const testing::TestParamInfo<KeyAtPrompt>& param) { return std::string(param.param.name); });

}  // namespace
