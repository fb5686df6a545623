// The program itself, on a file system whose stores pause halfway through their write
// (SlowStoreFileSystem.h).
#include "driver/SlowStoreFileSystem.h"
#include "platform/posix/StandardHandles.h"
#include "shell/CommandLoop.h"
#include "shell/Program.h"

int main() {
  static SlowStoreFileSystem files;
  static StandardHandles handles;
  static Program program(files);
  OpenStandardHandles(handles);
  program.rt.in.Bind(handles.input, ChannelMode::kInput);
  program.rt.out.Bind(handles.output, ChannelMode::kOutput);
  RunProgram(program);
}
