// The page's picture of its shape files (web/page.js): the SVG that vordix-shape svg draws,
// from the program's own codec, in a small module of its own for the browser (vordix-picture).

#include <emscripten.h>

#include <cstring>
#include <string>
#include <vector>

#include "files/ShapeCodec.h"
#include "shapetool/PlotFrame.h"
#include "shapetool/SvgPicture.h"

// images: count shape files of 1536 bytes one after another; names: their count names, each
// ended by a NUL. Returns the SVG text, kept until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* ShapesSvg(const unsigned char* images, int count,
                                                      const char* names) {
  static std::string svg;
  std::vector<PlotShape> shapes;
  for (int i = 0; i < count; ++i) {
    ShapeImage image;
    std::memcpy(image.bytes, images + i * ShapeImage::kSize, ShapeImage::kSize);
    std::string name = names;
    names += name.size() + 1;
    shapes.push_back(PlotShapeOf(name, DecodeShape(image).points));
  }
  svg = SvgPicture(shapes);
  return svg.c_str();
}
