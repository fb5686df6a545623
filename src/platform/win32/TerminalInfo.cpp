#include "platform/TerminalInfo.h"

#include <windows.h>

#include <cstdlib>

TerminalInfo StandardOutputTerminal() {
  TerminalInfo info;
  info.utf8 = GetConsoleOutputCP() == CP_UTF8;
  HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD mode = 0;
  info.isTerminal = output != INVALID_HANDLE_VALUE && GetConsoleMode(output, &mode) != 0;
  if (!info.isTerminal) return info;
  CONSOLE_SCREEN_BUFFER_INFO screen{};
  if (GetConsoleScreenBufferInfo(output, &screen) != 0) {
    const int columns = screen.srWindow.Right - screen.srWindow.Left + 1;
    const int rows = screen.srWindow.Bottom - screen.srWindow.Top + 1;
    if (columns > 0 && rows > 1) {
      info.columns = columns;
      info.rows = rows - 1;  // the prompt's line stays on the screen
    }
  }
  // Colour is written as terminal sequences, which a console shows once it is asked to.
  info.colour = std::getenv("NO_COLOR") == nullptr &&
                SetConsoleMode(output, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0;
  return info;
}
