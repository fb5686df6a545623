#include "shapetool/CsvForm.h"

#include "shapetool/PointCollector.h"
#include "shapetool/ShortestDecimal.h"
#include "shapetool/SixByteReal.h"

namespace {

constexpr std::string_view kHeader = "kind,index,x,y";
constexpr int kFields = 4;
constexpr int kPlainFields = 2;  // x,y: a data point a line

void AddLines(std::string& text, const char* kind, const CoordColumn& x, const CoordColumn& y,
              int count) {
  for (int i = 1; i <= count; ++i) {
    text += std::string(kind) + "," + std::to_string(i) + "," + ShortestDecimal(x[i]) + "," +
            ShortestDecimal(y[i]) + "\n";
  }
}

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// The fields of a line, each trimmed and without the double quotes around it: the first
// kFields of them kept, the others only counted, so that a line of millions of commas takes no
// memory beyond the text itself.
struct LineFields {
  std::string_view kept[kFields];
  std::size_t count = 0;
};

LineFields Fields(std::string_view line) {
  LineFields fields;
  for (;;) {
    const std::size_t comma = line.find(',');
    if (fields.count < kFields) {
      std::string_view field = TrimBlanks(line.substr(0, comma));
      if (field.size() >= 2 && field.front() == '"' && field.back() == '"') {
        field = field.substr(1, field.size() - 2);
      }
      fields.kept[fields.count] = field;
    }
    ++fields.count;
    if (comma == std::string_view::npos) return fields;
    line.remove_prefix(comma + 1);
  }
}

bool IsHeader(const LineFields& fields) {
  static const char* const kNames[kFields] = {"kind", "index", "x", "y"};
  if (fields.count != kFields) return false;
  for (int i = 0; i < kFields; ++i) {
    if (fields.kept[i] != kNames[i]) return false;
  }
  return true;
}

// A first line of the plain form that is not two numbers names its columns.
bool IsPlainHeader(const LineFields& fields) {
  Real6 value;
  return ReadReal6(fields.kept[0], value) == RealReading::kNotANumber ||
         ReadReal6(fields.kept[1], value) == RealReading::kNotANumber;
}

}  // namespace

std::string CsvText(const ShapePoints& points) {
  std::string text = std::string(kHeader) + "\n";
  AddLines(text, "data", points.dataX, points.dataY, points.dataCount);
  AddLines(text, "enhancement", points.enhX, points.enhY, points.enhCount);
  return text;
}

bool ReadCsv(std::string_view text, ShapePoints& points, int& faultLine, std::string& error) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  PointCollector collector;
  bool first = true;
  bool plain = false;   // the x,y form, which the first line's two fields choose
  int plainPoints = 0;  // the data points of the x,y form so far
  for (int lineNumber = 1; !text.empty(); ++lineNumber) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (TrimBlanks(line).empty()) continue;
    const LineFields fields = Fields(line);
    if (first) plain = fields.count == kPlainFields;
    const bool header = first && (plain ? IsPlainHeader(fields) : IsHeader(fields));
    first = false;
    if (header) continue;
    const std::size_t expected = plain ? kPlainFields : kFields;
    if (fields.count != expected) {
      faultLine = lineNumber;
      error = std::string(plain ? "expected the 2 fields x,y"
                                : "expected the 4 fields kind,index,x,y") +
              ", found " + std::to_string(fields.count);
      return false;
    }
    PointPart at;
    const bool added = plain ? collector.Add("data", std::to_string(++plainPoints), fields.kept[0],
                                             fields.kept[1], error, at)
                             : collector.Add(fields.kept[0], fields.kept[1], fields.kept[2],
                                             fields.kept[3], error, at);
    if (!added) {
      faultLine = lineNumber;
      return false;
    }
  }
  points = collector.Points();
  return true;
}
