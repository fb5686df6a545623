#include "shapetool/PlotFrame.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr double kTicksWanted = 8;  // intervals on the longer axis, at most

// 1, 2 or 5 times a power of ten, the smallest at least raw.
double RoundStep(double raw) {
  const double decade = std::pow(10.0, std::floor(std::log10(raw)));
  for (double factor : {1.0, 2.0, 5.0, 10.0}) {
    if (factor * decade >= raw * (1 - 1e-12)) return factor * decade;
  }
  return 10 * decade;
}

// The axis around [low, high] on multiples of step; a single value is in the middle of two steps
// when it is a multiple itself.
void Axis(double low, double high, double step, double& from, double& to,
          std::vector<double>& ticks) {
  double first = std::floor(low / step);
  double last = std::ceil(high / step);
  if (first * step > low) --first;
  if (last * step < high) ++last;
  const double nearest = std::round(low / step);
  if (low == high && std::fabs(low / step - nearest) < 1e-9) {
    first = nearest - 1;
    last = nearest + 1;
  }
  if (first == last) {
    --first;
    ++last;
  }
  from = first * step;
  to = last * step;
  ticks.clear();
  // A handful of ticks: the step is at least an eighth of the span, and the span of distinct
  // six-byte reals at least 2^-40 of their size, so the multiples stay far below 2^53.
  constexpr int kMostTicks = 64;
  for (double k = first; k <= last && ticks.size() < kMostTicks; ++k) {
    ticks.push_back(k == 0 ? 0.0 : k * step);
  }
}

struct Extent {
  bool any = false;
  double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
};

Extent ExtentOf(const std::vector<PlotShape>& shapes) {
  Extent e;
  for (const PlotShape& shape : shapes) {
    for (const auto* points : {&shape.data, &shape.enhancements}) {
      for (const PlotPoint& p : *points) {
        e.xMin = e.any ? std::min(e.xMin, p.x) : p.x;
        e.xMax = e.any ? std::max(e.xMax, p.x) : p.x;
        e.yMin = e.any ? std::min(e.yMin, p.y) : p.y;
        e.yMax = e.any ? std::max(e.yMax, p.y) : p.y;
        e.any = true;
      }
    }
  }
  return e;
}

// The multiples of a round step inside [low, high], at most about intervals of them apart.
void TicksWithin(double low, double high, int intervals, double& step, std::vector<double>& ticks) {
  step = RoundStep((high - low) / std::max(1, intervals));
  ticks.clear();
  constexpr int kMostTicks = 64;
  for (double k = std::ceil(low / step); k * step <= high && ticks.size() < kMostTicks; ++k) {
    ticks.push_back(k == 0 ? 0.0 : k * step);
  }
}

}  // namespace

PlotShape PlotShapeOf(const std::string& name, const ShapePoints& points) {
  PlotShape shape;
  shape.name = name;
  for (int i = 1; i <= points.dataCount; ++i) {
    shape.data.push_back(
        {ToDouble(ToExtended(points.dataX[i])), ToDouble(ToExtended(points.dataY[i]))});
  }
  for (int i = 1; i <= points.enhCount; ++i) {
    shape.enhancements.push_back(
        {ToDouble(ToExtended(points.enhX[i])), ToDouble(ToExtended(points.enhY[i]))});
  }
  return shape;
}

PlotFrame FrameAround(const std::vector<PlotShape>& shapes) {
  const Extent e = ExtentOf(shapes);
  const double xMin = e.xMin, xMax = e.xMax, yMin = e.yMin, yMax = e.yMax;
  // The span the step is chosen for; one point (or all equal) is framed by its own size.
  double span = std::max(xMax - xMin, yMax - yMin);
  if (span == 0) span = std::max({std::fabs(xMin), std::fabs(yMin)});
  if (span == 0) span = 1;
  PlotFrame frame;
  frame.step = RoundStep(span / kTicksWanted);
  Axis(xMin, xMax, frame.step, frame.xLow, frame.xHigh, frame.xTicks);
  Axis(yMin, yMax, frame.step, frame.yLow, frame.yHigh, frame.yTicks);
  frame.xStep = frame.yStep = frame.step;
  return frame;
}

PlotFrame TightFrameAround(const std::vector<PlotShape>& shapes, int xIntervals, int yIntervals) {
  PlotFrame frame = FrameAround(shapes);
  const Extent e = ExtentOf(shapes);
  if (e.xMax > e.xMin) {
    frame.xLow = e.xMin;
    frame.xHigh = e.xMax;
    TicksWithin(e.xMin, e.xMax, xIntervals, frame.xStep, frame.xTicks);
  }
  if (e.yMax > e.yMin) {
    frame.yLow = e.yMin;
    frame.yHigh = e.yMax;
    TicksWithin(e.yMin, e.yMax, yIntervals, frame.yStep, frame.yTicks);
  }
  return frame;
}

std::string TickLabel(double value, double step) {
  if (value == 0) return "0";
  const int stepDecade = static_cast<int>(std::floor(std::log10(step) + 1e-9));
  const int valueDecade = static_cast<int>(std::floor(std::log10(std::fabs(value)) + 1e-9));
  char text[64];
  if (stepDecade >= -6 && valueDecade < 15) {
    const int decimals = stepDecade < 0 ? -stepDecade : 0;
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
  }
  const int digits = std::max(0, valueDecade - stepDecade);
  std::snprintf(text, sizeof text, "%.*e", digits, value);
  // "1.5e+20" as "1.5e20", "2e-07" as "2e-7", "1.0e38" as "1e38".
  std::string label = text;
  const std::size_t e = label.find('e');
  std::string mantissa = label.substr(0, e);
  if (mantissa.find('.') != std::string::npos) {
    while (mantissa.back() == '0') mantissa.pop_back();
    if (mantissa.back() == '.') mantissa.pop_back();
  }
  int exponent = std::stoi(label.substr(e + 1));
  return mantissa + "e" + std::to_string(exponent);
}
