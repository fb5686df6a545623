#pragma once
// The pure translation between the 1536 bytes of a shape file (ShapeImage.h) and one shape's
// points: the image the program stores for given points, and what an image holds. No file,
// channel or runtime: nothing here can stop the program, and what an image holds that no points
// give back is reported in the result.

#include <cstdint>

#include "files/ShapeImage.h"
#include "numbers/Extended.h"
#include "workspace/ShapeWorkspace.h"

// One shape's points by value: the data pairs and the enhancement points, each with its count
// (entries 1 to the count are the points; the rest of a column is not part of the shape).
struct ShapePoints {
  CoordColumn dataX, dataY, enhX, enhY;
  int dataCount = 0;
  int enhCount = 0;
};

// A count as a shape file holds it: limited to 0 to 60 (no column holds more).
int LimitedCount(int count);

// A count as the six-byte real the program stores for it (exact for every 16-bit value).
Real6 CountToReal6(std::int16_t count);

// The image the program stores for points: each count limited to 0 to 60, the entries of each
// column up to its count, zeros in every other slot.
ShapeImage EncodeShape(const ShapePoints& points);

// One count slot of an image.
struct StoredCount {
  Real6 slot;          // the slot's bytes
  Extended value = 0;  // the slot's real
  int count = 0;       // the count the program restores from it (0 to 60)
  bool valid = false;  // value is a whole number from 0 to 60
};

struct DecodedShape {
  ShapePoints points;  // counts as the program restores them, the entries up to each count
  StoredCount data;
  StoredCount enh;
  int unkeptSlots = 0;  // slots whose bytes EncodeShape(points) does not give back
};

// The points an image holds, as the program restores them: each count slot rounded to the
// nearest whole number (a tie to the even one), of which the low 16 bits are kept, limited to 0
// to 60. (A count beyond the 32-bit range stops the program's restore; here it is limited by
// its sign.)
DecodedShape DecodeShape(const ShapeImage& image);
