#pragma once
// What the standard output is, for vordix-shape's terminal plot: its size when it is a terminal
// (a console on Windows), whether it takes colour, and whether it shows UTF-8.

struct TerminalInfo {
  bool isTerminal = false;
  int columns = 80;  // the terminal's, else 80 by 24
  int rows = 24;
  bool colour = false;  // a terminal, TERM not "dumb" and NO_COLOR not set
  // Linux: the locale's character set (LC_ALL, LC_CTYPE, LANG) is UTF-8; Windows: the
  // console's output code page is UTF-8 (65001), or for a redirected output the first of those
  // variables that is set names UTF-8.
  bool utf8 = false;
};

TerminalInfo StandardOutputTerminal();

// The standard error is a terminal (a console on Windows): a person reads the messages.
bool StandardErrorIsTerminal();
