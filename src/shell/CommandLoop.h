#pragma once
// Start-up, the "OPTION: " prompt loop and the dispatch of the command letters.

#include "shell/Program.h"

// Runs the whole program; ends through the termination sequence and never returns.
[[noreturn]] void RunProgram(Program& program);
// Runs the command of one letter; letters that are not commands do nothing.
void RunCommand(Program& program, char letter);
