#pragma once
// A standard handle the program was started without is taken by the null device, so that no
// file the program opens later gets its number. Taken read-only, a closed standard input reads
// as the end of input and a closed standard output fails every write as a device error; a closed
// standard error takes every line written to it.

// Whether the standard input or output fd is a terminal: the one question tells too whether the
// handle is open, and a closed one is taken by the null device (no terminal).
bool StandardHandleIsTerminal(int fd);

// The standard error, looked at once before the first file the program opens (a run that opens
// none never asks): closed, it is taken by the null device.
void KeepStandardErrorNumber();
