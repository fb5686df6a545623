#pragma once
// The csv form of a shape's points: a header line "kind,index,x,y", then one line per point, the
// data points first, each value as its shortest decimal:
//   kind,index,x,y
//   data,1,3.25,-1
//   enhancement,1,60,2
//
// Read back, the header line may be left out, blank lines are skipped, a field may have blanks
// around it or be wholly in double quotes, lines may end in CR LF, and a UTF-8 byte order mark
// before the first line is skipped; the points are checked as PointCollector.h says.

#include <string>
#include <string_view>

#include "files/ShapeCodec.h"

std::string CsvText(const ShapePoints& points);

// The points of a csv text, or false with the number of the line at fault and the reason.
bool ReadCsv(std::string_view text, ShapePoints& points, int& faultLine, std::string& error);
