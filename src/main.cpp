#include <cstdio>

#include "platform/ProcessEnd.h"
#include "platform/posix/PlatformFileSystem.h"
#include "platform/posix/StandardHandles.h"
#include "shell/CommandLine.h"
#include "shell/CommandLoop.h"
#include "shell/Program.h"

int main(int argc, char** argv) {
  // Without arguments no option is read: the program starts as it always has.
  ProgramOptions options;
  if (argc > 1) {
    CommandLine line = ReadCommandLine(argc, argv, stdout, stderr);
    if (!line.start) return line.exitStatus;
    options = line.options;
  }
  static PlatformFileSystem files;
  static StandardHandles handles;
  static Program program(files);
  OpenStandardHandles(handles);
  UseTerminalEditing(handles);
  program.rt.in.Bind(handles.input, ChannelMode::kInput);
  program.rt.out.Bind(handles.output, ChannelMode::kOutput);
  program.rt.endProcess = [](int status) {
    LeaveCursorAtLineStart(handles);
    EndProcess(status);
  };
  // A person at a terminal can put a mistake right; a script on redirected handles cannot.
  program.rt.correcting = !options.strict && handles.inputHandle.IsConsoleDevice() &&
                          handles.outputHandle.IsConsoleDevice();
  // Record names of import texts stay in the current folder unless --allow-outside.
  program.import.recordNames = {PathRules::kPosix, options.allowOutside};
  RunProgram(program);
}
