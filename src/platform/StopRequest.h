#pragma once
// Whether a signal has asked the run to stop: the interrupt key or a termination signal. Every
// read and write of a file or a console stream, every step of a directory search and every
// statement check look at it, so that no long read (a source text of one endless line, a
// script from a pipe) outlives the signal. It costs two relaxed loads, once a block.

#include "platform/InterruptKey.h"
#include "platform/TerminationSignals.h"

inline bool StopRequested() {
  return InterruptKeyPressed() || CaughtTerminationSignal() != 0;
}
