#pragma once
// The program's own exit handler: the halt notice or the framed failure notice at the end.

// Puts FailureReport in front of the exit handler chain; arming again changes nothing.
void ArmFailureReport();
// Run by the termination sequence.
void FailureReport();
