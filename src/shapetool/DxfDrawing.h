#pragma once
// An ASCII DXF drawing of shapes (release 12 entities, which CAD programs of every age open):
// each shape on a layer of its own named after its file, its data points as a closed POLYLINE
// (a single data point as a POINT), its enhancement points as POINT entities. Coordinates are
// written as the shortest text that reads back as the same double, and every six-byte real is a
// double: a reader gets the stored values exactly.
//
// Layer names keep letters, digits, "$", "-" and "_" of the file's base name (other characters
// become "_", at most 31 are kept); a name used twice gets "_2", "_3", ... behind it.

#include <string>
#include <vector>

#include "shapetool/PlotFrame.h"

std::string DxfDrawing(const std::vector<PlotShape>& shapes);

// The layer names of the shapes, in their order.
std::vector<std::string> DxfLayerNames(const std::vector<PlotShape>& shapes);
