#pragma once
// The interrupt key (Ctrl-C, SIGINT). Its signal only notes that the key was pressed; the
// streams and the statement check look at the note (StopRequest.h) and the run then stops from
// its normal course (runtime/Termination.h decides how), so that a file being written at that
// moment is let go whole.

// Starts watching the key, with nothing pressed yet. A program started with the key ignored
// (in the background) keeps ignoring it.
void CatchInterruptKey();

// The key has been pressed since CatchInterruptKey (or the last TakeInterruptKey) and the
// program is not ending yet.
bool InterruptKeyPressed();

// Takes the key's note back: whether it was pressed, and from now on it counts as not pressed
// until it is pressed again. For a run that answers the key by going on (a terminal session
// that cancels the dialog in progress), so that the next check does not stop it again.
bool TakeInterruptKey();

// The program is ending: from now on the key changes nothing.
void IgnoreInterruptKey();

// The key is no longer watched and does again what it does without the program: it ends the
// process (vordix-shape watches it only while it writes a file).
void ReleaseInterruptKey();
