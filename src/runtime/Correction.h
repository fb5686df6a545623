#pragma once
// Mistakes the person at a terminal puts right: the number prompt or the command loop that
// catches a CorrectableFailure writes one line saying what was wrong and asks again. A failure of
// the terminal itself, and every failure while the run is not correcting, ends the run as before.

#include <cstdint>

#include "runtime/CorrectableFailure.h"
#include "runtime/Runtime.h"
#include "runtime/TextChannel.h"

// The failure has been caught: the I/O status and the termination state are clear again.
void ClearFailure(Runtime& rt);

// The one line about a mistyped number at a prompt: the token and why it is no value.
void ReportMistypedNumber(Runtime& rt, std::int16_t code);

// The one line about a command that failed: the file it could not use (or the value), why,
// and that the shapes are as they were.
void ReportFailedCommand(Runtime& rt, const CorrectableFailure& failure);

// The interrupt key's action in a terminal session (Runtime::interruptKeyAction): the key is
// taken back and the dialog in progress given up (DialogCancelled), as a shell drops a line.
[[noreturn]] void CancelDialogAtInterruptKey(Runtime& rt);

// Runs ask (a prompt and the reading of its answer). While the run is correcting, a mistyped
// number in the answer is reported, the rest of its line passed over, and ask runs again; ask
// must put back what an earlier attempt stored. The input bounds the loop: at its end a number
// reads as 0 and no mistake is made.
template <typename Ask>
void AskAgainOnMistake(Runtime& rt, Ask&& ask) {
  if (!rt.correcting) {
    ask();
    return;
  }
  for (;;) {
    try {
      ask();
      return;
    } catch (const CorrectableFailure& failure) {
      if (!IsMistypedNumber(failure.code)) throw;
      ClearFailure(rt);
      SkipLine(rt.in);
      ReportMistypedNumber(rt, failure.code);
    }
  }
}
