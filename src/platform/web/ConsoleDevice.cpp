// The WebAssembly build: its C library calls the standard handles terminals whatever they are.
// Under Node the program runs on them as on redirected handles (the same bytes as a script fed
// on Linux). In a browser the standard output and error are the page's terminal, and the
// program treats them as a terminal (what a statement wrote is shown at its end), while the
// standard input stays a redirected one: the page edits each line and sends it on Enter, as
// a script typed through a pipe at a Linux terminal would come.

#include "platform/posix/ConsoleDevice.h"

#include <emscripten.h>
#include <fcntl.h>
#include <unistd.h>

EM_JS(int, RunsInPage, (), { return typeof window != "undefined" ? 1 : 0; });

bool IsConsoleDescriptor(int fd) {
  // A closed handle fails as the terminal question would elsewhere (EBADF).
  if (::fcntl(fd, F_GETFD) < 0) return false;
  return (fd == STDOUT_FILENO || fd == STDERR_FILENO) && RunsInPage() != 0;
}
