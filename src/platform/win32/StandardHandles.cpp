#include "platform/win32/StandardHandles.h"

#include <windows.h>

#include "platform/InterruptKey.h"
#include "platform/TerminationSignals.h"

namespace {

ByteStream* ConsoleOrHandle(FileStream& handle, ConsoleStream& console) {
  handle.StopAtInterruptKey();
  return handle.IsConsoleDevice() ? static_cast<ByteStream*>(&console) : &handle;
}

bool IsClosed(HANDLE handle) {
  return handle == nullptr || handle == INVALID_HANDLE_VALUE;
}

}  // namespace

void OpenStandardHandles(StandardHandles& handles) {
  HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  CatchInterruptKey();
  CatchTerminationSignals();
  if (IsClosed(input)) {
    handles.inputHandle.OpenForReading("NUL");  // reads as the end of input
  } else {
    handles.inputHandle.Adopt(input, false);
  }
  // A closed standard output stays closed: each write then fails with an invalid handle.
  handles.outputHandle.Adopt(output, false);
  handles.input = ConsoleOrHandle(handles.inputHandle, handles.inputConsole);
  handles.output = ConsoleOrHandle(handles.outputHandle, handles.outputConsole);
}
