// The program on Windows: the same run as main.cpp on the Windows files and console. At a
// console the console's own line editing serves (there is no line editor library here); the
// session is the one of a Linux terminal (ScriptRun.h): mistakes asked again, Ctrl-C cancelling
// the dialog in progress.
#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include "platform/win32/PlatformFileSystem.h"
#include "platform/win32/StandardHandles.h"
#include "shell/CommandLine.h"
#include "shell/CommandLoop.h"
#include "shell/Program.h"
#include "shell/ScriptRun.h"

int main(int argc, char** argv) {
  // Without arguments no option is read: the program starts as it always has.
  ProgramOptions options;
  // The messages on the standard error go out as their bytes, line ends as on Linux.
  _setmode(_fileno(stderr), _O_BINARY);
  if (argc > 1) {
    // So do the texts of the options.
    _setmode(_fileno(stdout), _O_BINARY);
    CommandLine line = ReadCommandLine(argc, argv, stdout, stderr);
    if (!line.start) return line.exitStatus;
    options = line.options;
  }
  static PlatformFileSystem files;
  static StandardHandles handles;
  static Program program(files);
  static ScriptRun script(files, stderr);
  OpenStandardHandles(handles);
  if (int status = script.OpenScript(options); status != 0) return status;
  script.Start(program, options, handles.input, handles.output);
  // Record names of import texts stay in the current folder, read as Windows reads a name.
  program.import.recordNames = {PathRules::kWindows, options.allowOutside};
  RunProgram(program);
}
