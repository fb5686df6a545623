/*
 * Writes shapes as the text of a DXF drawing, held in one string. Layer names are settled first
 * and stay parallel to the shapes, so the same index finds a shape and its layer. One pass over
 * the points finds the extents, then the header, the tables and the entities are appended in that
 * order through a small writer. The tables come before the entities because each entity names a
 * layer defined there.
 */
#include "shapetool/DxfDrawing.h"

#include <algorithm>
#include <charconv>
#include <set>

namespace {

constexpr std::size_t kLayerNameLength = 31;
constexpr int kColourCount = 7;  // the basic colours 1 (red) to 7 (white or black)

class DxfWriter {
 public:
  // A group is a line with the code and a line with its value. Codes are right-aligned in three
  // columns, 0 as "  0" and 70 as " 70"; the size test keeps the unsigned subtraction from
  // wrapping on longer codes.
  void Group(int code, const std::string& value) {
    std::string number = std::to_string(code);
    text_ += std::string(number.size() < 3 ? 3 - number.size() : 0, ' ') + number + "\n";
    text_ += value + "\n";
  }
  void Group(int code, int value) { Group(code, std::to_string(value)); }
  void Real(int code, double value) {
    char digits[32];
    // Without a precision, to_chars gives the shortest digits that read back as the same double,
    // whatever the locale. It adds no terminating zero, so the end comes from the result.
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    std::string text(digits, result.ptr);
    const std::size_t e = text.find('e');
    if (e != std::string::npos) text[e] = 'E';  // as CAD programs write their own exponents
    // Marks whole numbers as reals: 3 becomes "3.0". The exponent must be in upper case by now, or
    // "1e+20" would miss this test and become "1e+20.0".
    if (text.find_first_of(".E") == std::string::npos) text += ".0";
    Group(code, text);
  }
  void Point(const PlotPoint& p) {
    Real(10, p.x);
    Real(20, p.y);
    Real(30, 0);
  }
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

std::string BaseName(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Works byte by byte: "dir/a b.shp" becomes "a_b_shp", and a letter of two UTF-8 bytes becomes two
// underscores. A path ending in a slash has an empty base name and gets "SHAPE".
std::string LayerName(const std::string& path) {
  std::string name;
  for (char c : BaseName(path)) {
    const bool kept = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                      c == '$' || c == '-' || c == '_';
    name += kept ? c : '_';
  }
  if (name.empty()) name = "SHAPE";
  if (name.size() > kLayerNameLength) name.resize(kLayerNameLength);
  return name;
}

// ASCII is enough, since layer names hold no other letters.
std::string Upper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

void Layer(DxfWriter& dxf, const std::string& name, int colour) {
  dxf.Group(0, "LAYER");
  dxf.Group(2, name);
  dxf.Group(70, 0);
  dxf.Group(62, colour);
  dxf.Group(6, "CONTINUOUS");
}

}  // namespace

std::vector<std::string> DxfLayerNames(const std::vector<PlotShape>& shapes) {
  std::vector<std::string> names;
  // "0" is taken from the start because the drawing defines that layer itself; a file named "0"
  // gets "0_2".
  std::set<std::string> taken = {"0"};  // layer names are the same in either case
  for (const PlotShape& shape : shapes) {
    const std::string base = LayerName(shape.name);
    std::string name = base;
    // Tries 2, 3 and so on until a name is free: "a/wing" and "b/WING" give "wing" and "WING_2".
    for (int n = 2; taken.count(Upper(name)) != 0; ++n) {
      const std::string suffix = '_' + std::to_string(n);
      // Shortens the base to make room for the suffix, so a full 31-character name keeps 29
      // characters before "_2".
      name = base.substr(0, kLayerNameLength - suffix.size()) + suffix;
    }
    taken.insert(Upper(name));
    names.push_back(name);
  }
  return names;
}

std::string DxfDrawing(const std::vector<PlotShape>& shapes) {
  const std::vector<std::string> layers = DxfLayerNames(shapes);
  // The drawing's extents: the smallest and largest coordinates (the origin without points).
  bool any = false;
  PlotPoint low, high;
  for (const PlotShape& shape : shapes) {
    for (const auto* points : {&shape.data, &shape.enhancements}) {
      for (const PlotPoint& p : *points) {
        // The first point sets both corners; starting from the origin would stretch the extents to
        // a place where no point may lie.
        low = any ? PlotPoint{std::min(low.x, p.x), std::min(low.y, p.y)} : p;
        high = any ? PlotPoint{std::max(high.x, p.x), std::max(high.y, p.y)} : p;
        any = true;
      }
    }
  }
  DxfWriter dxf;
  dxf.Group(0, "SECTION");
  dxf.Group(2, "HEADER");
  dxf.Group(9, "$ACADVER");
  dxf.Group(1, "AC1009");
  dxf.Group(9, "$EXTMIN");
  dxf.Point(low);
  dxf.Group(9, "$EXTMAX");
  dxf.Point(high);
  dxf.Group(0, "ENDSEC");

  dxf.Group(0, "SECTION");
  dxf.Group(2, "TABLES");
  dxf.Group(0, "TABLE");
  dxf.Group(2, "LTYPE");
  dxf.Group(70, 1);
  dxf.Group(0, "LTYPE");
  dxf.Group(2, "CONTINUOUS");
  dxf.Group(70, 0);
  dxf.Group(3, "Solid line");
  dxf.Group(72, 65);
  dxf.Group(73, 0);
  dxf.Real(40, 0);
  dxf.Group(0, "ENDTAB");
  dxf.Group(0, "TABLE");
  dxf.Group(2, "LAYER");
  // One more than the shapes, for layer "0".
  dxf.Group(70, static_cast<int>(layers.size()) + 1);
  Layer(dxf, "0", 7);
  for (std::size_t i = 0; i < layers.size(); ++i) {
    // The colours repeat after seven: the first shape gets 1, the seventh 7, the eighth 1 again.
    Layer(dxf, layers[i], 1 + static_cast<int>(i) % kColourCount);
  }
  dxf.Group(0, "ENDTAB");
  dxf.Group(0, "ENDSEC");

  dxf.Group(0, "SECTION");
  dxf.Group(2, "ENTITIES");
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    const std::string& layer = layers[i];
    const auto& data = shapes[i].data;
    // A lone point cannot form an outline, so it becomes a POINT. Without data points nothing is
    // written here, but the enhancement points still follow.
    if (data.size() == 1) {
      dxf.Group(0, "POINT");
      dxf.Group(8, layer);
      dxf.Point(data[0]);
    } else if (data.size() >= 2) {
      dxf.Group(0, "POLYLINE");
      dxf.Group(8, layer);
      // Announces that VERTEX entities follow; SEQEND must close their list.
      dxf.Group(66, 1);
      dxf.Point({0, 0});
      dxf.Group(70, 1);  // closed
      for (const PlotPoint& p : data) {
        dxf.Group(0, "VERTEX");
        dxf.Group(8, layer);
        dxf.Point(p);
      }
      dxf.Group(0, "SEQEND");
      dxf.Group(8, layer);
    }
    for (const PlotPoint& p : shapes[i].enhancements) {
      dxf.Group(0, "POINT");
      dxf.Group(8, layer);
      dxf.Point(p);
    }
  }
  dxf.Group(0, "ENDSEC");
  dxf.Group(0, "EOF");
  return dxf.Text();
}
