// vordix-shape on Windows: the same tool on the Windows files; the standard handles carry bytes
// as they are (a shape file on the standard output, line ends as on Linux).
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <iostream>

#include "platform/TerminalInfo.h"
#include "platform/win32/PlatformFileSystem.h"
#include "shapetool/CommandLine.h"

int main(int argc, char** argv) {
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  std::ios::sync_with_stdio(false);
  static PlatformFileSystem files;
  ToolChannels io{std::cout, std::cerr, {files, std::cin}};
  io.outputIsTerminal = StandardOutputTerminal().isTerminal;
  io.errorsAreTerminal = StandardErrorIsTerminal();
  return RunShapeTool(argc, argv, io);
}
