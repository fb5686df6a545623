#pragma once
// The process's standard input and output handles as the program's byte streams, set up once
// at start-up: the interrupt key and the termination signals are watched on both, and a
// terminal under a UTF-8 locale shows and takes code page 437 as UTF-8 glyphs.

#include <optional>

#include "platform/AsciiTerminal.h"
#include "platform/Utf8Terminal.h"
#include "platform/posix/FileStream.h"
#include "platform/posix/LineEditorStream.h"
#include "platform/posix/TerminalScreen.h"

struct StandardHandles {
  FileStream inputHandle;
  FileStream outputHandle;
  Utf8TerminalStream inputTerminal{inputHandle};
  Utf8TerminalStream outputTerminal{outputHandle};
  AsciiTerminalStream asciiTerminal{outputHandle};  // the output at a terminal that is not UTF-8
  ByteStream* input = nullptr;                      // what the standard input channel reads
  ByteStream* output = nullptr;                     // what the standard output channel writes
  bool utf8 = false;                                // the user's locale is UTF-8
  // At a terminal (UseTerminalEditing): the screen's unfinished line and the line editor.
  std::optional<TerminalScreen> screen;
  std::optional<LineEditorStream> editor;
};

// Adopts the standard handles into handles (closed ones are taken by the null device first),
// starts watching the interrupt key and the termination signals, and sets handles.input and
// handles.output.
void OpenStandardHandles(StandardHandles& handles);

// The program at a terminal (after OpenStandardHandles): a standard output that is a terminal
// keeps track of its unfinished line, and a standard input that is one is read through the line
// editor; outside a UTF-8 locale its frame glyphs are drawn in ASCII. Redirected handles stay as
// they are.
void UseTerminalEditing(StandardHandles& handles);

// The run ends: on a terminal the cursor is left at the start of a line.
void LeaveCursorAtLineStart(StandardHandles& handles);
