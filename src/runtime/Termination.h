#pragma once
// The check that closes every statement, and the termination sequence that every end of the
// program runs: the exit handler chain, the final "Runtime error" line, the exit status.

#include <cstdint>
#include <string_view>

#include "platform/StopRequest.h"
#include "runtime/FailureSite.h"
#include "runtime/Runtime.h"

// The whole check (what CheckIo does once there is something to do).
void CheckIoFully(Runtime& rt, FailureSite site);

// Closes a statement: sends a console device what the statement wrote, then ends the program
// with 128 + the signal number when a termination signal was caught (the screen output written,
// no notice), stops it at the interrupt key when the key was pressed during the statement, or
// stops the program as a run-time failure at site when the I/O status holds a failure. While the
// run is correcting, the end of input read by the statement gives the dialog up
// (DialogCancelled).
//
// The signals: a handler only notes a signal (StopRequest.h). Every stream stops at the note at
// its next read or write (a file's, the console's), a directory search at its next entry, and
// every statement check looks at it, so that a signal ends the run within a block of work
// whatever the run is doing. A termination signal ends it with 128 + the signal's number. The
// interrupt key is decided in one place (StopAtInterruptKey in Termination.cpp): the run's
// interruptKeyAction when it has one (Runtime.h: a terminal session that cancels the dialog
// in progress takes the key with TakeInterruptKey and throws back to its command loop), else the
// halt with 255.
//
// The common case, nothing to send, no signal noted, no failure and no correcting, takes no
// call but the two looks at the signals' notes.
inline void CheckIo(Runtime& rt, FailureSite site) {
  if (rt.out.IsConsoleDevice() || rt.status.Failed() || rt.correcting || StopRequested()) {
    CheckIoFully(rt, site);
  }
}

// Lets the store in progress go (FileSystem::Abandon): its name keeps what it held. Every end of
// the run does this first.
void AbandonUnfinishedStore(Runtime& rt);

// One whole output statement on the standard output: text, a line end, then its check at site.
void PrintLine(Runtime& rt, std::string_view text, FailureSite site);

// The code of the halt by the interrupt key (Ctrl-C).
inline constexpr std::int16_t kInterruptKeyCode = 255;

// Ends the program with a code and no failure site ("Z" halts with 0, the interrupt key with 255).
[[noreturn]] void Halt(Runtime& rt, std::int16_t code);
// Ends the program as a run-time failure with a code and the site where it happened; while the
// run is correcting, a failure the person can put right is thrown instead (Correction.h).
[[noreturn]] void RunError(Runtime& rt, std::int16_t code, FailureSite site);

// The final line for a failure, e.g. "Runtime error 002 at 0002:0064." (without the line end).
// Writes into out, which holds at least 32 bytes; returns the length.
int FormatRuntimeErrorLine(std::int16_t code, FailureSite site, char* out);
