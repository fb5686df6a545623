#pragma once
// The Windows side of the interrupt key (InterruptKey.h has the rules). The console calls its
// control handler on a thread of its own: the handler notes the key and cuts short a read or
// write the program's thread is waiting in, which then comes back with nothing.

// After a console read or write that came back cut short or empty: whether the key was pressed,
// giving the handler's thread a moment (at most a fifth of a second) to make its note.
bool InterruptKeyPressedAfterWait();

// The console's control handler, as the console calls it (on a thread of its own) for event:
// Ctrl-C and Ctrl-Break are the key and are taken (true); every other event is left to the
// system. Exposed for tests.
int __stdcall ConsoleControlHandler(unsigned long event);
