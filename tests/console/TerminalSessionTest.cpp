// A session at the terminal that loses no key and no work: every answer a line of its own, a
// hint for what is no command, Ctrl-D that gives a dialog up, and questions before the run ends
// with shapes not stored or a store throws points away.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "KeyboardSession.h"

namespace {

using namespace keyboard;

class TerminalSession : public Session {
 protected:
  // "R" with a raw value, then "M": its line shows the value as magnitude.
  static bool ShowsTheRawValue(TerminalRun& run, const std::string& value,
                               const std::string& magnitude) {
    return Answer(run, "OPTION: ", "R\r") && Answer(run, "raw data: ", value + "\r") &&
           Answer(run, "OPTION: ", "M\r") && run.WaitFor(magnitude);
  }

  // Shape-1 "s1" of one pair, then "A" of a file "other" of three pairs, given up at the second
  // pair by keys: the shapes are as they were.
  static void GiveUpAnAddAtItsSecondPair(TerminalRun& run, const std::string& keys) {
    ASSERT_TRUE(TypeShape(run, "s1", {"5 7\r"})) << run.Screen();
    ASSERT_TRUE(Answer(run, "OPTION: ", "A\r")) << run.Screen();
    ASSERT_TRUE(Answer(run, "filename: ", "other\r")) << run.Screen();
    ASSERT_TRUE(Answer(run, "<T/K/exit>: ", "K\r")) << run.Screen();
    ASSERT_TRUE(Answer(run, "n= ", "3\r")) << run.Screen();
    ASSERT_TRUE(Answer(run, "1: ", "9 9\r")) << run.Screen();
    ASSERT_TRUE(Answer(run, "2: ", keys)) << run.Screen();
    ASSERT_TRUE(run.WaitFor("\r\ncancelled; the shapes are as they were\r\n")) << run.Screen();
    EXPECT_EQ(Table(run), "      1\r\n    5.0\r\n    7.0\r\n\r\n");
    ASSERT_TRUE(Answer(run, "OPTION: ", "M\r")) << run.Screen();
    ASSERT_TRUE(run.WaitFor("1:s1 ")) << run.Screen();
  }
};

// A shape file of four data points, stored by a script through pipes into the work folder.
void StoreFourPoints(const ChildSetup& child, const std::string& name) {
  PipedOutcome run = RunThroughPipes(
      VORDIX_BINARY, kUtf8, "A\r\n" + name + "\r\nK\r\n4\r\n1 2\r\n3 4\r\n5 6\r\n7 8\r\nV\r\nZ\r\n",
      ChildSetup{child.folder, "", {}});
  ASSERT_EQ(run.status, 0);
}

TEST_F(TerminalSession, EnterOnAnEmptyPromptDrawsItAgainAndLosesNoCommand) {
  TerminalRun run(VORDIX_BINARY, kUtf8, Child());
  ASSERT_TRUE(Answer(run, "OPTION: ", "\r")) << run.Screen();
  ASSERT_TRUE(ShowsTheRawValue(run, "2.5", "mag= 2.5")) << run.Screen();
  ASSERT_TRUE(Answer(run, "OPTION: ", "Z\r")) << run.Screen();
  EXPECT_EQ(run.Wait(), 0);
  // every prompt is drawn once, by the line editor
  EXPECT_EQ(run.Screen().find("OPTION: \rOPTION: "), std::string::npos) << run.Screen();
}

TEST_F(TerminalSession, TheCommandAfterACalibrationIsNotDropped) {
  TerminalRun run(VORDIX_BINARY, kUtf8, Child());
  ASSERT_TRUE(TypeShape(run, "s1", {"5 7\r"})) << run.Screen();
  ASSERT_TRUE(Answer(run, "OPTION: ", "C\r")) << run.Screen();
  ASSERT_TRUE(run.WaitFor("new multiplier for shape-1: \r\n")) << run.Screen();
  run.Type("2\r");
  EXPECT_EQ(Table(run), "      1\r\n   10.0\r\n   14.0\r\n\r\n");
  ASSERT_TRUE(LeaveUnstored(run)) << run.Screen();
  EXPECT_EQ(run.Wait(), 0);
}

// The help screen in a window of rows: pages of rows - 1 lines, each closed by the prompt that
// names its key; the line typed there is taken whole and the next command is read.
class HelpScreenPages : public TerminalSession, public testing::WithParamInterface<int> {};

TEST_P(HelpScreenPages, FitTheWindowAndLeaveTheNextCommand) {
  const int rows = GetParam();
  ChildSetup child = Child();
  child.rows = static_cast<unsigned short>(rows);
  TerminalRun run(VORDIX_BINARY, kUtf8, child);
  ASSERT_TRUE(Answer(run, "OPTION: ", "?\r")) << run.Screen();
  int pages = 0;
  for (;;) {
    const std::size_t start = run.Screen().size() - run.Unread().size();
    ASSERT_TRUE(run.WaitFor("-- ")) << run.Screen();
    const std::string page =
        run.Screen().substr(start, run.Screen().size() - run.Unread().size() - start);
    int lines = 0;
    for (std::size_t at = page.find('\n'); at != std::string::npos; at = page.find('\n', at + 1))
      ++lines;
    EXPECT_LE(lines, rows - 1) << page;
    ++pages;
    if (run.WaitFor("press Enter for the menu --")) break;
    run.Type("\r");
  }
  EXPECT_EQ(pages, (25 + rows - 3) / (rows - 2));
  run.Type("anything typed here\r");
  ASSERT_TRUE(Answer(run, "OPTION: ", "R\r")) << run.Screen();
  ASSERT_TRUE(Answer(run, "raw data: ", "3\r")) << run.Screen();
  ASSERT_TRUE(Answer(run, "OPTION: ", "Z\r")) << run.Screen();
  EXPECT_EQ(run.Wait(), 0);
}

INSTANTIATE_TEST_SUITE_P(Rows, HelpScreenPages, testing::Values(15, 24, 40));

// Lines that are no command letter: a hint, and nothing done.
class NoCommand : public TerminalSession, public testing::WithParamInterface<const char*> {};

TEST_P(NoCommand, GetsTheHintAndChangesNothing) {
  TerminalRun run(VORDIX_BINARY, kUtf8, Child());
  ASSERT_TRUE(TypeShape(run, "s1", {"5 7\r"}, "B")) << run.Screen();
  ASSERT_TRUE(Answer(run, "OPTION: ", std::string(GetParam()) + "\r")) << run.Screen();
  ASSERT_TRUE(run.WaitFor("\r\nnot a command: ? shows the commands, Z ends the run\r\n"))
      << run.Screen();
  EXPECT_EQ(run.Screen().find("shape-2 accents"), std::string::npos) << run.Screen();
  ASSERT_TRUE(LeaveUnstored(run)) << run.Screen();
  EXPECT_EQ(run.Wait(), 0);
}

INSTANTIATE_TEST_SUITE_P(Lines, NoCommand,
                         testing::Values("help", "quit", "q", "h", "Exit", "exit", " E"));

TEST_F(TerminalSession, LeavingWithUnstoredShapesAsksFirst) {
  TerminalRun run(VORDIX_BINARY, kUtf8, Child());
  ASSERT_TRUE(TypeShape(run, "s1", {"5 7\r", "1 1\r"})) << run.Screen();
  ASSERT_TRUE(TypeEnhancementPoints(run, {"2 2\r"})) << run.Screen();
  // Z: which shape, its name and counts; Enter is no
  ASSERT_TRUE(Answer(run, "OPTION: ", "Z\r")) << run.Screen();
  ASSERT_TRUE(
      run.WaitFor("shape-1 \"s1\" has changes not stored: 2 data and 1 enhancement points\r\n"
                  "end the run all the same? (y/N) "))
      << run.Screen();
  EXPECT_EQ(run.Unread().find("shape-2"), std::string::npos);
  run.Type("\r");
  // Ctrl-D at the prompt asks as well; n keeps the run going
  ASSERT_TRUE(Answer(run, "OPTION: ", kEndOfInput)) << run.Screen();
  ASSERT_TRUE(Answer(run, "end the run all the same? (y/N) ", "n\r")) << run.Screen();
  // once stored, the run ends without a question
  ASSERT_TRUE(Answer(run, "OPTION: ", "V\r")) << run.Screen();
  ASSERT_TRUE(Answer(run, "OPTION: ", "Z\r")) << run.Screen();
  EXPECT_EQ(run.Wait(), 0);
  EXPECT_EQ(run.Unread().find("(y/N)"), std::string::npos) << run.Unread();
  EXPECT_EQ(FileBytes(Work() / "s1").size(), 1536u);
}

TEST_F(TerminalSession, CtrlDAtTheQuestionEndsTheRun) {
  TerminalRun run(VORDIX_BINARY, kUtf8, Child());
  ASSERT_TRUE(TypeShape(run, "s1", {"5 7\r"}, "B")) << run.Screen();
  ASSERT_TRUE(Answer(run, "OPTION: ", kEndOfInput)) << run.Screen();
  ASSERT_TRUE(run.WaitFor("shape-2 \"s1\" has changes not stored: 1 data and 0 enhancement points"))
      << run.Screen();
  ASSERT_TRUE(Answer(run, "(y/N) ", kEndOfInput)) << run.Screen();
  EXPECT_EQ(run.Wait(), 0);
}

TEST_F(TerminalSession, AStoreThatWouldLosePointsAsksAndNoKeepsTheFile) {
  StoreFourPoints(Child(), "PLATE.SHP");
  const std::string before = FileBytes(Work() / "PLATE.SHP");
  TerminalRun run(VORDIX_BINARY, kUtf8, Child());
  ASSERT_TRUE(Answer(run, "OPTION: ", "X\r")) << run.Screen();
  ASSERT_TRUE(Answer(run, "filename: ", "PLATE.SHP\r")) << run.Screen();
  // the data count is one for both shapes: two pairs typed for shape-2 leave shape-1 two
  ASSERT_TRUE(TypeShape(run, "s2", {"1 1\r", "2 2\r"}, "B")) << run.Screen();
  ASSERT_TRUE(Answer(run, "OPTION: ", "V\r")) << run.Screen();
  ASSERT_TRUE(run.WaitFor(
      "\"PLATE.SHP\" holds 4 data and 0 enhancement points; the store writes 2 and 0\r\n"
      "replace it? (y/N) "))
      << run.Screen();
  run.Type("n\r");
  ASSERT_TRUE(run.WaitFor("nothing stored: \"PLATE.SHP\" is as it was\r\n")) << run.Screen();
  EXPECT_EQ(FileBytes(Work() / "PLATE.SHP"), before);
  // yes stores the two pairs
  ASSERT_TRUE(Answer(run, "OPTION: ", "V\r")) << run.Screen();
  ASSERT_TRUE(Answer(run, "replace it? (y/N) ", "y\r")) << run.Screen();
  ASSERT_TRUE(run.WaitFor("N= 2  NN= 0")) << run.Screen();
  ASSERT_TRUE(LeaveUnstored(run)) << run.Screen();  // shape-2 is not stored
  EXPECT_EQ(run.Wait(), 0);
  const std::string after = FileBytes(Work() / "PLATE.SHP");
  EXPECT_EQ(after.size(), 1536u);
  EXPECT_NE(after, before);
}

TEST_F(TerminalSession, AStoreOfAsManyPointsAsTheFileHoldsAsksNothing) {
  StoreFourPoints(Child(), "PLATE.SHP");
  TerminalRun run(VORDIX_BINARY, kUtf8, Child());
  ASSERT_TRUE(TypeShape(run, "PLATE.SHP", {"1 1\r", "2 2\r", "3 3\r", "4 4\r"})) << run.Screen();
  ASSERT_TRUE(Answer(run, "OPTION: ", "V\r")) << run.Screen();
  ASSERT_TRUE(run.WaitFor("N= 4  NN= 0")) << run.Screen();
  ASSERT_TRUE(Answer(run, "OPTION: ", "Z\r")) << run.Screen();
  EXPECT_EQ(run.Wait(), 0);
  EXPECT_EQ(run.Screen().find("(y/N)"), std::string::npos) << run.Screen();
}

TEST_F(TerminalSession, NoShapeFileGoesToTheScreenOrComesFromTheKeyboard) {
  TerminalRun run(VORDIX_BINARY, kUtf8, Child());
  ASSERT_TRUE(TypeShape(run, "", {"5 7\r"})) << run.Screen();
  ASSERT_TRUE(Answer(run, "OPTION: ", "V\r")) << run.Screen();
  ASSERT_TRUE(run.WaitFor("shape-1 has no file name: A or X gives it one\r\nOPTION: "))
      << run.Screen();
  run.Type("Y\r");
  ASSERT_TRUE(Answer(run, "filename: ", "\r")) << run.Screen();
  ASSERT_TRUE(run.WaitFor("an empty name is no file at a terminal; please type a file name\r\n"))
      << run.Screen();
  ASSERT_TRUE(Answer(run, "filename: ", "missing\r")) << run.Screen();
  ASSERT_TRUE(run.WaitFor("cannot use \"missing\": no such file (error 2)")) << run.Screen();
  ASSERT_TRUE(LeaveUnstored(run)) << run.Screen();
  EXPECT_EQ(run.Wait(), 0);
  EXPECT_EQ(run.Screen().find("N= 1"), std::string::npos) << run.Screen();
}

// Answers at the T/K/exit prompt other than K: the points stay as they were.
class NotKeyboard : public TerminalSession, public testing::WithParamInterface<const char*> {};

TEST_P(NotKeyboard, LeavesThePointsAsTheyWere) {
  TerminalRun run(VORDIX_BINARY, kUtf8, Child());
  ASSERT_TRUE(TypeShape(run, "s1", {"5 7\r"})) << run.Screen();
  ASSERT_TRUE(TypeEnhancementPoints(run, {"2 2\r"})) << run.Screen();
  ASSERT_TRUE(Answer(run, "OPTION: ", "D\r")) << run.Screen();
  ASSERT_TRUE(Answer(run, "<T/K/exit>: ", std::string(GetParam()) + "\r")) << run.Screen();
  ASSERT_TRUE(Answer(run, "OPTION: ", "M\r")) << run.Screen();
  ASSERT_TRUE(run.WaitFor("N=  1")) << run.Screen();
  ASSERT_TRUE(run.WaitFor("E'=  1")) << run.Screen();
  ASSERT_TRUE(LeaveUnstored(run)) << run.Screen();
  EXPECT_EQ(run.Wait(), 0);
}

INSTANTIATE_TEST_SUITE_P(Answers, NotKeyboard, testing::Values("T", "exit", ""));

TEST_F(TerminalSession, CtrlDInADialogCancelsItAndTheShapesAreAsBefore) {
  TerminalRun run(VORDIX_BINARY, kUtf8, Child());
  ASSERT_NO_FATAL_FAILURE(GiveUpAnAddAtItsSecondPair(run, kEndOfInput));
  ASSERT_TRUE(LeaveUnstored(run)) << run.Screen();
  EXPECT_EQ(run.Wait(), 0);
}

TEST_F(TerminalSession, CtrlCGivesTheDialogUpAndTheShapesAreAsBefore) {
  TerminalRun run(VORDIX_BINARY, kUtf8, Child());
  ASSERT_NO_FATAL_FAILURE(GiveUpAnAddAtItsSecondPair(run, "8 8\x03"));
  // at the question before the end, Ctrl-C is no
  ASSERT_TRUE(Answer(run, "OPTION: ", "Z\r")) << run.Screen();
  ASSERT_TRUE(Answer(run, "(y/N) ", "\x03")) << run.Screen();
  ASSERT_TRUE(LeaveUnstored(run)) << run.Screen();
  EXPECT_EQ(run.Wait(), 0);
}

TEST_F(TerminalSession, CtrlCAtTheCommandPromptDropsTheLineAndSaysHowTheRunEnds) {
  TerminalRun run(VORDIX_BINARY, kUtf8, Child());
  ASSERT_TRUE(Answer(run, "OPTION: ", "\x03")) << run.Screen();
  ASSERT_TRUE(run.WaitFor("\r\nZ ends the run\r\n")) << run.Screen();
  // The line typed is dropped: Ctrl-C once its keys are on the screen (under an emulator the
  // key could otherwise come before the editor has taken them).
  ASSERT_TRUE(Answer(run, "OPTION: ", "Rxyz")) << run.Screen();
  ASSERT_TRUE(run.WaitFor("Rxyz")) << run.Screen();
  run.Type("\x03");
  ASSERT_TRUE(run.WaitFor("\r\nZ ends the run\r\n")) << run.Screen();
  ASSERT_TRUE(ShowsTheRawValue(run, "4", "mag= 4.0")) << run.Screen();
  ASSERT_TRUE(Answer(run, "OPTION: ", "Z\r")) << run.Screen();
  EXPECT_EQ(run.Wait(), 0);
}

TEST_F(TerminalSession, CtrlCDuringAnImportGivesItUpWithNoHaltNotice) {
  std::ofstream(Work() / "t.xyp", std::ios::binary) << "end\r\n";
  TerminalRun run(VORDIX_BINARY, kUtf8, Child());
  ASSERT_TRUE(Answer(run, "OPTION: ", "x\r")) << run.Screen();
  ASSERT_TRUE(Answer(run, "(do not include .xyp)?", "\x03")) << run.Screen();
  ASSERT_TRUE(run.WaitFor("cancelled; the shapes are as they were\r\n")) << run.Screen();
  ASSERT_TRUE(Answer(run, "OPTION: ", "Z\r")) << run.Screen();
  EXPECT_EQ(run.Wait(), 0);
  EXPECT_EQ(run.Screen().find("Program halted!"), std::string::npos) << run.Screen();
}

TEST_F(TerminalSession, AfterTheSuspendKeyThePromptIsDrawnAgainAndTheLineReadOnce) {
  TerminalRun run(VORDIX_BINARY, kUtf8, Child());
  ASSERT_TRUE(Answer(run, "OPTION: ", "R\r")) << run.Screen();
  ASSERT_TRUE(Answer(run, "raw data: ", "3")) << run.Screen();
  ASSERT_TRUE(run.WaitFor("3")) << run.Screen();
  // the child leads a session of its own, so the stop itself is not carried out: the program
  // goes on at once, as after fg
  kill(run.Pid(), SIGTSTP);
  ASSERT_TRUE(run.WaitFor("raw data: 3")) << run.Screen();
  run.Type("5\r");
  ASSERT_TRUE(Answer(run, "OPTION: ", "M\r")) << run.Screen();
  ASSERT_TRUE(run.WaitFor("mag=35.0")) << run.Screen();
  ASSERT_TRUE(Answer(run, "OPTION: ", "Z\r")) << run.Screen();
  EXPECT_EQ(run.Wait(), 0);
}

TEST_F(TerminalSession, TabCompletesAFileNameAtAFileNamePromptOnly) {
  StoreFourPoints(Child(), "PLATE.SHP");
  TerminalRun run(VORDIX_BINARY, kUtf8, Child());
  ASSERT_TRUE(Answer(run, "OPTION: ", "\t")) << run.Screen();
  ASSERT_TRUE(run.WaitFor("\a")) << run.Screen();  // no file names here: a beep
  run.Type("X\r");
  ASSERT_TRUE(Answer(run, "filename: ", "PL\t\r")) << run.Screen();
  ASSERT_TRUE(Answer(run, "OPTION: ", "M\r")) << run.Screen();
  ASSERT_TRUE(run.WaitFor("N=  4")) << run.Screen();
  ASSERT_TRUE(run.WaitFor("1:PLATE.SHP ")) << run.Screen();  // no blank after the name
  ASSERT_TRUE(Answer(run, "OPTION: ", "Z\r")) << run.Screen();
  EXPECT_EQ(run.Wait(), 0);
}

// The listing of "d" after the prompt, every name whole on a line no wider than columns.
void ExpectListingFits(TerminalRun& run, const std::vector<std::string>& names,
                       std::size_t columns) {
  ASSERT_TRUE(run.WaitFor("d\r\n\r\n")) << run.Screen();
  const std::size_t start = run.Screen().size() - run.Unread().size();
  ASSERT_TRUE(run.WaitFor("OPTION: ")) << run.Screen();
  const std::string listing =
      run.Screen().substr(start, run.Screen().find("OPTION: ", start) - start);
  std::size_t found = 0;
  for (std::size_t at = 0; at < listing.size();) {
    std::size_t end = listing.find("\r\n", at);
    ASSERT_NE(end, std::string::npos) << listing;
    const std::string line = listing.substr(at, end - at);
    EXPECT_LE(line.size(), columns) << line;
    std::istringstream fields(line);
    for (std::string field; fields >> field;)
      found += static_cast<std::size_t>(std::count(names.begin(), names.end(), field));
    at = end + 2;
  }
  EXPECT_EQ(found, names.size()) << listing;  // every name whole on one line
}

const std::vector<std::string> kListed = {"a.txt",  "bb.txt", "a-rather-long-name.txt", "c.txt",
                                          "dd.txt", "e.txt",  "ff-longer.txt",          "g.txt"};

TEST_F(TerminalSession, TheDirectoryListingBreaksBetweenNamesAtTheWindowsWidth) {
  for (const std::string& name : kListed) std::ofstream(Work() / name) << "x";
  ChildSetup child = Child();
  child.columns = 60;
  TerminalRun run(VORDIX_BINARY, kUtf8, child);
  ASSERT_TRUE(Answer(run, "OPTION: ", "d\r")) << run.Screen();
  ExpectListingFits(run, kListed, 60);
  run.Type("Z\r");
  EXPECT_EQ(run.Wait(), 0);
}

// The window made narrower while the editor waits at the prompt: a line typed longer than the
// new width wraps there (going back to its start moves the cursor up a row), and the listing
// breaks at the new width.
TEST_F(TerminalSession, AResizedWindowIsFollowedByTheEditorAndTheListing) {
  for (const std::string& name : kListed) std::ofstream(Work() / name) << "x";
  ChildSetup child = Child();
  child.term = "xterm";
  TerminalRun run(VORDIX_BINARY, kUtf8, child);
  ASSERT_TRUE(run.WaitFor("OPTION: ")) << run.Screen();
  run.Resize(25, 40);
  run.Type(std::string(50, 'x') + "\x01");  // then Ctrl-A
  ASSERT_TRUE(run.WaitFor("\x1b[A")) << run.Screen();
  run.Type(
      "\x15"
      "d\r");  // Ctrl-U: the line cut, then the listing
  ExpectListingFits(run, kListed, 40);
  run.Type("Z\r");
  EXPECT_EQ(run.Wait(), 0);
}

}  // namespace
