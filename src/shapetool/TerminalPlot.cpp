#include "shapetool/TerminalPlot.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "shapetool/Utf8Text.h"

namespace {

constexpr int kMinimumColumns = 8;  // of the plot area
constexpr int kMinimumRows = 4;
constexpr int kRowsPerLabel = 2;          // fitted: a y label at most every other row
constexpr int kColumnsPerLabel = 8;       // fitted: an x label at most every 8 columns
constexpr std::size_t kShortestName = 8;  // fitted: a name cut short keeps this many characters
constexpr const char kMarkers[] = "+x*o#@%&";
constexpr const char* kColours[] = {"34", "31", "32", "35", "33", "36", "91", "94"};

struct Cell {
  std::uint8_t dots = 0;
  int shape = -1;  // the shape drawn last in the cell
  char marker = 0;
};

// The dots of a cell: braille has 2 x 4, plain characters 1 x 2.
struct DotLayout {
  int across;
  int down;
};

// The bit of the braille dot (x, y) of a cell (Unicode numbers the dots column by column).
std::uint8_t BrailleBit(int x, int y) {
  static const std::uint8_t kBits[2][4] = {{0x01, 0x02, 0x04, 0x40}, {0x08, 0x10, 0x20, 0x80}};
  return kBits[x][y];
}

std::string BrailleCharacter(std::uint8_t dots) {
  const unsigned code = 0x2800u + dots;  // three UTF-8 bytes
  std::string text;
  text += static_cast<char>(0xE0 | (code >> 12));
  text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
  text += static_cast<char>(0x80 | (code & 0x3F));
  return text;
}

std::string PlainCharacter(std::uint8_t dots) {
  switch (dots & 3) {
    case 1:
      return "'";
    case 2:
      return ".";
    case 3:
      return ":";
    default:
      return " ";
  }
}

class DotCanvas {
 public:
  DotCanvas(int cellsAcross, int cellsDown, DotLayout layout)
      : across_(cellsAcross),
        down_(cellsDown),
        layout_(layout),
        cells_(static_cast<std::size_t>(cellsAcross * cellsDown)) {}

  void Dot(int x, int y, int shape) {
    if (x < 0 || y < 0 || x >= across_ * layout_.across || y >= down_ * layout_.down) return;
    Cell& cell = At(x / layout_.across, y / layout_.down);
    const int dx = x % layout_.across, dy = y % layout_.down;
    cell.dots |= layout_.across == 2 ? BrailleBit(dx, dy) : static_cast<std::uint8_t>(1 << dy);
    cell.shape = shape;
  }
  // The dots from (x0, y0) to (x1, y1), both ends included.
  void Line(int x0, int y0, int x1, int y1, int shape) {
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int error = dx + dy;
    for (;;) {
      Dot(x0, y0, shape);
      if (x0 == x1 && y0 == y1) return;
      const int twice = 2 * error;
      if (twice >= dy) {
        error += dy;
        x0 += sx;
      }
      if (twice <= dx) {
        error += dx;
        y0 += sy;
      }
    }
  }
  void Mark(int x, int y, int shape, char marker) {
    if (x < 0 || y < 0 || x >= across_ * layout_.across || y >= down_ * layout_.down) return;
    Cell& cell = At(x / layout_.across, y / layout_.down);
    cell.marker = marker;
    cell.shape = shape;
  }
  const Cell& CellAt(int column, int row) const {
    return cells_[static_cast<std::size_t>(row * across_ + column)];
  }

 private:
  Cell& At(int column, int row) { return cells_[static_cast<std::size_t>(row * across_ + column)]; }

  int across_, down_;
  DotLayout layout_;
  std::vector<Cell> cells_;
};

std::string ColourStart(int shape) {
  const char* code =
      kColours[static_cast<std::size_t>(shape) % (sizeof kColours / sizeof kColours[0])];
  return "\x1b[" + std::string(code) + "m";
}

constexpr const char* kColourEnd = "\x1b[0m";

std::string Coloured(const std::string& text, int shape, bool colour) {
  if (!colour || shape < 0) return text;
  return ColourStart(shape) + text + kColourEnd;
}

char MarkerOf(std::size_t shape) {
  return kMarkers[shape % (sizeof kMarkers - 1)];
}

std::string Counted(std::size_t n, const char* kind) {
  return std::to_string(n) + " " + kind + (n == 1 ? " point" : " points");
}

// The text in at most columns characters: cut short with an ellipsis at its end.
std::string CutToColumns(const std::string& text, std::size_t columns, bool unicode) {
  if (Utf8Length(text) <= columns) return text;
  const std::string ellipsis = unicode ? "\u2026" : "~";
  if (columns == 0) return "";
  std::string cut;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool starts = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
    if (starts && ++kept > columns - 1) break;
    cut += text[i];
  }
  return cut + ellipsis;
}

