/*
 * Builds the SVG document as one string, from back to front: background, grid and axes, shapes,
 * legend. SvgPicture takes one frame around all the shapes and needs the width of the y labels
 * before it can place the Canvas, through which the drawing functions turn shape coordinates into
 * picture units. Later elements paint over earlier ones, so the order of appending is also the
 * order of the layers.
 */
#include "shapetool/SvgPicture.h"

#include <algorithm>
#include <cstdio>

#include "shapetool/Utf8Text.h"

namespace {

constexpr double kPlotSide = 480;  // the longer side of the frame
constexpr double kCharWidth = 7;   // a label character, roughly, at the font size below
constexpr int kFontSize = 12;
constexpr double kTickLength = 5;
constexpr double kInset = 8;  // between the frame and the outermost ticks, so no point is on it
constexpr double kTop = 16;
constexpr double kRight = 28;
constexpr double kBelowFrame = 34;  // the ticks and the x labels
constexpr double kLegendRow = 20;
constexpr double kDotRadius = 2;
constexpr double kCrossHalf = 4;

constexpr const char* kColours[] = {"#1f77b4", "#d62728", "#2ca02c", "#9467bd",
                                    "#ff7f0e", "#8c564b", "#e377c2", "#17becf"};

// Two decimals; a tiny negative such as -0.001 would print as "-0.00" and loses its sign here.
std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  if (std::string(text) == "-0.00") return "0.00";
  return text;
}

std::string Counted(std::size_t n, const char* kind) {
  return std::to_string(n) + " " + kind + (n == 1 ? " point" : " points");
}

// Maps shape coordinates to picture units. It keeps a reference to the frame, which must therefore
// outlive it.
class Canvas {
 public:
  Canvas(const PlotFrame& frame, double left) : frame_(frame), left_(left) {
    // The longer side gets 480 units and the other follows at the same scale: a frame 10 wide and
    // 5 high has scale 48 and spans 480 by 240. At least one side must be above zero.
    scale_ = kPlotSide / std::max(frame.Width(), frame.Height());
  }
  double X(double x) const { return left_ + kInset + (x - frame_.xLow) * scale_; }
  // SVG's y grows downwards, so the distance is taken from yHigh, which lands at 16 + 8 = 24.
  double Y(double y) const { return kTop + kInset + (frame_.yHigh - y) * scale_; }
  // The frame's edges.
  double Left() const { return left_; }
  // With the inset on both sides, a span of 480 makes a box 496 wide.
  double Right() const { return X(frame_.xHigh) + kInset; }
  double Top() const { return kTop; }
  double Bottom() const { return Y(frame_.yLow) + kInset; }

 private:
  const PlotFrame& frame_;
  double left_;
  double scale_ = 1;
};

// extra goes into the tag as it stands, so it must begin with a blank and be valid markup.
std::string Line(double x1, double y1, double x2, double y2, const char* extra = "") {
  return "<line x1=\"" + Number(x1) + "\" y1=\"" + Number(y1) + "\" x2=\"" + Number(x2) +
         "\" y2=\"" + Number(y2) + "\"" + extra + "/>\n";
}

// y is the baseline of the text, not its middle or top.
std::string Text(double x, double y, const char* anchor, const std::string& text) {
  return "<text x=\"" + Number(x) + "\" y=\"" + Number(y) + "\" text-anchor=\"" + anchor + "\">" +
         XmlText(text) + "</text>\n";
}

std::string Dot(double x, double y, double r) {
  return "<circle cx=\"" + Number(x) + "\" cy=\"" + Number(y) + "\" r=\"" + Number(r) + "\"/>\n";
}

// Gives path data, not an element, so that many crosses can be joined in one path; each "M" starts
// a separate stroke.
std::string Cross(double x, double y) {
  const std::string left = Number(x - kCrossHalf), right = Number(x + kCrossHalf);
  const std::string top = Number(y - kCrossHalf), bottom = Number(y + kCrossHalf);
  std::string path = "M";
  path += left + " " + top + "L" + right + " " + bottom;
  path += "M" + left + " " + bottom + "L" + right + " " + top;
  return path;
}

// Both loops fill the same four groups, which are joined only at the end; the grid thus stays
// beneath the zero lines, and these beneath the axes and labels.
std::string FrameAndTicks(const PlotFrame& frame, const Canvas& c) {
  std::string grid = "<g id=\"grid\" stroke=\"#e6e6e6\" stroke-width=\"1\">\n";
  std::string zero = "<g id=\"zero\" stroke=\"#a0a0a0\" stroke-width=\"1\">\n";
  std::string axes = "<g id=\"axes\" stroke=\"black\" stroke-width=\"1\">\n";
  std::string labels = "<g id=\"labels\" fill=\"black\">\n";
  for (double t : frame.xTicks) {
    const double x = c.X(t);
    // Zero is tested first, so it has its line even at the frame's edge; other ticks at the edge
    // get no grid line.
    if (t == 0)
      zero += Line(x, c.Top(), x, c.Bottom());
    else if (t != frame.xLow && t != frame.xHigh)
      grid += Line(x, c.Top(), x, c.Bottom());
    axes += Line(x, c.Bottom(), x, c.Bottom() + kTickLength);
    // The baseline is 5 + 12 + 2 = 19 units below the frame, within the 34 of kBelowFrame.
    labels += Text(x, c.Bottom() + kTickLength + kFontSize + 2, "middle", TickLabel(t, frame.step));
  }
  for (double t : frame.yTicks) {
    const double y = c.Y(t);
    if (t == 0)
      zero += Line(c.Left(), y, c.Right(), y);
    else if (t != frame.yLow && t != frame.yHigh)
      grid += Line(c.Left(), y, c.Right(), y);
    axes += Line(c.Left() - kTickLength, y, c.Left(), y);
    // A third of the font size, 4 units, lowers the baseline so that the label looks centred on
    // its tick.
    labels +=
        Text(c.Left() - kTickLength - 3, y + kFontSize / 3.0, "end", TickLabel(t, frame.step));
  }
  axes += "<rect x=\"" + Number(c.Left()) + "\" y=\"" + Number(c.Top()) + "\" width=\"" +
          Number(c.Right() - c.Left()) + "\" height=\"" + Number(c.Bottom() - c.Top()) +
          "\" fill=\"none\"/>\n";
  return grid + "</g>\n" + zero + "</g>\n" + axes + "</g>\n" + labels + "</g>\n";
}

