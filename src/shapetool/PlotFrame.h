#pragma once
// The frame of a picture of shapes, shared by the SVG and the terminal plot: the same round tick
// step on both axes (1, 2 or 5 times a power of ten), each axis from the last tick at or below
// its smallest value to the first tick at or above its largest. An axis whose values are all
// equal gets a step on each side; a picture without points is framed around the origin.

#include <string>
#include <vector>

#include "files/ShapeCodec.h"

struct PlotPoint {
  double x = 0;
  double y = 0;
};

// One shape as a picture shows it: its name and its points, exactly (every six-byte real is a
// double).
struct PlotShape {
  std::string name;
  std::vector<PlotPoint> data;
  std::vector<PlotPoint> enhancements;
};

PlotShape PlotShapeOf(const std::string& name, const ShapePoints& points);

struct PlotFrame {
  double xLow = 0, xHigh = 1;
  double yLow = 0, yHigh = 1;
  double step = 1;
  std::vector<double> xTicks, yTicks;  // from low to high, both ends included
  double xStep = 1, yStep = 1;         // the step of each axis's ticks (both step here)

  double Width() const { return xHigh - xLow; }
  double Height() const { return yHigh - yLow; }
};

PlotFrame FrameAround(const std::vector<PlotShape>& shapes);

// The frame of a picture that has to make the most of little room (a terminal's window): each
// axis runs exactly from its smallest value to its largest, and its ticks are the multiples of a
// round step of its own between them, at most the intervals given (an axis whose values are all
// equal is framed as FrameAround frames it). The ticks need not reach the ends.
PlotFrame TightFrameAround(const std::vector<PlotShape>& shapes, int xIntervals, int yIntervals);

// A tick's label: as many decimals as the step needs, in plain digits or with an exponent.
std::string TickLabel(double value, double step);
