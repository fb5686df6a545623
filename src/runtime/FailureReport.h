#pragma once
// The program's own exit handler: the halt notice or the framed failure notice at the end.

#include "runtime/Termination.h"

// Puts FailureReport in front of the exit handler chain; arming again changes nothing.
void ArmFailureReport(Runtime& rt);
// Run by the termination sequence: prints the notice, marks a reported failure so that its final
// line shows code 000 (the exit status stays the failure's code), and hands on to the handler
// that was in place before the report was armed.
void FailureReport(Runtime& rt);
