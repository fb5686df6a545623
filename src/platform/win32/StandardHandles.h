#pragma once
// The process's standard input and output handles as the program's byte streams on Windows, set
// up once at start-up: the interrupt key is watched on both, and a console shows and takes code
// page 437 through its glyphs (ConsoleStream.h). A pipe or a file passes its bytes unchanged.

#include "platform/ByteStream.h"
#include "platform/win32/ConsoleStream.h"
#include "platform/win32/FileStream.h"

struct StandardHandles {
  FileStream inputHandle;
  FileStream outputHandle;
  ConsoleStream inputConsole{inputHandle};
  ConsoleStream outputConsole{outputHandle};
  ByteStream* input = nullptr;   // what the standard input channel reads
  ByteStream* output = nullptr;  // what the standard output channel writes
};

// Adopts the standard handles into handles, starts watching the interrupt key and sets
// handles.input and handles.output. A standard input the program was started without reads as
// the end of input; a standard output it was started without fails every write as a device
// error, as on Linux.
void OpenStandardHandles(StandardHandles& handles);
