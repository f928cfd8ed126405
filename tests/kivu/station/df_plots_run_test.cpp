// The coverage and DF plots with other stations on the air: a monitor log of
// three omni-directional signal reports ("DFS") and two stations sending
// their power-height-gain ("PHG") around the demo station.  DF PLOTS "Omni",
// "Heard" and "Notheard" fill the signal circles in the colour of their
// strength, also after a zoom; "Fadeplot" draws the bisector of two fade
// points; PLOTS "PwrHtGn" draws each station's circle from its own PHG.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "kivu/model/plot_state.h"
#include "kivu/model/station.h"
#include "kivu/ui/draw_unit_steps.h"
#include "tests/kivu/demo_run.h"

namespace kivu {
namespace {

constexpr const char* kTraffic = "tests/kivu/station/fixtures/df_plots_traffic.log";
// The log's stations are all heard by 25 s.
constexpr const char* kHeard = "{wait 2}{Space}{wait 25}";
constexpr int kMessageRowsFrom_px = 308;  // the status rows below the map

struct Point {
  int x = 0, y = 0;
};

struct Runner : testing::DemoRun {
  void TestBody() override {}
  bool RunKeys(const std::string& keys) {
    UseCom1Replay(std::filesystem::path(KIVU_SOURCE_DIR) / kTraffic);
    return Run(keys);
  }
  // Where a heard station stands on the screen now.
  Point At(const std::string& call) {
    for (int slot = 0; slot <= st().tables.PosCount; ++slot) {
      const Line80& rec = st().tables.PosList[static_cast<std::size_t>(slot)];
      if (rec.cols(1, 9) != (call + std::string(9, ' ')).substr(0, 9)) continue;
      float x = 0, y = 0;
      plotting::Project(st(), plotting::RecordPosition(rec), &x, &y);
      return {static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))};
    }
    ADD_FAILURE() << call << " was not heard";
    return {};
  }
  int Colour(Point p) { return screen().point(p.x, p.y); }
  using DemoRun::screen;
  using DemoRun::st;
};

// A signal report: its circle's radius with the plot at range 64 (the
// strength's distance in miles times Scale 156.25 / 51) and its colour.
struct SignalReport {
  const char* call;
  char strength;
  double radius_px;
  int colour;
};
// DFS s360: 80 ft, 6 dB; power 10 / s^2 W (10 W for strength 0), and the
// range SQR(2 * feet * SQR(watts * gain / 20)) miles.
double SignalRadiusPx(int strength) {
  const double watts = strength > 0 ? 10.0 / (strength * strength) : 10;
  return std::sqrt(2 * 80 * std::sqrt(watts * std::pow(10, 0.6) / 20)) * 156.25 / 51;
}
const SignalReport kReports[] = {
    {"K0DFA", '1', SignalRadiusPx(1), 1},
    {"K0DFB", '9', SignalRadiusPx(9), 12},
    {"K0DFC", '0', SignalRadiusPx(0), 8},
};

// Inside the circle, left of and below the station (its name is on the
// right, its symbol on the centre): filled in the strength's colour?
bool Filled(Runner& run, const SignalReport& report) {
  const Point c = run.At(report.call);
  const int in_x = static_cast<int>(report.radius_px * 0.7);
  const int in_y = static_cast<int>(report.radius_px * platform::Screen::kDefaultAspect * 0.6);
  return run.Colour({c.x - in_x, c.y}) == report.colour && run.Colour({c.x, c.y + in_y}) == report.colour;
}

struct DfPlotCase {
  const char* key;
  std::vector<char> filled;  // the strengths shown
};

class DfPlotTest : public ::testing::TestWithParam<DfPlotCase> {};

TEST_P(DfPlotTest, SignalReportsAreFilledInTheColourOfTheirStrength) {
  Runner run;
  ASSERT_TRUE(run.RunKeys(std::string(kHeard) + "MPD" + GetParam().key + "{wait 1}"));
  for (const SignalReport& report : kReports) {
    const bool wanted = std::find(GetParam().filled.begin(), GetParam().filled.end(), report.strength) !=
                        GetParam().filled.end();
    EXPECT_EQ(Filled(run, report), wanted) << report.call << " strength " << report.strength;
  }
  EXPECT_EQ(run.st().plot.DfPlot, GetParam().key[0]);
  EXPECT_EQ(run.st().plot.PlotMode, kPlotDfDone);
}

INSTANTIATE_TEST_SUITE_P(Plots, DfPlotTest,
                         ::testing::Values(DfPlotCase{"O", {'1', '9', '0'}}, DfPlotCase{"H", {'1', '9'}},
                                           DfPlotCase{"N", {'0'}}),
                         [](const ::testing::TestParamInfo<DfPlotCase>& info) { return std::string(info.param.key); });

