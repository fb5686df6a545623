/*
 * Brings a run back to its prompt after a mistake: the pending failure is cleared, then one line
 * tells the person what was wrong. The order matters, since text operations do nothing while a
 * status code is pending, so ClearFailure has to run before either report. Both reports end in
 * CheckIo at kReportSite, so trouble with writing the line counts as a failure of its own.
 */
#include "runtime/Correction.h"

#include <string_view>

#include "platform/InterruptKey.h"
#include "platform/IoErrorCodes.h"
#include "runtime/RealFailureCodes.h"
#include "runtime/Termination.h"

namespace {

constexpr FailureSite kReportSite = {unit::kCorrection, 1};

std::string_view Reason(std::int16_t code) {
  if (code == real_failure::kOverflow) return "a value grows too large for a real number";
  return IoCodeReason(static_cast<std::uint16_t>(code));
}

void PutCode(TextChannel& out, std::int16_t code) {
  PutText(out, " (error ");
  PutInteger(out, code);
  PutText(out, ")");
}

}  // namespace

void ClearFailure(Runtime& rt) {
  // Only the code goes. The file name and the refusal stay in the status, because
  // ReportFailedCommand still needs them for its line.
  rt.status.code = 0;
  rt.termination.terminationCode = 0;
  rt.termination.hasFailureSite = false;
  rt.termination.failureSite = {0, 0};
}

void CancelDialogAtInterruptKey(Runtime& rt) {
  TakeInterruptKey();
  // A pending interrupt code would silence every text operation after the throw; a different
  // failure code is left for the next check.
  if (rt.status.Interrupted()) rt.status.code = 0;
  throw DialogCancelled{true};
}

void ReportMistypedNumber(Runtime& rt, std::int16_t code) {
  TextChannel& out = rt.out;
  PutText(out, "\"");
  PutText(out, rt.in.LastToken());
  PutText(out,
          code == io_code::kBadNumber ? "\" is not a number" : "\" is too large for a real number");
  PutText(out, "; please type it again");
  PutLineEnd(out);
  CheckIo(rt, kReportSite);
}

void ReportFailedCommand(Runtime& rt, const CorrectableFailure& failure) {
  TextChannel& out = rt.out;
  // Every number typed at a prompt is asked again there: a bad number here came from a file.
  if (IsFileFailure(failure.code) || failure.code == io_code::kBadNumber) {
    PutText(out, "cannot use \"");
    PutText(out, rt.status.fileName);
    PutText(out, "\": ");
  }
  // A name the program refused says why; the refusal is told once.
  const char* refusal = IsFileFailure(failure.code) ? rt.status.refusal : nullptr;
  rt.status.refusal = nullptr;
  PutText(out, refusal != nullptr ? std::string_view(refusal) : Reason(failure.code));
  PutCode(out, failure.code);
  PutText(out, "; the shapes are as they were");
  PutLineEnd(out);
  CheckIo(rt, kReportSite);
}
