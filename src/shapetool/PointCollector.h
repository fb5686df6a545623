#pragma once
// Points brought in from a text form (csv or JSON), one at a time, checked as they come: the kind
// is "data" or "enhancement", the points of each kind are numbered 1, 2, 3 ... in the order
// given (the two kinds may be mixed), at most 60 of a kind, and each value is a real the program
// reads that fits six bytes; it is rounded to six bytes as the program stores it.

#include <string>
#include <string_view>

#include "files/ShapeCodec.h"

// The parts of a point, for a fault to name.
enum class PointPart { kKind, kIndex, kX, kY };

class PointCollector {
 public:
  // Takes one point; on a fault returns false with the reason in error (without the line) and
  // the part at fault in at.
  bool Add(std::string_view kind, std::string_view index, std::string_view x, std::string_view y,
           std::string& error, PointPart& at);

  const ShapePoints& Points() const { return points_; }

 private:
  ShapePoints points_;
};

// A text as a fault names it: in double quotes, control bytes as "?", a long one cut short.
std::string Quoted(std::string_view text);
