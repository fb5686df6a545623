#include "platform/TerminalInfo.h"

#include <windows.h>

#include <cstdlib>
#include <string_view>

namespace {

// A redirected output has no code page of its own: it follows the locale variables as on Linux
// (the first of LC_ALL, LC_CTYPE and LANG that is set), as a shell that sets them means it.
bool LocaleVariablesSayUtf8() {
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') continue;
    const std::string_view locale(value);
    for (std::string_view utf8 : {"UTF-8", "utf-8", "UTF8", "utf8"}) {
      if (locale.find(utf8) != std::string_view::npos) return true;
    }
    return false;
  }
  return false;
}

}  // namespace

TerminalInfo StandardOutputTerminal() {
  TerminalInfo info;
  HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD mode = 0;
  info.isTerminal = output != INVALID_HANDLE_VALUE && GetConsoleMode(output, &mode) != 0;
  if (!info.isTerminal) {
    info.utf8 = LocaleVariablesSayUtf8();
    return info;
  }
  info.utf8 = GetConsoleOutputCP() == CP_UTF8;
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

bool StandardErrorIsTerminal() {
  HANDLE errors = GetStdHandle(STD_ERROR_HANDLE);
  DWORD mode = 0;
  return errors != INVALID_HANDLE_VALUE && GetConsoleMode(errors, &mode) != 0;
}
