// The program on Windows: the same run as main.cpp on the Windows files and console.
#include "platform/win32/Win32StandardHandles.h"
#include "platform/win32/WindowsFileSystem.h"
#include "shell/CommandLoop.h"
#include "shell/Program.h"

int main() {
  static WindowsFileSystem files;
  static Win32StandardHandles handles;
  static Program program(files);
  OpenStandardHandles(handles);
  program.rt.in.Bind(handles.input, ChannelMode::kInput);
  program.rt.out.Bind(handles.output, ChannelMode::kOutput);
  RunProgram(program);
}
