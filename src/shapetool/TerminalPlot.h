#pragma once
// The picture of SvgPicture.h drawn with characters, for a terminal: the same frame and ticks,
// the same scale on both axes, each shape's data points joined into a closed outline of Unicode
// braille dots (2 x 4 dots a character cell, square on a terminal whose cells are twice as high
// as wide), its enhancement points as a marker character of its own ("+" for the first shape,
// then "x", "*", "o", ...), a legend below. Plain characters instead of braille draw 1 x 2 dots a
// cell with "'", "." and ":". With colour, each shape is drawn in a terminal colour of its own.

#include <string>
#include <vector>

#include "shapetool/PlotFrame.h"

struct TerminalPlotOptions {
  int columns = 80;  // the whole picture, labels and legend included
  int rows = 24;
  bool braille = true;
  bool colour = false;
  // At a terminal: the axes tight to the points, with ticks for the room there is, and nothing
  // past the width or the height: no x label beyond the last column, each legend line
  // shortened to the width, the legend cut to the rows the plot leaves.
  bool fit = false;
};

std::string TerminalPlot(const std::vector<PlotShape>& shapes, const TerminalPlotOptions& options);
