#pragma once
// The 1536-byte shape file: 256 six-byte reals, four columns and two counts.
#include <cstdint>

#include "files/StaysInFolder.h"
#include "platform/FileSystem.h"
#include "runtime/FailureSite.h"
#include "runtime/Runtime.h"
#include "workspace/Shape.h"

// A stored count back to a 16-bit count: the nearest integer, halfway to the even neighbour, of
// which the low 16 bits are kept; one outside the signed 32-bit range stops the program with 207.
std::int16_t CountFromReal6(Runtime& rt, const Real6& value, FailureSite site);

// Writes the shape file of the shape's name with nData data pairs and nEnh enhancement points and
// prints "N= <nData>  NN= <nEnh>" without a line end. An empty name is the standard output. A
// count outside 0 to 60 is stored, and shown, limited to 0 to 60. A name that lost its end or
// holds a NUL character (UsableName.h) is never opened: the store fails with 3 at its create
// site, as if the system had refused the name.
void StoreShape(Runtime& rt, FileSystem& files, const Shape& shape, std::int16_t nData,
                std::int16_t nEnh);
// The store of a record of an import text: the same, and a name that leads out of the current
// folder (StaysInFolder.h) is never opened unless recordNames allow it: the store fails with 5
// (access denied) at its create site.
inline constexpr const char* kRecordNameOutside = "a record name may not lead out of this folder";
void StoreRecordShape(Runtime& rt, FileSystem& files, const Shape& shape, std::int16_t nData,
                      std::int16_t nEnh, const RecordNameRules& recordNames);
// The same with the shape's own counts.
inline void StoreShape(Runtime& rt, FileSystem& files, const Shape& shape) {
  StoreShape(rt, files, shape, shape.dataCount, shape.enhCount);
}
// The counts the shape file of name holds, as a restore would take them (a count no restore could
// take reads as 0); false when there is no such file to read, or it is a terminal, or the name
// cannot be used (UsableName.h). Nothing of the run's state changes.
bool PeekStoredCounts(FileSystem& files, const NameText& name, std::int16_t& nData,
                      std::int16_t& nEnh);
// Clears the shape's four columns, then reads the shape file of its name into them and its two
// counts. An empty name is the standard input. A short file reads as if zeros followed; counts
// are limited to 0 to 60. A name that cannot be used fails with 3 at the open site.
void RestoreShape(Runtime& rt, FileSystem& files, const Shape& shape);
