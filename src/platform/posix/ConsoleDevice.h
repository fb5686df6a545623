#pragma once
// Whether an open descriptor is a console device (a terminal): the one question that decides
// between the terminal's dialogue and the plain bytes of a redirected run.

// fd is open; asked once per stream (FileStream caches the answer).
bool IsConsoleDescriptor(int fd);
