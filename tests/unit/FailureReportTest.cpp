/*
 * Provokes endings of the runtime and checks the text and exit status they leave. Most tests run a
 * lambda against an in-memory console, arm the report inside it, then end through RunError,
 * CheckIo or Halt and compare the captured output whole. The last test puts a refusing device in
 * place of the console, so that writing the notice fails too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/FailureReport.h"
#include "runtime/Termination.h"
#include "runtime/TextChannel.h"
#include "support/MemoryConsole.h"

namespace {

// Parentheses matter here: with braces, 48 would be taken as a character and the string would hold
// two characters.
const std::string kRule(48, '-');

std::string FramedNotice(const std::string& address, const std::string& code) {
  return kRule + "\r\n" + "A small problem has developed.\r\n" +
         "Jot down the following numbers and consult your\r\n" + "manual\r\n" +
         "Address = " + address + "\r\n" + "Code    = " + code + "\r\n" + "\r\n" +
         "Thank you for your support!\r\n" + kRule + "\r\n";
}

TEST(FailureReport, AFailureShowsTheFramedNoticeAndCode000ButEndsWithItsOwnCode) {
  RunResult run = RunWithConsole("", [] {
    ArmFailureReport(TestRt());
    RunError(TestRt(), 106, {2, 100});
  });
  // The site appears twice, in decimal inside the notice and as four hex digits in the final line:
  // 100 is 0x64. After the notice, 106 survives only in the exit status.
  EXPECT_EQ(run.output, FramedNotice("2:100", "106") + "Runtime error 000 at 0002:0064.\r\n");
  EXPECT_EQ(run.exitStatus, 106);
}

TEST(FailureReport, TheSiteIsPrintedUnsignedInDecimal) {
  RunResult run = RunWithConsole("", [] {
    ArmFailureReport(TestRt());
    // Both halves lie above 32767, so a signed 16-bit print would show -1 and -25536 instead of
    // 65535 and 40000.
    RunError(TestRt(), 2, {0xFFFF, 40000});
  });
  EXPECT_EQ(run.output, FramedNotice("65535:40000", "2") + "Runtime error 000 at FFFF:9C40.\r\n");
}

TEST(FailureReport, TheFailureNoticeFollowsTheOutputBeforeIt) {
  RunResult run = RunWithConsole("", [] {
    ArmFailureReport(TestRt());
    PutText(TestRt().out, "OPTION: ");
    // With no error pending this check passes silently; the second one finds status 5 and reports
    // its own site, 7:1.
    CheckIo(TestRt(), {1, 1});
    TestRt().status.Set(5);
    CheckIo(TestRt(), {7, 1});
  });
  EXPECT_EQ(run.output,
            "OPTION: " + FramedNotice("7:1", "5") + "Runtime error 000 at 0007:0001.\r\n");
  EXPECT_EQ(run.exitStatus, 5);
}

TEST(FailureReport, AHaltWithACodeShowsTheHaltNotice) {
  RunResult run = RunWithConsole("", [] {
    ArmFailureReport(TestRt());
    Halt(TestRt(), 255);
  });
  EXPECT_EQ(run.output, "\r\nProgram halted!\r\nExit code = 255\r\n");
  EXPECT_EQ(run.exitStatus, 255);
}

TEST(FailureReport, TheNormalEndPrintsNothing) {
  RunResult run = RunWithConsole("", [] {
    ArmFailureReport(TestRt());
    // Code 0 keeps even an armed report silent, unlike the 255 above.
    Halt(TestRt(), 0);
  });
  EXPECT_EQ(run.output, "");
  EXPECT_EQ(run.exitStatus, 0);
}

TEST(FailureReport, UnarmedAFailureShowsOnlyTheFinalLine) {
  RunResult run = RunWithConsole("", [] { RunError(TestRt(), 2, {7, 6}); });
  EXPECT_EQ(run.output, "Runtime error 002 at 0007:0006.\r\n");
  EXPECT_EQ(run.exitStatus, 2);
}

// Exit handlers are plain function pointers and cannot capture, so the record lives outside the
// test, which clears it first.
std::vector<std::string> handlersRun;
void EarlierHandler(Runtime& rt) {
  handlersRun.push_back("earlier:" + std::to_string(rt.termination.terminationCode));
}

TEST(FailureReport, ArmingTwiceRunsItOnceThenHandsOnToTheEarlierHandler) {
  handlersRun.clear();
  RunResult run = RunWithConsole("", [] {
    TestRt().termination.exitHandler = EarlierHandler;
    ArmFailureReport(TestRt());
    // The second arming must not save FailureReport as its own predecessor, or EarlierHandler
    // would be lost from the chain.
    ArmFailureReport(TestRt());
    EXPECT_EQ(TestRt().termination.exitHandler, &FailureReport);
    EXPECT_EQ(TestRt().failureReport.previousExitHandler, &EarlierHandler);
    RunError(TestRt(), 3, {1, 2});
  });
  EXPECT_EQ(run.output, FramedNotice("1:2", "3") + "Runtime error 000 at 0001:0002.\r\n");
  // The earlier handler ran after the report and sees the failure's own code.
  EXPECT_EQ(handlersRun, (std::vector<std::string>{"earlier:3"}));
  EXPECT_EQ(run.exitStatus, 3);
}

}  // namespace

// An output that turns away its first writes, then takes the rest (a full disk that gets room).
class RefusingOutput final : public ByteStream {
 public:
  explicit RefusingOutput(int refusals) : refusals_(refusals) {}
  int Read(std::uint8_t*, int) override { return -162; }
  int Write(const std::uint8_t* bytes, int size) override {
    // A positive count runs down to 0, after which writes are taken; a negative one never changes,
    // so it refuses for good. Refused bytes are not kept.
    if (refusals_ != 0) {
      if (refusals_ > 0) --refusals_;
      return -101;
    }
    text.append(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size));
    return size;
  }
  std::string text;

 private:
  int refusals_;  // -1: every write
};

struct FailingNoticeCase {
  const char* what;
  int refusals;
  bool halt;
  const char* shown;
};

// A notice line the output cannot take is a failure of its own: the sequence starts again with
// it, no handler is left, and only the final line follows, with the new code and site.
TEST(FailureReport, ANoticeLineThatCannotBeWrittenStartsTheSequenceAgain) {
  // The prompt is missing from every expected text because the refused write carried it. Error 101
  // is the device's -101 with its sign turned, and site 000A is 10 in hex, inside the notice code
  // rather than at {7, 6}.
  const FailingNoticeCase cases[] = {
      {"failure notice, full disk", -1, false, ""},
      {"failure notice, first write refused", 1, false, "Runtime error 101 at 000A:0004.\r\n"},
      {"halt notice, first write refused", 1, true, "Runtime error 101 at 000A:0001.\r\n"},
  };
  for (const FailingNoticeCase& c : cases) {
    RefusingOutput device(c.refusals);
    RunResult run = RunWithConsole("", [&] {
      // Binding inside the run replaces the console's output, which is why the text is checked on
      // the device and not in run.output.
      TestRt().out.Bind(&device, ChannelMode::kOutput);
      ArmFailureReport(TestRt());
      PutText(TestRt().out, "OPTION: ");
      CheckIo(TestRt(), {1, 1});
      if (c.halt) Halt(TestRt(), 255);
      RunError(TestRt(), 2, {7, 6});
    });
    EXPECT_EQ(run.exitStatus, 101) << c.what;
    EXPECT_EQ(device.text, c.shown) << c.what;
  }
}
