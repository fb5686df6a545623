#include "platform/ConsoleHandles.h"

#include <csignal>
#include <unistd.h>

#include "files/TextChannel.h"
#include "platform/ByteStream.h"

namespace {
FdStream standardInputHandle;
FdStream standardOutputHandle;
}  // namespace

void BindConsoleHandles() {
  // A closed pipe is reported by write as an error, which stops the program as a device error.
  std::signal(SIGPIPE, SIG_IGN);
  standardInputHandle.Adopt(STDIN_FILENO, false);
  standardOutputHandle.Adopt(STDOUT_FILENO, false);
  StandardInput().Bind(&standardInputHandle, ChannelMode::kInput);
  StandardOutput().Bind(&standardOutputHandle, ChannelMode::kOutput);
}
