/*
 * Builds the listing of one shape: a heading line with the counts, then a single table that takes
 * the data pairs first and the enhancement pairs after them.
 */
#include "shapetool/ShapeListing.h"

#include "shapetool/ShortestDecimal.h"
#include "shapetool/TextTable.h"

namespace {

// The index starts again at 1 for each kind, matching the columns' own numbering.
void AddPairs(TextTable& table, const char* kind, const CoordColumn& x, const CoordColumn& y,
              int count) {
  for (int i = 1; i <= count; ++i) {
    table.AddRow({kind, std::to_string(i), ShortestDecimal(x[i]), ShortestDecimal(y[i])});
  }
}

}  // namespace

std::string CountsText(const ShapePoints& points) {
  auto counted = [](int n, const char* kind) {
    return std::to_string(n) + " " + kind + (n == 1 ? " point" : " points");
  };
  return counted(points.dataCount, "data") + ", " + counted(points.enhCount, "enhancement");
}

std::string ShapeListing(const std::string& name, const ShapePoints& points) {
  std::string text = name + ": " + CountsText(points) + "\n";
  // Without points the heading stands alone, with no table of column titles only.
  if (points.dataCount == 0 && points.enhCount == 0) return text;
  // One alignment for each of the four cells that every row has.
  TextTable table({Align::kLeft, Align::kRight, Align::kDecimal, Align::kDecimal});
  table.AddRow({"kind", "index", "x", "y"});
  AddPairs(table, "data", points.dataX, points.dataY, points.dataCount);
  AddPairs(table, "enhancement", points.enhX, points.enhY, points.enhCount);
  return text + table.Text("  ");
}
