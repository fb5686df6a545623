#pragma once
#include <cstdint>

#include "workspace/ShapeWorkspace.h"

// One whole import of a .wri source text, console dialogue included, one shape file per group.
void WriImporter(CoordColumn& dataX, CoordColumn& dataY, CoordColumn& enhX, CoordColumn& enhY,
                 std::int16_t& dataCount, std::int16_t& enhCount, NameText& name);

// The interpreter's process-wide state back to its start (in-process runs of the program).
void ResetWriImporter();
