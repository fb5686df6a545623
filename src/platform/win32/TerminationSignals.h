#pragma once
// The Windows side of the termination signals (TerminationSignals.h has the rules).

// The console's control handler for the ends of the console, as the console calls it (on a
// thread of its own) for event: the console closed, the user logging off or the system shutting
// down are noted, and the handler then waits (4 seconds at most) for the program to end; every
// other event is left to the next handler (false). Exposed for tests.
int __stdcall ConsoleTerminationHandler(unsigned long event);
