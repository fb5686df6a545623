/*
 * Checks how plot frames are chosen: bounds and ticks from FrameAround with one step for both
 * axes, from TightFrameAround with a step for each, and the text TickLabel gives a tick. The first
 * test checks properties through IsRoundStep and ExpectAxis without naming a step; the others
 * compare with tables of worked values. Coordinates go from about 1e-39 to 1e38 in size, so
 * several tolerances are relative to the value or the step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

#include "shapetool/PlotFrame.h"

namespace {

// A step of 1, 2 or 5 times a power of ten.
bool IsRoundStep(double step) {
  // The 1e-9 keeps a power of ten in its own decade when log10 lands just under the whole number;
  // otherwise 1000 could give decade 100 and factor 10, which is not accepted. A step of 0.2 gives
  // decade 0.1 and factor 2.
  const double decade = std::pow(10.0, std::floor(std::log10(step) + 1e-9));
  const double factor = step / decade;
  for (double f : {1.0, 2.0, 5.0}) {
    if (std::fabs(factor - f) < 1e-9) return true;
  }
  return false;
}

void ExpectAxis(const std::vector<double>& ticks, double low, double high, double step, double min,
                double max, const std::string& what) {
  // Fatal, since front() and back() below need a tick; it leaves only this helper, and the test
  // goes on with its next axis.
  ASSERT_GE(ticks.size(), 2u) << what;
  EXPECT_LE(ticks.size(), 16u) << what;
  EXPECT_EQ(ticks.front(), low) << what;
  EXPECT_EQ(ticks.back(), high) << what;
  EXPECT_LE(low, min) << what;
  EXPECT_GE(high, max) << what;
  // The frame may reach less than one step past the points: with min 1 and step 2, low 0 passes (2
  // > 1) and low -2 fails (0 is not above 1).
  EXPECT_GT(low + step, min - std::fabs(min) * 1e-12) << what << ": one step too many below";
  EXPECT_LT(high - step, max + std::fabs(max) * 1e-12) << what << ": one step too many above";
  // Multiples of the step, as near as doubles hold them (ticks 5e25 apart at 1e38 are 2^74
  // apart in a double).
  for (std::size_t i = 0; i < ticks.size(); ++i) {
    const double k = ticks[i] / step;
    EXPECT_NEAR(k, std::round(k), 1e-3) << what << ": tick " << ticks[i] << " is no multiple";
    if (i > 0) {
      EXPECT_NEAR(ticks[i] - ticks[i - 1], step, step * 1e-3) << what;
    }
  }
}

struct FrameCase {
  const char* what;
  std::vector<PlotPoint> points;
};

TEST(PlotFrame, RoundTicksAroundEveryPointWithOneStepForBothAxes) {
  const FrameCase cases[] = {
      {"triangle", {{1, -1}, {5, 0.1}, {12, 20}}},
      {"negative", {{-3.5, -7}, {-1, -2}}},
      {"a line across", {{0, 5}, {100, 5}}},
      {"huge", {{-1.7e38, 1e37}, {1.7e38, 1.2e38}}},
      {"tiny", {{3e-39, -2e-38}, {1e-38, 4e-39}}},
      {"close huge values", {{1e38, 1e38}, {1e38 * (1 + 0x1p-39), 1e38}}},
  };
  for (const FrameCase& c : cases) {
    const PlotFrame frame = FrameAround({{"s", c.points, {}}});
    double xMin = INFINITY, xMax = -INFINITY, yMin = INFINITY, yMax = -INFINITY;
    for (const PlotPoint& p : c.points) {
      xMin = std::min(xMin, p.x), xMax = std::max(xMax, p.x);
      yMin = std::min(yMin, p.y), yMax = std::max(yMax, p.y);
    }
    EXPECT_TRUE(IsRoundStep(frame.step)) << c.what << ": " << frame.step;
    ExpectAxis(frame.xTicks, frame.xLow, frame.xHigh, frame.step, xMin, xMax, c.what);
    ExpectAxis(frame.yTicks, frame.yLow, frame.yHigh, frame.step, yMin, yMax, c.what);
  }
}

TEST(PlotFrame, OnePointAllEqualAndNoPointsStillHaveAFrame) {
  struct Degenerate {
    std::vector<PlotShape> shapes;
    double xLow, xHigh, yLow, yHigh, step;
  };
  // In these rows the step is a fifth of the largest coordinate's size and the frame goes one step
  // to either side: 5 / 5 = 1 gives x 4 to 6 and y 2 to 4. The origin and no points at all both
  // take 0.2, and enhancement points count like the others.
  const Degenerate cases[] = {
      {{{"one", {{5, 3}}, {}}}, 4, 6, 2, 4, 1},
      {{{"equal", {{5, 3}, {5, 3}, {5, 3}}, {}}}, 4, 6, 2, 4, 1},
      {{{"origin", {{0, 0}}, {}}}, -0.2, 0.2, -0.2, 0.2, 0.2},
      {{{"empty", {}, {}}}, -0.2, 0.2, -0.2, 0.2, 0.2},
      {{{"enhancement only", {}, {{-1e30, 0}}}}, -1.2e30, -0.8e30, -2e29, 2e29, 2e29},
  };
  for (const Degenerate& c : cases) {
    const PlotFrame frame = FrameAround(c.shapes);
    const std::string& what = c.shapes[0].name;
    EXPECT_DOUBLE_EQ(frame.step, c.step) << what;
    EXPECT_DOUBLE_EQ(frame.xLow, c.xLow) << what;
    EXPECT_DOUBLE_EQ(frame.xHigh, c.xHigh) << what;
    EXPECT_DOUBLE_EQ(frame.yLow, c.yLow) << what;
    EXPECT_DOUBLE_EQ(frame.yHigh, c.yHigh) << what;
  }
}

TEST(PlotFrame, TightFrameEndsAtThePointsWithRoundTicksOfEachAxisBetween) {
  struct Tight {
    std::vector<PlotPoint> points;
    int xIntervals, yIntervals;
    double xStep, yStep;
  };
  // Where there is a span, the expected step is the span over the intervals, raised to 1, 2 or 5
  // times a power of ten: 60.25 / 5 = 12.05 becomes 20 and 100 / 4 = 25 becomes 50.
  const Tight cases[] = {
      {{{0, 0}, {120, 60.25}}, 6, 5, 20, 20},  // the y axis ends at 60.25, its last tick 60
      {{{-3.5, -7}, {-1, -2}}, 4, 4, 1, 2},
      {{{1e37, -1.7e38}, {1.2e38, 1.7e38}}, 3, 3, 5e37, 2e38},
      {{{0, 5}, {100, 5}}, 4, 4, 50, 20},  // a line across: y framed as FrameAround does
  };
  for (const Tight& c : cases) {
    const PlotFrame frame = TightFrameAround({{"s", c.points, {}}}, c.xIntervals, c.yIntervals);
    const PlotFrame around = FrameAround({{"s", c.points, {}}});
    // Holds only while each row lists the lowest x and y in its first point and the highest in its
    // last.
    const PlotPoint low = c.points.front(), high = c.points.back();
    EXPECT_DOUBLE_EQ(frame.xStep, c.xStep) << high.x;
    EXPECT_DOUBLE_EQ(frame.yStep, c.yStep) << high.y;
    EXPECT_EQ(frame.xLow, low.x);
    EXPECT_EQ(frame.xHigh, high.x);
    EXPECT_EQ(frame.yLow, low.y == high.y ? around.yLow : low.y);
    EXPECT_EQ(frame.yHigh, low.y == high.y ? around.yHigh : high.y);
    for (const auto& [ticks, from, to, step] :
         {std::tuple{frame.xTicks, frame.xLow, frame.xHigh, frame.xStep},
          std::tuple{frame.yTicks, frame.yLow, frame.yHigh, frame.yStep}}) {
      ASSERT_FALSE(ticks.empty());
      EXPECT_GE(ticks.front(), from);
      EXPECT_LE(ticks.back(), to);
      // One more tick at either end must fall outside: 60 + 20 = 80 lies past 60.25.
      EXPECT_LT(ticks.front() - step, from) << "a tick left out below";
      EXPECT_GT(ticks.back() + step, to) << "a tick left out above";
    }
  }
}

TEST(PlotFrame, TickLabelsShowWhatTheStepNeeds) {
  struct Label {
    double value, step;
    const char* text;
  };
  // Plain labels take the decimals of the step, so 2 at step 0.5 is 2.0; with an exponent a
  // closing zero is dropped, so 1e38 at step 2e37 is not 1.0e38.
  const Label cases[] = {
      {0, 1, "0"},
      {20, 5, "20"},
      {-10, 5, "-10"},
      {0.6000000000000001, 0.2, "0.6"},
      {2, 0.5, "2.0"},
      {-0.0025, 0.0005, "-0.0025"},
      {1.2e30, 2e29, "1.2e30"},
      {1e38, 2e37, "1e38"},
      {-4e-39, 2e-39, "-4e-39"},
      {1e15, 2e14, "1e15"},
      {1.00000000001e38, 1e26, "1.00000000001e38"},
  };
  for (const Label& c : cases) EXPECT_EQ(TickLabel(c.value, c.step), c.text) << c.value;
}

}  // namespace
