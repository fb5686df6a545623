#pragma once
// Where the running program stands, found at run time: the places of its samples and manual are
// named from it, so that an installed copy, an unpacked package and the build tree each name
// their own.

#include <cstddef>

// The folder that holds the running program (links resolved; '/' between folders on every
// system, no '/' at its end) as a C string in folder; false when it cannot be found or does not
// fit in capacity bytes.
bool FindProgramFolder(char* folder, std::size_t capacity);

// True when path names an existing folder.
bool IsFolder(const char* path);
