#pragma once
// The program's own exit handler: the halt notice or the framed failure notice at the end.

#include "runtime/Termination.h"

// What the report keeps between its arming and the end of the run.
struct FailureReportState {
  bool armed = false;
  ExitHandler previousExitHandler = nullptr;  // the handler in place when it was armed
};

extern FailureReportState failureReport;

// Puts FailureReport in front of the exit handler chain; arming again changes nothing.
void ArmFailureReport();
// Run by the termination sequence: prints the notice, may set terminationCode to 0, and hands
// on to the handler that was in place before the report was armed.
void FailureReport();
// Not armed again (between in-process test runs).
void ResetFailureReport();
