/*
 * Prints the closing notice of a run that was halted or failed, as a handler in the exit chain.
 * ArmFailureReport saves the current handler and puts FailureReport in its place; at the end
 * FailureReport picks a notice by the termination state and puts the saved handler back. Each line
 * is flushed and checked under its own site, so the notice can itself fail partway through. Arming
 * has to come after Runtime::Reset, which empties the chain and the saved state.
 */
#include "runtime/FailureReport.h"

#include <string_view>

#include "runtime/TextChannel.h"

namespace {

// The offsets follow the order of printing, the halt notice with 1 to 3 and the framed notice with
// 4 to 12, so a failure inside the report tells which line could not be written.
constexpr FailureSite kHaltBlankSite = {unit::kFailureReport, 1};
constexpr FailureSite kHaltTitleSite = {unit::kFailureReport, 2};
constexpr FailureSite kHaltCodeSite = {unit::kFailureReport, 3};
constexpr FailureSite kTopRuleSite = {unit::kFailureReport, 4};
constexpr FailureSite kProblemSite = {unit::kFailureReport, 5};
constexpr FailureSite kJotDownSite = {unit::kFailureReport, 6};
constexpr FailureSite kManualSite = {unit::kFailureReport, 7};
constexpr FailureSite kAddressSite = {unit::kFailureReport, 8};
constexpr FailureSite kCodeSite = {unit::kFailureReport, 9};
constexpr FailureSite kEmptyLineSite = {unit::kFailureReport, 10};
constexpr FailureSite kThanksSite = {unit::kFailureReport, 11};
constexpr FailureSite kBottomRuleSite = {unit::kFailureReport, 12};

constexpr std::string_view kRule = "------------------------------------------------";
static_assert(kRule.size() == 48);

// Each line of a notice goes out at once, not at the final flush: a device that cannot take it
// fails inside the report, and the termination sequence starts again with that failure.
void EndNoticeStatement(Runtime& rt, FailureSite site) {
  rt.out.Flush();
  CheckIo(rt, site);
}

void PrintNoticeLine(Runtime& rt, std::string_view text, FailureSite site) {
  TextChannel& out = rt.out;
  PutText(out, text);
  PutLineEnd(out);
  EndNoticeStatement(rt, site);
}

void PrintHaltNotice(Runtime& rt) {
  TextChannel& out = rt.out;
  PrintNoticeLine(rt, "", kHaltBlankSite);
  PrintNoticeLine(rt, "Program halted!", kHaltTitleSite);
  PutText(out, "Exit code = ");
  PutInteger(out, rt.termination.terminationCode);
  PutLineEnd(out);
  EndNoticeStatement(rt, kHaltCodeSite);
}

void PrintFailureNotice(Runtime& rt) {
  TextChannel& out = rt.out;
  const TerminationState& termination = rt.termination;
  // Copied first: a failing line of the notice starts the termination sequence again.
  const FailureSite site = termination.failureSite;
  const std::int16_t code = termination.terminationCode;
  PrintNoticeLine(rt, kRule, kTopRuleSite);
  PrintNoticeLine(rt, "A small problem has developed.", kProblemSite);
  PrintNoticeLine(rt, "Jot down the following numbers and consult your", kJotDownSite);
  PrintNoticeLine(rt, "manual", kManualSite);
  PutText(out, "Address = ");
  PutInteger(out, site.unit);
  PutChar(out, ':');
  PutInteger(out, site.offset);
  PutLineEnd(out);
  EndNoticeStatement(rt, kAddressSite);
  PutText(out, "Code    = ");
  PutInteger(out, code);
  PutLineEnd(out);
  EndNoticeStatement(rt, kCodeSite);
  PrintNoticeLine(rt, "", kEmptyLineSite);
  PrintNoticeLine(rt, "Thank you for your support!", kThanksSite);
  PrintNoticeLine(rt, kRule, kBottomRuleSite);
}

}  // namespace

void ArmFailureReport(Runtime& rt) {
  FailureReportState& failureReport = rt.failureReport;
  TerminationState& termination = rt.termination;
  // A second arming would save FailureReport as its own previous handler, and the chain would then
  // lead back to it instead of on to the handler that was there before.
  if (failureReport.armed) return;
  failureReport.armed = true;
  failureReport.previousExitHandler = termination.exitHandler;
  termination.exitHandler = FailureReport;
}

void FailureReport(Runtime& rt) {
  TerminationState& termination = rt.termination;
  // A halt has a code but no site. With code 0 and no site, a normal end, neither branch runs and
  // nothing is printed.
  if (termination.terminationCode != 0 && !termination.hasFailureSite) {
    PrintHaltNotice(rt);
  } else if (termination.hasFailureSite) {
    PrintFailureNotice(rt);
    // The user has been told: the final line shows 000, the exit status stays the failure's.
    termination.shownAsReported = true;
  }
  // Done on every path that gets here, the silent one included; the value is null when no handler
  // was in place at arming.
  termination.exitHandler = rt.failureReport.previousExitHandler;
}
