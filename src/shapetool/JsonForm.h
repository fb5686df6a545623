#pragma once
// The JSON form of a shape's points: an object with the file's name and the list of its points,
// one point a line, the data points first, each value a JSON number in its shortest decimal:
//   {
//     "file": "s1.shp",
//     "points": [
//       {"kind": "data", "index": 1, "x": 3.25, "y": -1},
//       {"kind": "enhancement", "index": 1, "x": 60, "y": 2}
//     ]
//   }
//
// Read back, "file" may be left out and the layout is free; every point needs its four members,
// and no other member is taken. Numbers are read from their own text, as the program reads a
// real, and checked as PointCollector.h says.

#include <string>
#include <string_view>

#include "files/ShapeCodec.h"

std::string JsonText(const std::string& fileName, const ShapePoints& points);

// The points of a JSON text, or false with the number of the line at fault and the reason.
bool ReadJson(std::string_view text, ShapePoints& points, int& faultLine, std::string& error);
