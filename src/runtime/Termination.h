#pragma once
// The I/O status, the check that closes every statement, and the termination sequence that every
// end of the program runs: the exit handler chain, the final "Runtime error" line, the exit status.

#include <cstdint>

#include "runtime/FailureSite.h"

using ExitHandler = void (*)();

struct TerminationState {
  std::int16_t terminationCode = 0;
  bool hasFailureSite = false;  // false for every halt
  FailureSite failureSite = {0, 0};
  ExitHandler exitHandler = nullptr;
};

// 0 while no operation has failed since the last check, else the code of the first failure.
// While it is not 0, every text operation does nothing.
extern std::uint16_t ioStatus;
extern TerminationState termination;

// Records a failure code unless an earlier one is pending.
void SetIoStatus(std::uint16_t code);

// Closes a statement: sends a console device what the statement wrote, then stops the program
// as a run-time failure at site when ioStatus is not 0.
void CheckIo(FailureSite site);

// The code of the halt by the interrupt key (Ctrl-C).
inline constexpr std::int16_t kInterruptKeyCode = 255;

// Ends the program with a code and no failure site ("Z" halts with 0, the interrupt key with 255).
[[noreturn]] void Halt(std::int16_t code);
// Ends the program as a run-time failure with a code and the site where it happened.
[[noreturn]] void RunError(std::int16_t code, FailureSite site);

// The final line for a failure, e.g. "Runtime error 002 at 0002:0064." (without the line end).
// Writes into out, which holds at least 32 bytes; returns the length.
int FormatRuntimeErrorLine(std::int16_t code, FailureSite site, char* out);

// Resets the termination state and ioStatus (start of a run, and between in-process test runs).
void ResetTermination();
