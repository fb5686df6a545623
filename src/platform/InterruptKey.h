#pragma once
// The interrupt key (Ctrl-C). Its signal only notes that the key was pressed; the console
// streams look at the note and the program then ends as a halt from its normal course, so that
// a file being written at that moment is always finished first.

// Starts watching the key, with nothing pressed yet. A program started with the key ignored
// (in the background) keeps ignoring it.
void CatchInterruptKey();

// The key has been pressed since CatchInterruptKey and the program is not ending yet.
bool InterruptKeyPressed();

// The program is ending: from now on the key changes nothing.
void IgnoreInterruptKey();
