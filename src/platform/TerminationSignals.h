#pragma once
// The signals that ask the program to end: SIGTERM, SIGHUP (the terminal closed) and SIGQUIT.
// As with the interrupt key, the signal only notes its number; the streams and the statement
// check stop at the note (StopRequest.h) and the program then ends from its normal course (a
// store in progress let go, the screen output written) with the status 128 + the signal number.

// Starts catching them, with none caught yet. A signal the program was started with ignored
// (SIGHUP under nohup) stays ignored.
void CatchTerminationSignals();

// The first termination signal caught since CatchTerminationSignals, or 0; 0 again once the
// program has begun to end.
int CaughtTerminationSignal();

// The program is ending on a caught signal: from now on a further termination signal ends the
// process at once, as it would without the program's handler.
void StopCatchingTerminationSignals();
