// The WebAssembly build under Node: its C library calls the standard handles terminals whatever
// they are, and Node hands the program their bytes through streams of its own. The program runs
// on them as on redirected handles (the same bytes as a script fed on Linux); a page in a browser
// brings a terminal of its own.

#include "platform/posix/ConsoleDevice.h"

bool IsConsoleDescriptor(int) {
  return false;
}
