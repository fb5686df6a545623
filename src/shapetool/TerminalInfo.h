#pragma once
// What the standard output is, for the terminal plot: its size when it is a terminal, whether
// it takes colour, and whether the user's locale is UTF-8.

struct TerminalInfo {
  bool isTerminal = false;
  int columns = 80;  // the terminal's, else 80 by 24
  int rows = 24;
  bool colour = false;  // a terminal, TERM not "dumb" and NO_COLOR not set
  bool utf8 = false;    // the locale's character set (LC_ALL, LC_CTYPE, LANG) is UTF-8
};

TerminalInfo StandardOutputTerminal();