// The colour is set once on the group and inherited by the outline, dots and crosses; each part is
// left out when it has no points.
std::string ShapeGroup(const PlotShape& shape, std::size_t i, const Canvas& c) {
  const char* colour = ShapeColour(i);
  std::string group = "<g id=\"shape-" + std::to_string(i + 1) + "\" fill=\"" + colour +
                      "\" stroke=\"" + colour + "\">\n<title>" + XmlText(shape.name) + "</title>\n";
  // A polygon closes itself, so the first point is not repeated; two points give a plain line.
  if (shape.data.size() >= 2) {
    group += "<polygon fill=\"none\" stroke-width=\"1.5\" stroke-linejoin=\"round\" points=\"";
    for (std::size_t k = 0; k < shape.data.size(); ++k) {
      if (k > 0) group += ' ';
      group += Number(c.X(shape.data[k].x)) + "," + Number(c.Y(shape.data[k].y));
    }
    group += "\"/>\n";
  }
  if (!shape.data.empty()) {
    // Without this the dots would inherit the group's stroke and grow beyond their radius.
    group += "<g stroke=\"none\">\n";
    // A single point has no outline to show where it is, so its dot has radius 4 instead of 2.
    const double r = shape.data.size() == 1 ? 2 * kDotRadius : kDotRadius;
    for (const PlotPoint& p : shape.data) group += Dot(c.X(p.x), c.Y(p.y), r);
    group += "</g>\n";
  }
  if (!shape.enhancements.empty()) {
    group += "<path fill=\"none\" stroke-width=\"1.5\" d=\"";
    for (const PlotPoint& p : shape.enhancements) group += Cross(c.X(p.x), c.Y(p.y));
    group += "\"/>\n";
  }
  return group + "</g>\n";
}

std::string LegendText(const PlotShape& shape) {
  return shape.name + ": " + Counted(shape.data.size(), "data") + ", " +
         Counted(shape.enhancements.size(), "enhancement");
}

}  // namespace

// The eight colours repeat: index 8 has that of index 0.
const char* ShapeColour(std::size_t i) {
  return kColours[i % (sizeof kColours / sizeof kColours[0])];
}

std::string SvgPicture(const std::vector<PlotShape>& shapes) {
  const PlotFrame frame = FrameAround(shapes);
  std::size_t widestLabel = 0;
  for (double t : frame.yTicks)
    widestLabel = std::max(widestLabel, TickLabel(t, frame.step).size());
  // The y labels end 8 units left of the frame and need 7 a character: with four characters the
  // frame starts at 12 + 28 + 5 + 3 = 48.
  const double left = 12 + kCharWidth * static_cast<double>(widestLabel) + kTickLength + 3;
  const Canvas c(frame, left);

  std::size_t widestLegend = 0;
  // Counts characters, not bytes, since a name may hold letters of several bytes.
  for (const PlotShape& s : shapes)
    widestLegend = std::max(widestLegend, Utf8Length(LegendText(s)));
  const double legendTop = c.Bottom() + kBelowFrame;
  // The wider of plot and legend decides. With left 48 and a frame span of 480 the plot needs 572;
  // a legend of 60 characters needs only 528.
  const double width =
      std::max(c.Right() + kRight, left + 48 + kCharWidth * static_cast<double>(widestLegend) + 12);
  const double height = legendTop + kLegendRow * static_cast<double>(shapes.size()) + 8;

  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Number(width) + "\" height=\"" +
         Number(height) + "\" viewBox=\"0 0 " + Number(width) + " " + Number(height) +
         "\" font-family=\"sans-serif\" font-size=\"" + std::to_string(kFontSize) + "\">\n";
  svg += "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
  svg += "<g id=\"plot\">\n" + FrameAndTicks(frame, c);
  for (std::size_t i = 0; i < shapes.size(); ++i) svg += ShapeGroup(shapes[i], i, c);
  svg += "</g>\n<g id=\"legend\">\n";
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    // The middle of the row: 10 units below legendTop for the first shape, 30 for the second.
    const double y = legendTop + kLegendRow * static_cast<double>(i) + kLegendRow / 2;
    const char* colour = ShapeColour(i);
    svg += "<g fill=\"" + std::string(colour) + "\" stroke=\"" + colour + "\">\n";
    // The key takes the 48 units before the text: a line from 0 to 24 with its dot at 12, then a
    // cross centred at 36.
    svg += Line(left, y, left + 24, y, " stroke-width=\"1.5\"");
    svg += "<circle cx=\"" + Number(left + 12) + "\" cy=\"" + Number(y) + "\" r=\"" +
           Number(kDotRadius) + "\" stroke=\"none\"/>\n";
    svg += "<path fill=\"none\" stroke-width=\"1.5\" d=\"" + Cross(left + 36, y) + "\"/>\n";
    svg += "</g>\n" + Text(left + 48, y + kFontSize / 3.0, "start", LegendText(shapes[i]));
  }
  svg += "</g>\n</svg>\n";
  return svg;
}
