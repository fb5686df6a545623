#pragma once
// Whether a name read from an import text keeps its file inside the folder the program runs in.
// The texts come from other tools and other people, so a record name may not climb out of that
// folder (as archive tools keep member names inside theirs); a name the user types is the
// user's own and is never asked.

#include <cstdint>
#include <string_view>

// How the file system reads a name. POSIX: "/" separates folders and a name beginning with it is
// absolute. Windows: "/" and "\" both separate folders, and a name beginning with either is
// rooted (UNC names "\\server\share" and device names "\\?\..." among them), as is one with a
// drive letter ("C:\x", and also "C:x", which lies in the current folder of drive C).
enum class PathRules : std::uint8_t { kPosix, kWindows };

// What a run lets a record name do: the host's path rules, and whether names may lead anywhere
// (--allow-outside).
struct RecordNameRules {
  PathRules path = PathRules::kPosix;
  bool mayLeaveFolder = false;
};

// True when name is empty or relative and has no ".." folder: it names a file in the current
// folder or in a folder below it ("A.SHP", "parts/A.SHP", "a..b/A.SHP"). False for
// "/srv/A.SHP", "../A.SHP", "sub/../../A.SHP" and even "sub/../A.SHP" (no ".." is followed).
// Under the Windows rules also false for "C:A.SHP", "\A.SHP", "\\server\share\A.SHP" and
// "sub\..\..\A.SHP", and for a folder of two or more points followed by points and blanks only
// (".. ", "..."), which Windows may read as "..". Under the POSIX rules a backslash is an
// ordinary character: "..\A.SHP" is one file name in the current folder.
bool StaysInFolder(std::string_view name, PathRules rules);
