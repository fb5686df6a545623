#pragma once
#include "runtime/Runtime.h"
#include "workspace/Shape.h"

// Multiplies the counted data pairs and enhancement points of one shape by multiplier, asking
// for a multiplier for this one calibration while it is exactly 1.0.
void Calibrate(Runtime& rt, Real6 multiplier, const Shape& shape);
