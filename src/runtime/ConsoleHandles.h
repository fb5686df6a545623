#pragma once
// Binds the standard channels to the process's standard input and output handles, once at
// start-up: the interrupt key is watched on both, and a terminal under a UTF-8 locale shows and
// takes code page 437 as UTF-8 glyphs.
void BindConsoleHandles();
