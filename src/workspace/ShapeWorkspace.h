#pragma once
// The long-lived state of the shapes: the points of shape-1 and shape-2, their counts, the
// raw-data multiplier, the names and the current command letter. The program state owns it.

#include <cassert>
#include <cstdint>

#include "numbers/Real6.h"
#include "runtime/FixedString.h"

inline constexpr int kColumnCapacity = 60;

// 60 reals, index 1 to 60; entry i of an X column and of its Y column form pair i.
struct CoordColumn {
  Real6 entries[kColumnCapacity];

  Real6& operator[](int i) {
    assert(i >= 1 && i <= kColumnCapacity);
    return entries[i - 1];
  }
  const Real6& operator[](int i) const {
    assert(i >= 1 && i <= kColumnCapacity);
    return entries[i - 1];
  }
};

using NameText = FixedString<255>;

struct ShapeWorkspace {
  CoordColumn shape1DataX, shape1DataY;
  CoordColumn shape1EnhX, shape1EnhY;
  CoordColumn shape2EnhX, shape2EnhY;
  CoordColumn shape2DataX, shape2DataY;
  std::int16_t shape1EnhCount = 0;
  std::int16_t shape2EnhCount = 0;
  std::int16_t dataCount = 0;
  NameText recordFileName;
  NameText searchImage;
  NameText shape1Name;
  NameText shape2Name;
  Real6 magFactor;
  char commandLetter = 0;
};

// Counts to 0, the multiplier to 1.0, the names to "dum-1" and "dum-2", the search image empty.
// The columns, recordFileName and commandLetter keep what they hold.
void InitWorkspace(ShapeWorkspace& workspace);
