#pragma once
#include <cstdint>

#include "workspace/ShapeWorkspace.h"

// One whole import of a .svs source text, console dialogue included, one shape file per record.
void SvsImporter(CoordColumn& dataX, CoordColumn& dataY, CoordColumn& enhX, CoordColumn& enhY,
                 std::int16_t& dataCount, std::int16_t& enhCount, NameText& name);