// The map drawn again at another range keeps the DF plot on it; SPACE ends it.
TEST(DfPlot, StaysOnTheMapAfterAZoomUntilSpace) {
  Runner zoomed, ended;
  ASSERT_TRUE(zoomed.RunKeys(std::string(kHeard) + "MPDO{wait 1}{PgUp}{wait 2}"));
  ASSERT_TRUE(ended.RunKeys(std::string(kHeard) + "MPDO{wait 1}{PgUp}{wait 2}{Space}{wait 2}"));
  EXPECT_EQ(zoomed.st().view.range, 128);
  // At range 128 the circles are half as big.
  SignalReport weak = kReports[0];
  weak.radius_px /= 2;
  EXPECT_TRUE(Filled(zoomed, weak)) << "the strength-1 report is not filled after the zoom";
  EXPECT_FALSE(Filled(ended, weak));
  EXPECT_EQ(ended.st().plot.DfPlot, ' ');
}

// Two fade points of one configuration east and west of each other: the
// line between them, a ring at the midpoint and the dashed perpendicular
// bisector through it, straight up and down.
TEST(FadePlot, DrawsTheBisectorOfAFadePointPair) {
  Runner plain, plotted;
  std::string moves;
  for (int k = 0; k < 12; ++k) moves += "{Right}";
  const std::string keys = std::string(kHeard) + "{F5}N{wait 1}" + moves + "{F5}N{wait 1}";
  ASSERT_TRUE(plain.RunKeys(keys));
  ASSERT_TRUE(plotted.RunKeys(keys + "MPDF{wait 1}"));
  const Point a = plotted.At("(ALL)A1"), b = plotted.At("(ALL)A2");
  ASSERT_GT(b.x - a.x, 20) << "the second fade point is not east of the first";
  ASSERT_EQ(a.y, b.y);
  const Point mid{(a.x + b.x) / 2, a.y};
  // The bisector: dashed 0FF0 in colour 15, half of each 16 pixels drawn.
  int on_bisector = 0, before = 0, rows = 0;
  for (int y = mid.y - 150; y <= mid.y + 150; ++y) {
    if (y < 30 || y >= kMessageRowsFrom_px || std::abs(y - mid.y) <= 6) continue;
    ++rows;
    bool lit = false, lit_before = false;
    for (int x = mid.x - 1; x <= mid.x + 1; ++x) {
      lit = lit || plotted.Colour({x, y}) == 15;
      lit_before = lit_before || plain.Colour({x, y}) == 15;
    }
    on_bisector += lit;
    before += lit_before;
  }
  EXPECT_GE(on_bisector, rows * 4 / 10) << "of " << rows << " rows";
  EXPECT_LE(before, rows / 10);
  // The pair's line in colour 1, and the midpoint ring of radius 4.
  EXPECT_EQ(plotted.Colour({(3 * a.x + b.x) / 4, a.y}), 1);
  bool ring = false;
  for (int y = mid.y - 5; y <= mid.y - 2; ++y) ring = ring || plotted.Colour({mid.x, y}) == 15;
  EXPECT_TRUE(ring);
}

// PLOTS "PwrHtGn": each station's coverage circle from its own PHG text.
struct PhgCircle {
  const char* call;
  double radius_px;
};
// PHGphgd: p^2 W, 10 * 2^h ft, g dB; SQR(2 * feet * SQR(watts * gain / 20))
// miles, 156.25 / 51 pixels a mile at range 64.
double PhgRadiusPx(int p, int h, int g) {
  return std::sqrt(2 * 10 * std::pow(2, h) * std::sqrt(p * p * std::pow(10, g / 10.0) / 20)) * 156.25 / 51;
}

// Left of, right of and below the station, within two pixels of the radius
// (the screen's pixels are taller than wide): the run's picture differs from
// the plain one?
bool CircleDrawn(Runner& run, Runner& plain, const PhgCircle& circle) {
  const Point c = run.At(circle.call);
  const Point directions[] = {{-1, 0}, {1, 0}, {0, 1}};
  for (const Point d : directions) {
    const double radius = d.y == 0 ? circle.radius_px : circle.radius_px * platform::Screen::kDefaultAspect;
    bool drawn = false;
    for (int r = static_cast<int>(radius) - 2; r <= static_cast<int>(radius) + 2; ++r) {
      const Point p{c.x + d.x * r, c.y + d.y * r};
      drawn = drawn || run.Colour(p) != plain.Colour(p);
    }
    if (!drawn) return false;
  }
  return true;
}

TEST(PowerHeightGainPlot, DrawsEveryStationsCircleFromItsOwnPhgUntilSpace) {
  Runner plain, plotted, ended;
  ASSERT_TRUE(plain.RunKeys(std::string(kHeard) + "{wait 2}"));
  ASSERT_TRUE(plotted.RunKeys(std::string(kHeard) + "MPP{wait 2}"));
  ASSERT_TRUE(ended.RunKeys(std::string(kHeard) + "MPP{wait 2}{Space}{wait 2}"));
  for (const PhgCircle& circle : {PhgCircle{"W0PHG", PhgRadiusPx(5, 3, 6)}, PhgCircle{"W0PHH", PhgRadiusPx(2, 1, 3)}}) {
    EXPECT_TRUE(CircleDrawn(plotted, plain, circle)) << circle.call << ": no circle of radius " << circle.radius_px;
    EXPECT_FALSE(CircleDrawn(ended, plain, circle)) << circle.call << ": the circle stays after SPACE";
  }
  EXPECT_EQ(plotted.st().plot.PlotMode, kPlotPhg);
}

}  // namespace
}  // namespace kivu
