#pragma once
// The list a dry run ends with on the standard error: what a real run would have written. A
// first line, then one line for each name the run stored to, in the order of its first store:
//   vordix: dry run: 2 files would be written; nothing was written to the folder
//   vordix: dry run: "HINGE.SHP" new: 4 data, 2 enhancement points
//   vordix: dry run: "CLIP.SHP" replaced: 3 data, 1 enhancement point (it held 4 data, 2
//   enhancement points)   [one line]
//   vordix: dry run: "/dev/full" device: written in place, as a real run writes it
//   vordix: dry run: "ro.shp" refused: access denied (code 5)
//   vordix: dry run: "../up.shp" refused: a record name may not lead out of this folder (code 5)
// The counts are those a restore of the file would read (0 to 60); a count that no restore
// can read (one beyond the 32-bit range) shows as "?". A file stored under one name several
// times is listed once, with what it holds last.

#include <cstdio>

#include "platform/OverlayFileSystem.h"
#include "runtime/IoStatus.h"

// A store the program refused itself, before asking the file system (a record name that leads
// out of the folder, a name that cannot be used), ends a script's run: when status holds such a
// refusal of a store, it is listed last, with the program's reason.
void WriteDryRunList(const OverlayFileSystem& files, const IoStatus& status, std::FILE* to);
