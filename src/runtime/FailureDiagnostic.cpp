/*
 * Builds the one-line explanation of a run that ended badly from the state its termination left
 * behind. FormatFailureDiagnostic lays the line out in order: script name, current script line,
 * cause, and an end in parentheses. The cause goes by priority, a signal before a halt and a halt
 * before a bad number; what remains goes to AddReason. The run's state is only read, and the text
 * passes through one MessageLine, which drops what does not fit.
 */
#include "runtime/FailureDiagnostic.h"

#include "platform/IoErrorCodes.h"
#include "runtime/CorrectableFailure.h"
#include "runtime/MessageLine.h"
#include "runtime/Termination.h"

namespace {

constexpr std::int16_t kDivisionByZero = 200;
constexpr std::int16_t kRealOverflow = 205;
constexpr std::int16_t kInvalidOperation = 207;

}  // namespace

std::string_view FileFailureReason(std::int16_t code) {
  switch (code) {
    case io_code::kFileNotFound:
      return "no such file";
    case io_code::kPathNotFound:
      return "no such folder";
    case io_code::kTooManyFiles:
      return "too many open files";
    case io_code::kAccessDenied:
      return "access denied";
    case io_code::kReadPastEnd:
      return "it cannot be read to its end";
    case io_code::kDiskFull:
      return "no space left on device";
    case io_code::kNotOpen:
      return "it is not open";
    case io_code::kWriteProtected:
      return "the medium is write-protected";
    case io_code::kDriveNotReady:
      return "the drive is not ready";
    case io_code::kWriteFault:
      return "the device cannot be written";
    case io_code::kReadFault:
      return "the device cannot be read";
    // AddReason passes the code of a failed standard channel without asking IsFileFailure first,
    // so a code outside the list must find words here too.
    default:
      return "the device failed";
  }
}

namespace {

// What the program was doing with the file of the failure.
std::string_view FileAction(const IoStatus& status, std::int16_t code) {
  switch (status.fileMode) {
    case OpenMode::kReplace:
    case OpenMode::kReplaceNew:
      return "cannot replace ";
    case OpenMode::kWrite:
      return "cannot write ";
    case OpenMode::kRead:
      break;
  }
  // Reached only in read mode, where the code tells the step that failed: kPathNotFound gives
  // "cannot open ", while kReadPastEnd can only follow a successful open and gives "cannot read ".
  return code == io_code::kFileNotFound || code == io_code::kPathNotFound ||
                 code == io_code::kTooManyFiles || code == io_code::kAccessDenied
             ? "cannot open "
             : "cannot read ";
}

void AddReason(MessageLine& line, const Runtime& rt, std::int16_t code) {
  // The standard channels are asked first because status.fileName holds the last file opened,
  // which would be blamed for a failure it had no part in.
  if (rt.out.StreamFailed()) {
    line.Add("cannot write the standard output: ");
    line.Add(FileFailureReason(code));
  } else if (rt.in.StreamFailed()) {
    line.Add("cannot read the keyboard script: ");
    line.Add(FileFailureReason(code));
  } else if (IsFileFailure(code) && rt.status.refusal != nullptr) {
    // A name the program itself does not open, with its own reason.
    line.Add("cannot use ");
    line.AddQuoted(rt.status.fileName.View(), false);
    line.Add(": ");
    line.Add(rt.status.refusal);
  } else if (IsFileFailure(code)) {
    line.Add(FileAction(rt.status, code));
    line.AddQuoted(rt.status.fileName.View(), false);
    line.Add(": ");
    line.Add(FileFailureReason(code));
  } else if (code == kRealOverflow) {
    line.Add("a value is too large for a real number");
  } else if (code == kInvalidOperation && rt.termination.failureSite.unit == unit::kShapeFile) {
    // Only the unit of the failure site tells this case from other invalid operations, so a change
    // to the sites of kShapeFile changes the message as well.
    line.Add("a count stored in ");
    line.AddQuoted(rt.status.fileName.View(), false);
    line.Add(" is too large to round to an integer");
  } else if (code == kInvalidOperation) {
    line.Add("a calculation has no value (an invalid operation)");
  } else if (code == kDivisionByZero) {
    line.Add("a division by zero");
  } else {
    line.Add("the run failed");
  }
}

// The runtime error as the screen's last line shows it, or the halt.
void AddEnd(MessageLine& line, const TerminationState& termination, int status) {
  line.Add(" (");
  if (termination.signal == 0 && termination.hasFailureSite) {
    char error[40];
    const std::int16_t shown = termination.shownAsReported ? 0 : termination.terminationCode;
    int n = FormatRuntimeErrorLine(shown, termination.failureSite, error);
    error[0] = 'r';  // "runtime error ..." inside the line
    // Code 106 at unit 4, offset 12 gives "runtime error 106 at 0004:000C." with n = 31, of which
    // 30 characters are kept.
    line.Add(std::string_view(error, static_cast<std::size_t>(n - 1)));  // without the "."
    if (termination.shownAsReported) {
      line.Add(", code ");
      line.AddNumber(termination.terminationCode);
    }
  } else {
    line.Add("exit status ");
    line.AddNumber(status);
  }
  line.Add(")");
}

}  // namespace

int FormatFailureDiagnostic(const Runtime& rt, int status, std::string_view inputName,
                            const ScriptLines::Line& where, char* out) {
  const TerminationState& termination = rt.termination;
  const std::int16_t code = termination.terminationCode;
  // One byte is held back for the line end: a text that fills all 639 places still gets its '\n'
  // in the last one.
  MessageLine line(out, kFailureDiagnosticSize - 1);
  line.Add("vordix: ");
  line.Add(inputName);
  line.Add(':');
  // A bad number reads on from the quoted line as one sentence, "1 x" is not a number, so it takes
  // a space where other causes take a colon. With a failed channel the quoted text is not to
  // blame, and AddReason names the channel instead.
  const bool badNumber = termination.signal == 0 && termination.hasFailureSite &&
                         code == io_code::kBadNumber && !rt.in.StreamFailed() &&
                         !rt.out.StreamFailed();
  if (where.number > 0) {
    line.AddNumber(where.number);
    line.Add(": ");
    line.AddQuoted(where.text, where.cut);
    line.Add(badNumber ? " " : ": ");
  } else {
    line.Add(' ');
  }
  if (termination.signal != 0) {
    line.Add("ended by signal ");
    line.AddNumber(termination.signal);
  } else if (!termination.hasFailureSite) {
    line.Add(code == kInterruptKeyCode ? "halted by the interrupt key" : "halted");
  } else if (badNumber) {
    line.Add(where.number > 0 ? "is not a number" : "a value is not a number");
  } else {
    AddReason(line, rt, code);
  }
  AddEnd(line, termination, status);
  int n = line.Length();
  out[n++] = '\n';
  return n;
}
