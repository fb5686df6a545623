#pragma once
// The 1536-byte shape file: 256 six-byte reals, four columns and two counts.
#include <cstdint>

#include "runtime/FailureSite.h"
#include "workspace/ShapeWorkspace.h"

// A count as a Real6 (exact for every 16-bit value).
Real6 CountToReal6(std::int16_t count);
// A stored count back to a 16-bit count: the nearest integer, halfway to the even neighbour, of
// which the low 16 bits are kept; one outside the signed 32-bit range stops the program with 207.
std::int16_t CountFromReal6(const Real6& value, FailureSite site);

// Writes the shape file name and prints "N= <nData>  NN= <nEnh>" without a line end. An empty
// name is the standard output. A count outside 0 to 60 is stored, and shown, limited to 0 to 60.
void StoreShape(const CoordColumn& dataX, const CoordColumn& dataY, const CoordColumn& enhX,
                const CoordColumn& enhY, std::int16_t nData, std::int16_t nEnh,
                const NameText& name);
// Clears the four columns, then reads the shape file name into them and the two counts. An empty
// name is the standard input. A short file reads as if zeros followed; counts are limited to 0
// to 60.
void RestoreShape(CoordColumn& dataX, CoordColumn& dataY, CoordColumn& enhX, CoordColumn& enhY,
                  std::int16_t& nData, std::int16_t& nEnh, const NameText& name);
