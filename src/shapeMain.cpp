// vordix-shape on Linux: the tool's command line on the system's files, stored as the program
// stores its shape files.
#include <csignal>
#include <iostream>

#include "platform/TerminalInfo.h"
#include "platform/posix/PlatformFileSystem.h"
#include "shapetool/CommandLine.h"

int main(int argc, char** argv) {
  // A file grown beyond the size limit fails its write (EFBIG), which is reported, instead of
  // ending the process.
  std::signal(SIGXFSZ, SIG_IGN);
  std::ios::sync_with_stdio(false);
  static PlatformFileSystem files;
  ToolChannels io{std::cout, std::cerr, {files, std::cin}};
  io.outputIsTerminal = StandardOutputTerminal().isTerminal;
  io.errorsAreTerminal = StandardErrorIsTerminal();
  return RunShapeTool(argc, argv, io);
}
