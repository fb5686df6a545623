#pragma once
#include <cstdint>

#include "workspace/ShapeWorkspace.h"

// Multiplies the counted data pairs and enhancement points of one shape by multiplier, asking
// for a multiplier for this one calibration while it is exactly 1.0.
void Calibrate(Real6 multiplier, std::int16_t enhCount, CoordColumn& dataX, CoordColumn& dataY,
               CoordColumn& enhX, CoordColumn& enhY, int shapeNumber);
