/*
 * Asks isatty, whose errno StandardHandleIsTerminal reads after a false answer.
 */
#include "platform/posix/ConsoleDevice.h"

#include <unistd.h>

bool IsConsoleDescriptor(int fd) {
  return ::isatty(fd) == 1;
}
