#pragma once
// A question the person at a terminal answers with yes or no before the program goes on with
// something that cannot be taken back.

#include <string_view>

#include "runtime/Runtime.h"

// Writes question and " (y/N) ", then reads one line: "y" or "yes" (in any case) is yes, Enter
// and every other answer no. The end of input (Ctrl-D) gives atEnd, the interrupt key no, each
// on a line of its own.
bool AskYesNo(Runtime& rt, std::string_view question, bool atEnd);
