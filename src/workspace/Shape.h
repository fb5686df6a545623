#pragma once
// One shape as the commands see it, shape-1 or shape-2: its four columns, its two counts and its
// name, as references into the workspace. The data count is one for both shapes (the pairs typed
// or read last set it for either).

#include <cstdint>

#include "workspace/ShapeWorkspace.h"

// A count and the two columns of its pairs: the data pairs or the enhancement points.
struct PairColumns {
  std::int16_t& count;
  CoordColumn& x;
  CoordColumn& y;
};

struct Shape {
  int number;  // 1 or 2
  CoordColumn& dataX;
  CoordColumn& dataY;
  CoordColumn& enhX;
  CoordColumn& enhY;
  std::int16_t& dataCount;
  std::int16_t& enhCount;
  NameText& name;

  PairColumns Data() const { return {dataCount, dataX, dataY}; }
  PairColumns Enhancements() const { return {enhCount, enhX, enhY}; }
};

// Shape 1 or 2 of the workspace, under its own name.
inline Shape ShapeOf(ShapeWorkspace& w, int number) {
  if (number == 1) {
    return {1,           w.shape1DataX,    w.shape1DataY, w.shape1EnhX, w.shape1EnhY,
            w.dataCount, w.shape1EnhCount, w.shape1Name};
  }
  return {2,           w.shape2DataX,    w.shape2DataY, w.shape2EnhX, w.shape2EnhY,
          w.dataCount, w.shape2EnhCount, w.shape2Name};
}

// The same shape stored under another name (the .xyp import names its files itself).
inline Shape Renamed(const Shape& s, NameText& name) {
  return {s.number, s.dataX, s.dataY, s.enhX, s.enhY, s.dataCount, s.enhCount, name};
}

// Entries 1 to 60 of the shape's four columns to 0.
inline void ClearColumns(const Shape& shape) {
  shape.dataX = CoordColumn{};  // each column whole at once
  shape.dataY = CoordColumn{};
  shape.enhX = CoordColumn{};
  shape.enhY = CoordColumn{};
}
