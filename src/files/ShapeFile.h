#pragma once
// The 1536-byte shape file: 256 six-byte reals, four columns and two counts.
#include <cstdint>

#include "shell/ShapeWorkspace.h"

// Writes the shape file name and prints "N= <nData>  NN= <nEnh>" without a line end.
void StoreShape(const CoordColumn& dataX, const CoordColumn& dataY, const CoordColumn& enhX,
                const CoordColumn& enhY, std::int16_t nData, std::int16_t nEnh,
                const NameText& name);
// Clears the four columns, then reads the shape file name into them and the two counts.
void RestoreShape(CoordColumn& dataX, CoordColumn& dataY, CoordColumn& enhX, CoordColumn& enhY,
                  std::int16_t& nData, std::int16_t& nEnh, const NameText& name);