void TrimRight(std::string& line) {
  while (!line.empty() && line.back() == ' ') line.pop_back();
}

}  // namespace

std::string TerminalPlot(const std::vector<PlotShape>& shapes, const TerminalPlotOptions& options) {
  const DotLayout layout = options.braille ? DotLayout{2, 4} : DotLayout{1, 2};
  // Fitted, the legend keeps the rows a plot of the least height needs, and says how many
  // shapes it leaves out.
  const int legendRows = options.fit ? std::min(static_cast<int>(shapes.size()),
                                                std::max(1, options.rows - 2 - kMinimumRows))
                                     : static_cast<int>(shapes.size());
  const int areaRows = std::max(kMinimumRows, options.rows - 2 - legendRows);
  // The frame and the labels of the y axis, of which the width of the plot area follows.
  PlotFrame frame = options.fit ? TightFrameAround(shapes, 1, std::max(2, areaRows / kRowsPerLabel))
                                : FrameAround(shapes);
  std::vector<std::string> yLabels;
  std::size_t labelWidth = 0;
  for (double t : frame.yTicks) {
    yLabels.push_back(TickLabel(t, frame.yStep));
    labelWidth = std::max(labelWidth, yLabels.back().size());
  }
  const int margin = static_cast<int>(labelWidth) + 2;  // the labels, a blank and the axis
  const int areaColumns = std::max(kMinimumColumns, options.columns - margin - 2);

  // Dots per unit, the same across and down; the frame's corners are dots 0 and the last.
  const double scale = std::min((areaColumns * layout.across - 1) / frame.Width(),
                                (areaRows * layout.down - 1) / frame.Height());
  const int dotsAcross = static_cast<int>(std::floor(frame.Width() * scale + 1e-9)) + 1;
  const int dotsDown = static_cast<int>(std::floor(frame.Height() * scale + 1e-9)) + 1;
  const int columns = (dotsAcross + layout.across - 1) / layout.across;
  const int rows = (dotsDown + layout.down - 1) / layout.down;
  if (options.fit) {
    // The ticks for the room the picture takes: on the x axis a label at most every
    // kColumnsPerLabel columns; on the y axis fewer where the picture is lower than the room,
    // as long as their labels are no wider.
    PlotFrame ticked = TightFrameAround(shapes, std::max(2, columns / kColumnsPerLabel),
                                        std::max(2, rows / kRowsPerLabel));
    std::vector<std::string> labels;
    for (double t : ticked.yTicks) labels.push_back(TickLabel(t, ticked.yStep));
    const bool fits = std::all_of(labels.begin(), labels.end(),
                                  [&](const std::string& l) { return l.size() <= labelWidth; });
    if (fits) {
      frame.yTicks = ticked.yTicks;
      frame.yStep = ticked.yStep;
      yLabels = labels;
    }
    frame.xTicks = ticked.xTicks;
    frame.xStep = ticked.xStep;
  }
  // The nearest dot, kept inside the frame (a value at its far end may round half a dot out).
  auto dotX = [&](double x) {
    return std::clamp(static_cast<int>(std::lround((x - frame.xLow) * scale)), 0, dotsAcross - 1);
  };
  auto dotY = [&](double y) {
    return std::clamp(static_cast<int>(std::lround((frame.yHigh - y) * scale)), 0, dotsDown - 1);
  };

  DotCanvas canvas(columns, rows, layout);
  for (std::size_t s = 0; s < shapes.size(); ++s) {
    const auto& data = shapes[s].data;
    const int shape = static_cast<int>(s);
    for (std::size_t k = 0; k < data.size(); ++k) {
      const PlotPoint& from = data[k];
      const PlotPoint& to = data[(k + 1) % data.size()];
      canvas.Line(dotX(from.x), dotY(from.y), dotX(to.x), dotY(to.y), shape);
    }
    for (const PlotPoint& p : shapes[s].enhancements) {
      canvas.Mark(dotX(p.x), dotY(p.y), shape, MarkerOf(s));
    }
  }

  const char* vertical = options.braille ? "\u2502" : "|";
  const char* tickLeft = options.braille ? "\u2524" : "+";
  const char* horizontal = options.braille ? "\u2500" : "-";
  const char* tickDown = options.braille ? "\u252c" : "+";
  const char* corner = options.braille ? "\u2514" : "+";

  std::vector<std::string> rowLabel(static_cast<std::size_t>(rows));
  for (std::size_t i = 0; i < frame.yTicks.size(); ++i) {
    const int row = dotY(frame.yTicks[i]) / layout.down;
    if (row >= 0 && row < rows && rowLabel[static_cast<std::size_t>(row)].empty()) {
      rowLabel[static_cast<std::size_t>(row)] = yLabels[i];
    }
  }
  std::string text;
  for (int row = 0; row < rows; ++row) {
    const std::string& label = rowLabel[static_cast<std::size_t>(row)];
    std::string line = std::string(labelWidth - label.size(), ' ') + label + " " +
                       (label.empty() ? vertical : tickLeft);
    std::string cells;
    int inColour = -1;  // the shape whose colour is on, over a run of its cells
    for (int column = 0; column < columns; ++column) {
      const Cell& cell = canvas.CellAt(column, row);
      const std::string glyph = cell.marker != 0  ? std::string(1, cell.marker)
                                : cell.dots == 0  ? " "
                                : options.braille ? BrailleCharacter(cell.dots)
                                                  : PlainCharacter(cell.dots);
      if (options.colour && cell.shape >= 0 && cell.shape != inColour) {
        cells += (inColour >= 0 ? kColourEnd : "") + ColourStart(cell.shape);
        inColour = cell.shape;
      }
      cells += glyph;
    }
    TrimRight(cells);
    if (inColour >= 0) cells += kColourEnd;
    line += cells;
    TrimRight(line);
    text += line + "\n";
  }
  // The x axis with its ticks, then the labels, each centred under its tick where there is room.
  std::vector<bool> tickAt(static_cast<std::size_t>(columns), false);
  std::string labels(static_cast<std::size_t>(margin), ' ');
  for (double t : frame.xTicks) {
    const int column = dotX(t) / layout.across;
    if (column < 0 || column >= columns) continue;
    tickAt[static_cast<std::size_t>(column)] = true;
    const std::string label = TickLabel(t, frame.xStep);
    const int start = margin + column - static_cast<int>(label.size() - 1) / 2;
    const int free = labels.find_last_not_of(' ') == std::string::npos
                         ? 0
                         : static_cast<int>(labels.find_last_not_of(' ')) + 2;
    if (start < free) continue;
    if (options.fit && start + static_cast<int>(label.size()) > options.columns) continue;
    labels.resize(static_cast<std::size_t>(start), ' ');
    labels += label;
  }
  std::string axis = std::string(labelWidth + 1, ' ') + corner;
  for (int column = 0; column < columns; ++column) {
    axis += tickAt[static_cast<std::size_t>(column)] ? tickDown : horizontal;
  }
  text += axis + "\n" + labels + "\n";
  for (std::size_t s = 0; s < static_cast<std::size_t>(legendRows); ++s) {
    const std::string outline = options.braille ? BrailleCharacter(0xFF) : ":";
    const std::string key =
        Coloured(outline + " " + std::string(1, MarkerOf(s)), static_cast<int>(s), options.colour);
    const std::size_t data = shapes[s].data.size(), enhancements = shapes[s].enhancements.size();
    const std::string full = ": " + Counted(data, "data") + " (outline), " +
                             Counted(enhancements, "enhancement") + " (" + MarkerOf(s) + ")";
    if (!options.fit) {
      text += "  " + key + " " + shapes[s].name + full + "\n";
      continue;
    }
    if (s + 1 == static_cast<std::size_t>(legendRows) && shapes.size() > s + 1) {
      text += "  and " + std::to_string(shapes.size() - s) + " more shapes\n";
      break;
    }
    // Fitted, the line never wraps: the counts said shorter, then the name cut short (to no
    // fewer than kShortestName characters), else the line itself.
    const std::string brief =
        ": " + std::to_string(data) + " data, " + std::to_string(enhancements) + " enhancement";
    const std::size_t room = static_cast<std::size_t>(std::max(0, options.columns - 6));
    const std::string& name = shapes[s].name;
    const std::size_t length = Utf8Length(name);
    std::string entry;
    if (length + full.size() <= room) {
      entry = name + full;
    } else if (length + brief.size() <= room || room >= brief.size() + kShortestName) {
      entry = CutToColumns(name, room - brief.size(), options.braille) + brief;
    } else {
      entry = CutToColumns(name + brief, room, options.braille);
    }
    text += "  " + key + " " + entry + "\n";
  }
  return text;
}
