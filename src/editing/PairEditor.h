#pragma once
#include <cstdint>

#include "workspace/ShapeWorkspace.h"

// The pair table in blocks of ten, then the one-pair editor until an index above 60.
void EditPairs(std::int16_t count, CoordColumn& x, CoordColumn& y);
