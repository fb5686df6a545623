#pragma once
// A failure the person at a terminal can put right. While the run is correcting
// (Runtime::correcting), RunError throws such a failure as a CorrectableFailure instead of ending
// the run; Correction.h has what catches it.

#include <cstdint>

#include "runtime/FailureSite.h"
#include "runtime/Runtime.h"

struct CorrectableFailure {
  std::int16_t code;
  FailureSite site;
};

// A dialog given up at the terminal: the end of input (Ctrl-D) met inside it while the run is
// correcting, or the interrupt key pressed during it. The command loop puts the shapes back as
// after a failure and reads on.
struct DialogCancelled {
  bool byInterruptKey = false;
};

// A file that cannot be opened, created, read or written (2, 3, 4, 5, 100, 101, 103, 150-162).
bool IsFileFailure(std::int16_t code);

// A token that is no number (106) or a value too large for a real (205).
bool IsMistypedNumber(std::int16_t code);

// code can be put right at the keyboard: the run is correcting, code is a mistyped number or a
// file that cannot be opened, created, read or written, and neither standard channel failed.
bool IsCorrectable(const Runtime& rt, std::int16_t code);
