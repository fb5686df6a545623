#pragma once
// The last step of every run: the process ends with an exit status. Tests and fuzzers that run
// the program in-process replace the ending with one that unwinds back to them.

using ProcessEndHook = void (*)(int status);

[[noreturn]] void EndProcess(int status);
// hook must not return (it throws or jumps); nullptr restores the real process exit.
void SetProcessEndHook(ProcessEndHook hook);
