// The program on Windows: the same run as main.cpp on the Windows files and console. At a
// console the console's own line editing serves (there is no line editor library here); the
// mistakes a person can put right are asked again as on a Linux terminal.
#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include "platform/win32/PlatformFileSystem.h"
#include "platform/win32/StandardHandles.h"
#include "shell/CommandLine.h"
#include "shell/CommandLoop.h"
#include "shell/Program.h"

int main(int argc, char** argv) {
  // Without arguments no option is read: the program starts as it always has.
  ProgramOptions options;
  if (argc > 1) {
    // The texts of the options go out as their bytes, line ends as on Linux.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    CommandLine line = ReadCommandLine(argc, argv, stdout, stderr);
    if (!line.start) return line.exitStatus;
    options = line.options;
  }
  static PlatformFileSystem files;
  static StandardHandles handles;
  static Program program(files);
  OpenStandardHandles(handles);
  program.rt.in.Bind(handles.input, ChannelMode::kInput);
  program.rt.out.Bind(handles.output, ChannelMode::kOutput);
  // A person at the console can put a mistake right; a script on redirected handles cannot.
  program.rt.correcting = !options.strict && handles.inputHandle.IsConsoleDevice() &&
                          handles.outputHandle.IsConsoleDevice();
  // Record names of import texts stay in the current folder, read as Windows reads a name.
  program.import.recordNames = {PathRules::kWindows, options.allowOutside};
  RunProgram(program);
}
