// A run that corrects mistakes (as at a terminal): what is asked again, what a failed command
// leaves, and what still ends the run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "numbers/Real6.h"
#include "shell/CommandLoop.h"
#include "support/CurrentFolderTest.h"
#include "support/ExtendedValues.h"
#include "support/MemoryConsole.h"
#include "workspace/ShapeWorkspace.h"

namespace {

namespace fs = std::filesystem;

// The program in a folder of its own, correcting mistakes.
class CorrectingRun : public CurrentFolderTest {
 protected:
  CorrectingRun() : CurrentFolderTest("vordix-correct") {}
  void SetUp() override {
    CurrentFolderTest::SetUp();
    TestProgram().Reset();
  }
  void TearDown() override {
    TestRt().correcting = false;
    CurrentFolderTest::TearDown();
  }

  static RunResult Run(const std::string& script, bool correcting = true) {
    return RunWithConsole(script, [&] {
      TestRt().correcting = correcting;
      RunProgram(TestProgram());
    });
  }

  static bool Shows(const RunResult& run, const std::string& text) {
    return run.output.find(text) != std::string::npos;
  }
};

constexpr const char* kOnePair = "A\r\ns1\r\nK\r\n1\r\n5 7\r\n";

TEST_F(CorrectingRun, AMistypedPairIsAskedAgainAndThePairsTypedBeforeStay) {
  RunResult run = Run("A\r\ns1\r\nK\r\n3\r\n5 7\r\n2 2,5 9\r\n1 1e40\r\n3 4\r\n8 9\r\nZ\r\n");
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_TRUE(Shows(run, "2: \"2,5\" is not a number; please type it again\r\n2: "));
  EXPECT_TRUE(
      Shows(run, "2: \"1e40\" is too large for a real number; please type it again\r\n2: "));
  const ShapeWorkspace& w = TestWorkspace();
  ASSERT_EQ(w.dataCount, 3);
  EXPECT_EQ(ToExtended(w.shape1DataX[1]), 5);
  EXPECT_EQ(ToExtended(w.shape1DataY[1]), 7);
  EXPECT_EQ(ToExtended(w.shape1DataX[2]), 3);
  EXPECT_EQ(ToExtended(w.shape1DataY[2]), 4);
  EXPECT_EQ(ToExtended(w.shape1DataX[3]), 8);
}

TEST_F(CorrectingRun, AMistypedCountOrMultiplierIsAskedAgain) {
  RunResult run = Run("A\r\ns1\r\nK\r\ntwo\r\n1\r\n5 7\r\nR\r\n$\r\n2.5\r\nZ\r\n");
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_TRUE(Shows(run, "\"two\" is not a number; please type it again\r\n# of coordinates, n= "));
  EXPECT_TRUE(Shows(run, "\"$\" is not a number; please type it again\r\nEnter multiplier"));
  EXPECT_EQ(TestWorkspace().dataCount, 1);
  EXPECT_EQ(ToExtended(TestWorkspace().magFactor), Scaled(5, -1));
}

TEST_F(CorrectingRun, ARestoreThatCannotOpenItsFileLeavesTheShape) {
  RunResult run = Run(std::string(kOnePair) + "X\r\nmissing\r\nZ\r\n");
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_TRUE(
      Shows(run,
            "cannot use \"missing\": no such file (error 2); the shapes are as they were\r\n"
            "OPTION: "));
  const ShapeWorkspace& w = TestWorkspace();
  EXPECT_EQ(w.shape1Name.View(), "s1");
  ASSERT_EQ(w.dataCount, 1);
  EXPECT_EQ(ToExtended(w.shape1DataX[1]), 5);
}

TEST_F(CorrectingRun, AStoreIntoAMissingFolderSaysSoAndTheRunGoesOn) {
  RunResult run = Run("A\r\nnone/s1\r\nK\r\n1\r\n5 7\r\nV\r\nA\r\ns2\r\nK\r\n0\r\nV\r\nZ\r\n");
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_TRUE(
      Shows(run, "cannot use \"none/s1\": no such folder (error 3); the shapes are as they were"));
  EXPECT_TRUE(fs::exists("s2"));
}

TEST_F(CorrectingRun, ACalibrationThatOverflowsChangesNothing) {
  RunResult run = Run("A\r\ns1\r\nK\r\n2\r\n1 2\r\n1e38 3\r\nC\r\n10\r\nZ\r\n");
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_TRUE(Shows(run,
                    "a value grows too large for a real number (error 205); the shapes "
                    "are as they were\r\nOPTION: "));
  const ShapeWorkspace& w = TestWorkspace();
  EXPECT_EQ(ToExtended(w.shape1DataX[1]), 1);  // scaled before the overflow, and put back
  EXPECT_EQ(ToExtended(w.shape1DataY[2]), 3);
}

TEST_F(CorrectingRun, AnImportWithoutItsTextLetsTheRunGoOn) {
  RunResult run = Run("x\r\nnone\r\nx\r\nnone\r\nZ\r\n");
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_TRUE(
      Shows(run, "cannot use \"none.xyp\": no such file (error 2); the shapes are as they were"));
  EXPECT_EQ(TestProgram().import.reader.sourceText.Mode(), ChannelMode::kClosed);
}

// At a terminal a refused name is told with the reason it was refused, and the run goes on.
TEST_F(CorrectingRun, ARefusedNameSaysWhyAndTheShapesStay) {
  std::ofstream("out.xyp", std::ios::binary) << "$$ ../up.SHP\r\n1 2\r\nend\r\n";
  const std::string tooLong(300, 'n');
  RunResult run = Run(std::string(kOnePair) + "x\r\nout\r\n1 0\r\nX\r\n" + tooLong +
                      "\r\nx\r\nout\r\n1 0\r\nZ\r\n");
  EXPECT_EQ(run.exitStatus, 0);
  const std::string refused =
      "cannot use \"../up.SHP\": a record name may not lead out of this folder (error 5); the "
      "shapes are as they were\r\nOPTION: ";
  const std::size_t first = run.output.find(refused);
  ASSERT_NE(first, std::string::npos) << run.output;
  EXPECT_NE(run.output.find(refused, first + 1), std::string::npos) << "the second import";
  EXPECT_TRUE(Shows(run, "cannot use \"" + tooLong.substr(0, 79) +
                             "\": the name is too long (error 3); the shapes are as they were"));
  EXPECT_FALSE(fs::exists(dir_.parent_path() / "up.SHP"));
  EXPECT_EQ(TestWorkspace().shape1Name.View(), "s1");
  EXPECT_EQ(TestWorkspace().dataCount, 1);
}

TEST_F(CorrectingRun, WithoutCorrectingAMistypedNumberEndsTheRun) {
  RunResult run = Run(std::string(kOnePair) + "R\r\ntwo\r\nZ\r\n", false);
  EXPECT_EQ(run.exitStatus, 106);
  EXPECT_TRUE(Shows(run, "Runtime error 106 at "));
}

// A standard input whose reads fail as a file read may: the terminal itself failed.
class FailingInput final : public ByteStream {
 public:
  int Read(std::uint8_t*, int) override { return -100; }
  int Write(const std::uint8_t*, int) override { return -162; }
};

TEST_F(CorrectingRun, AFailingTerminalStillEndsTheRun) {
  FailingInput failing;
  RunResult run = RunWithConsole("", [&] {
    TestRt().correcting = true;
    TestRt().in.Bind(&failing, ChannelMode::kInput);
    RunProgram(TestProgram());
  });
  EXPECT_EQ(run.exitStatus, 100);
  EXPECT_TRUE(Shows(run, "OPTION: Runtime error 100 at "));
}

// A Ctrl-Z (26) typed among the keys is the end of input as Ctrl-D is, at the prompt or as the
// answer to the question about unstored work: it gives the question up and the run ends (it was
// read as an empty answer again and again, for ever).
TEST_F(CorrectingRun, ACtrlZTypedAtTheEndIsTheEndOfInput) {
  for (const char* keys : {"Z\r\n\x1a\r\n", "\x1a\r\n"}) {
    RunResult run = Run(std::string(kOnePair) + keys + "n\r\nM\r\n");
    EXPECT_TRUE(run.ended) << keys;
    EXPECT_EQ(run.exitStatus, 0) << keys;
    EXPECT_TRUE(Shows(run, "end the run all the same? (y/N) \r\n")) << keys;
  }
}

// The end of input on the line of a number that is no number (typed "1 1x", then Ctrl-D
// without Enter): the failed import is reported and the end then asks to end the run (the end
// met while the report was written stopped the program).
TEST_F(CorrectingRun, TheEndOfInputAfterAFailedCommandAsksToEndTheRun) {
  std::ofstream(dir_ / "plain.xyp", std::ios::binary) << "no record here\r\n";
  for (const char* end : {"", "\x1a"}) {
    RunResult run = Run(std::string(kOnePair) + "x\r\nplain\r\n1 1x" + end);
    EXPECT_TRUE(run.ended) << end;
    EXPECT_EQ(run.exitStatus, 0) << end;
    EXPECT_TRUE(Shows(run, "the shapes are as they were\r\nOPTION: \r\n")) << run.output;
    EXPECT_TRUE(Shows(run, "end the run all the same? (y/N) ")) << end;
  }
}

}  // namespace
