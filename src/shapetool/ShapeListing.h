#pragma once
// The text of `show` for one shape file: its name, the two counts, and the pairs of both kinds in
// a table, every value as its shortest decimal (ShortestDecimal.h), which reads back to exactly
// the six bytes stored.

#include <string>

#include "files/ShapeCodec.h"

std::string ShapeListing(const std::string& name, const ShapePoints& points);

// "3 data points, 1 enhancement point" for the counts of points.
std::string CountsText(const ShapePoints& points);
