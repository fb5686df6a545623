/*
 * Answers what the standard output and error are attached to. The output's size and colour are
 * looked up only when it is a terminal; the locale is asked either way.
 */
#include "platform/TerminalInfo.h"

#include <langinfo.h>
#include <strings.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <cstring>

namespace {

bool LocaleIsUtf8() {
  if (std::setlocale(LC_CTYPE, "") == nullptr) return false;
  const char* charset = nl_langinfo(CODESET);
  const bool utf8 =
      charset != nullptr && (strcasecmp(charset, "UTF-8") == 0 || strcasecmp(charset, "UTF8") == 0);
  // Back to "C" only after the comparison, since setlocale may overwrite the string nl_langinfo
  // returned.
  std::setlocale(LC_CTYPE, "C");
  return utf8;
}

}  // namespace

TerminalInfo StandardOutputTerminal() {
  TerminalInfo info;
  info.utf8 = LocaleIsUtf8();
  info.isTerminal = ::isatty(STDOUT_FILENO) == 1;
  if (!info.isTerminal) return info;
  winsize size{};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
    info.columns = size.ws_col;
    info.rows = size.ws_row - 1;  // the prompt's line stays on the screen
  }
  const char* term = std::getenv("TERM");
  // NO_COLOR turns colour off by being set at all, even to nothing.
  info.colour =
      std::getenv("NO_COLOR") == nullptr && term != nullptr && std::strcmp(term, "dumb") != 0;
  return info;
}

bool StandardErrorIsTerminal() {
  return ::isatty(STDERR_FILENO) == 1;
}
