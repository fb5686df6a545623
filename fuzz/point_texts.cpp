// The csv and JSON readers of vordix-shape on arbitrary text: each either refuses, naming a line
// of the text and a reason, or gives at most 60 points of each kind whose own csv and JSON texts
// read back to the same 1536 bytes.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "files/ShapeCodec.h"
#include "shapetool/CsvForm.h"
#include "shapetool/JsonForm.h"

namespace {

using Reader = bool (*)(std::string_view, ShapePoints&, int&, std::string&);

std::string Image(const ShapePoints& points) {
  const ShapeImage image = EncodeShape(points);
  return std::string(reinterpret_cast<const char*>(image.bytes), ShapeImage::kSize);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  int lines = 1;
  for (char c : text) lines += c == '\n' ? 1 : 0;
  for (Reader read : {static_cast<Reader>(ReadCsv), static_cast<Reader>(ReadJson)}) {
    ShapePoints points;
    int line = 0;
    std::string error;
    if (!read(text, points, line, error)) {
      if (line < 1 || line > lines || error.empty()) std::abort();
      continue;
    }
    if (points.dataCount < 0 || points.dataCount > 60 || points.enhCount < 0 ||
        points.enhCount > 60) {
      std::abort();
    }
    const std::string image = Image(points);
    for (const std::string& again : {CsvText(points), JsonText("f.shp", points)}) {
      ShapePoints back;
      if (!ReadCsv(again, back, line, error) && !ReadJson(again, back, line, error)) std::abort();
      if (Image(back) != image) std::abort();
    }
  }
  return 0;
}
