#pragma once
// The end of the process with an exit status, once every channel has been flushed.

[[noreturn]] void EndProcess(int status);
