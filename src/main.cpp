#include "platform/PosixFileSystem.h"
#include "platform/StandardHandles.h"
#include "shell/CommandLoop.h"
#include "shell/Program.h"

int main() {
  static PosixFileSystem files;
  static StandardHandles handles;
  static Program program(files);
  OpenStandardHandles(handles);
  program.rt.in.Bind(handles.input, ChannelMode::kInput);
  program.rt.out.Bind(handles.output, ChannelMode::kOutput);
  RunProgram(program);
}
