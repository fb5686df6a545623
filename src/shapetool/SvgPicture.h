#pragma once
// The SVG picture of one or more shapes in one frame (PlotFrame.h), at the same scale on both
// axes: each shape's data points as a closed outline with a dot at each point, its enhancement
// points as crosses, in a colour of its own; the frame with round ticks, grid lines and the zero
// lines; below it a legend with each file's name and counts. A shape of one data point is its
// dot; a shape without points is in the legend only.
//
// The plot is the group "plot" and the legend the group "legend"; each shape is the group
// "shape-N" (N from 1, in the order given).

#include <string>
#include <vector>

#include "shapetool/PlotFrame.h"

std::string SvgPicture(const std::vector<PlotShape>& shapes);

// The colour of the shape at index i (from 0), as "#rrggbb".
const char* ShapeColour(std::size_t i);
