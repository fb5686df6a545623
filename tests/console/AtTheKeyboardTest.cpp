// The program at a keyboard: lines typed through the line editor, the history kept across runs,
// and mistakes that are reported and asked again instead of ending the run.
#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>
#include <string>

#include "KeyboardSession.h"

namespace {

using namespace keyboard;

using AtTheKeyboard = Session;

struct EditingCase {
  const char* name;
  std::string keys;   // typed at the pair prompt, then Enter
  std::string shown;  // the table "m" shows for that one pair
};

class LineEditing : public AtTheKeyboard, public testing::WithParamInterface<EditingCase> {};

// The editing keys the cases type besides the arrows.
constexpr const char* kHome = "\x1b[H";
constexpr const char* kEnd = "\x1b[F";
constexpr const char* kDelete = "\x1b[3~";
constexpr const char* kBackspace = "\x7f";
constexpr const char* kCtrlA = "\x01";
constexpr const char* kCtrlE = "\x05";
constexpr const char* kCtrlK = "\x0b";
constexpr const char* kCtrlU = "\x15";
constexpr const char* kCtrlW = "\x17";

// The keys typed one after another.
std::string Keys(std::initializer_list<const char*> keys) {
  std::string typed;
  for (const char* key : keys) typed += key;
  return typed;
}

// What a table of one pair shows: the index line, then the X and the Y row.
std::string OnePair(const char* x, const char* y) {
  return std::string("      1\r\n") + x + "\r\n" + y + "\r\n\r\n";
}

TEST_P(LineEditing, TheEditedLineIsThePairStored) {
  TerminalRun run(VORDIX_BINARY, kUtf8, Child());
  ASSERT_TRUE(TypeShape(run, "s1", {GetParam().keys + "\r"})) << run.Screen();
  EXPECT_EQ(Table(run), GetParam().shown);
  ASSERT_TRUE(LeaveUnstored(run)) << run.Screen();
  EXPECT_EQ(run.Wait(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, LineEditing,
    testing::Values(
        EditingCase{"LeftArrowInserts", Keys({"5 7", kLeft, kLeft, "6"}),
                    OnePair("   56.0", "    7.0")},
        EditingCase{"HomeKey", Keys({"5 7", kHome, "1"}), OnePair("   15.0", "    7.0")},
        EditingCase{"EndKey", Keys({"5 7", kLeft, kLeft, kEnd, "1"}),
                    OnePair("    5.0", "   71.0")},
        EditingCase{"CtrlAThenCtrlK", Keys({"9 9", kCtrlA, kCtrlK, "3 4"}),
                    OnePair("    3.0", "    4.0")},
        EditingCase{"CtrlEAfterLeft", Keys({"5 7", kLeft, kCtrlE, "8"}),
                    OnePair("    5.0", "   78.0")},
        EditingCase{"CtrlUKillsTheLine", Keys({"9 9", kCtrlU, "1 2"}),
                    OnePair("    1.0", "    2.0")},
        EditingCase{"CtrlWKillsAWord", Keys({"1 99", kCtrlW, "2"}), OnePair("    1.0", "    2.0")},
        EditingCase{"Backspace", Keys({"5 78", kBackspace}), OnePair("    5.0", "    7.0")},
        EditingCase{"DeleteKey", Keys({"5 77", kLeft, kDelete}), OnePair("    5.0", "    7.0")}),
    [](const testing::TestParamInfo<EditingCase>& param) { return std::string(param.param.name); });

TEST_F(AtTheKeyboard, TypedCharactersAreReadAsCodePage437) {
  TerminalRun run(VORDIX_BINARY, kUtf8, Child());
  // "café" with an "x" put in before its "f": the name of the stored file is read as code page
  // 437, as without the editor
  ASSERT_TRUE(TypeShape(run, std::string("caf\xC3\xA9") + kLeft + kLeft + "x", {"5 7\r"}))
      << run.Screen();
  ASSERT_TRUE(Answer(run, "OPTION: ", "V\r")) << run.Screen();
  ASSERT_TRUE(Answer(run, "OPTION: ", "Z\r")) << run.Screen();
  EXPECT_EQ(run.Wait(), 0);
  EXPECT_TRUE(fs::exists(Work() / "caxf\x82"));
}

TEST_F(AtTheKeyboard, UpArrowRecallsThePreviousEntry) {
  TerminalRun run(VORDIX_BINARY, kUtf8, Child());
  ASSERT_TRUE(TypeShape(run, "s1", {"5 7\r", std::string(kUp) + "\r"})) << run.Screen();
  EXPECT_EQ(Table(run), "      1      2\r\n    5.0    5.0\r\n    7.0    7.0\r\n\r\n");
  ASSERT_TRUE(LeaveUnstored(run)) << run.Screen();
  EXPECT_EQ(run.Wait(), 0);
}

TEST_F(AtTheKeyboard, TheHistoriesAreKeptForTheNextRunCommandsApartFromAnswers) {
  {
    TerminalRun run(VORDIX_BINARY, kUtf8, Child());
    ASSERT_TRUE(Answer(run, "OPTION: ", "R\r")) << run.Screen();
    ASSERT_TRUE(Answer(run, "raw data: ", "2.5\r")) << run.Screen();
    ASSERT_TRUE(Answer(run, "OPTION: ", "Z\r")) << run.Screen();
    EXPECT_EQ(run.Wait(), 0);
  }
  EXPECT_EQ(FileBytes(HistoryPath()), "2.5\n");
  EXPECT_EQ(FileBytes(CommandsPath()), "R\nZ\n");
  TerminalRun run(VORDIX_BINARY, kUtf8, Child());
  // up twice at the command prompt: past the "Z" to the "R" of the run before; then up once at
  // the multiplier's prompt: the answer "2.5", not a command
  ASSERT_TRUE(Answer(run, "OPTION: ", std::string(kUp) + kUp + "\r")) << run.Screen();
  ASSERT_TRUE(Answer(run, "raw data: ", std::string(kUp) + "\r")) << run.Screen();
  ASSERT_TRUE(Answer(run, "OPTION: ", "M\r")) << run.Screen();
  ASSERT_TRUE(run.WaitFor("mag= 2.5")) << run.Screen();
  ASSERT_TRUE(Answer(run, "OPTION: ", "Z\r")) << run.Screen();
  EXPECT_EQ(run.Wait(), 0);
}

// A history file grown beyond 1000 lines (by hand, or by runs that ended without cutting it) is
// cut back to its last 1000 lines by the next run at a terminal, which offers those.
TEST_F(AtTheKeyboard, AHistoryFileOfMoreThan1000LinesIsCutTo1000) {
  fs::create_directories(HistoryPath().parent_path());
  std::string lines;
  for (int i = 1; i <= 1005; ++i) lines += std::to_string(i) + "\n";
  std::ofstream(HistoryPath(), std::ios::binary) << lines;
  TerminalRun run(VORDIX_BINARY, kUtf8, Child());
  ASSERT_TRUE(Answer(run, "OPTION: ", "Z\r")) << run.Screen();
  EXPECT_EQ(run.Wait(), 0);
  std::string kept;
  for (int i = 6; i <= 1005; ++i) kept += std::to_string(i) + "\n";
  EXPECT_EQ(FileBytes(HistoryPath()), kept);
}

TEST_F(AtTheKeyboard, ARedirectedRunKeepsNoHistory) {
  PipedOutcome run = RunThroughPipes(VORDIX_BINARY, kUtf8, "R\r\n2.5\r\nZ\r\n", Child());
  EXPECT_EQ(run.status, 0);
  EXPECT_FALSE(fs::exists(root_ / "state" / "vordix"));
  EXPECT_FALSE(fs::exists(root_ / "state" / ".local"));
}

TEST_F(AtTheKeyboard, AMistypedNumberIsAskedAgainAndTheShapeIsStored) {
  TerminalRun run(VORDIX_BINARY, kUtf8, Child());
  ASSERT_TRUE(TypeShape(run, "s1", {"5 7\r", "2 2,5\r"})) << run.Screen();
  ASSERT_TRUE(run.WaitFor("\"2,5\" is not a number; please type it again\r\n")) << run.Screen();
  ASSERT_TRUE(Answer(run, "2: ", "1 1e40\r")) << run.Screen();
  ASSERT_TRUE(run.WaitFor("\"1e40\" is too large for a real number; please type it again\r\n"))
      << run.Screen();
  ASSERT_TRUE(Answer(run, "2: ", "3 4\r")) << run.Screen();
  ASSERT_TRUE(Answer(run, "OPTION: ", "V\r")) << run.Screen();
  ASSERT_TRUE(Answer(run, "OPTION: ", "Z\r")) << run.Screen();
  EXPECT_EQ(run.Wait(), 0);
  // the same shape file as a script that typed the pairs right the first time
  fs::create_directories(root_ / "script");
  PipedOutcome script =
      RunThroughPipes(VORDIX_BINARY, kUtf8, "A\r\ns1\r\nK\r\n2\r\n5 7\r\n3 4\r\nV\r\nZ\r\n",
                      ChildSetup{(root_ / "script").string(), "", {}});
  EXPECT_EQ(script.status, 0);
  std::string stored = FileBytes(Work() / "s1");
  EXPECT_EQ(stored.size(), 1536u);
  EXPECT_EQ(stored, FileBytes(root_ / "script" / "s1"));
}

TEST_F(AtTheKeyboard, ARestoreOfAMissingFileLeavesTheShape) {
  TerminalRun run(VORDIX_BINARY, kUtf8, Child());
  ASSERT_TRUE(TypeShape(run, "s1", {"5 7\r"})) << run.Screen();
  ASSERT_TRUE(Answer(run, "OPTION: ", "X\r")) << run.Screen();
  ASSERT_TRUE(Answer(run, "filename: ", "missing\r")) << run.Screen();
  ASSERT_TRUE(run.WaitFor(
      "cannot use \"missing\": no such file (error 2); the shapes are as they were\r\n"))
      << run.Screen();
  EXPECT_EQ(Table(run), OnePair("    5.0", "    7.0"));
  ASSERT_TRUE(Answer(run, "OPTION: ", "M\r")) << run.Screen();
  ASSERT_TRUE(run.WaitFor("1:s1 ")) << run.Screen();  // the name is the one typed with "A"
  ASSERT_TRUE(LeaveUnstored(run)) << run.Screen();
  EXPECT_EQ(run.Wait(), 0);
}

TEST_F(AtTheKeyboard, ACalibrationThatOverflowsChangesNothing) {
  TerminalRun run(VORDIX_BINARY, kUtf8, Child());
  ASSERT_TRUE(TypeShape(run, "s1", {"1e38 2\r"})) << run.Screen();
  std::string before = Table(run);
  ASSERT_TRUE(Answer(run, "OPTION: ", "C\r")) << run.Screen();
  ASSERT_TRUE(run.WaitFor("new multiplier for shape-1: \r\n")) << run.Screen();
  run.Type("10\r");
  ASSERT_TRUE(
      run.WaitFor("a value grows too large for a real number (error 205); the shapes are "
                  "as they were\r\n"))
      << run.Screen();
  EXPECT_EQ(Table(run), before);
  ASSERT_TRUE(LeaveUnstored(run)) << run.Screen();
  EXPECT_EQ(run.Wait(), 0);
}

TEST_F(AtTheKeyboard, StrictKeepsTheHaltOfAMistypedNumber) {
  TerminalRun run(VORDIX_BINARY, kUtf8, Child({"--strict"}));
  ASSERT_TRUE(Answer(run, "OPTION: ", "R\r")) << run.Screen();
  ASSERT_TRUE(Answer(run, "raw data: ", "two\r")) << run.Screen();
  EXPECT_EQ(run.Wait(), 106);
  EXPECT_NE(run.Screen().find("\r\nRuntime error 106 at "), std::string::npos) << run.Screen();
}

}  // namespace
