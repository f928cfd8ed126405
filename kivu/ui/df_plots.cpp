/*
 * Answers the DF PLOTS menu with pictures built from PosList. "F" draws at once on the map as it
 * stands, while "O", "H" and "N" store their letter in st.plot.DfPlot and have the map drawn
 * again, followed by the stations unless a key broke in. DrawSignalReports reads that letter as
 * its filter and sets st.plot.PlotMode around its pass, so that the drawing of units can tell the
 * signal reports from the ordinary plot.
 */
#include "kivu/ui/df_plots.h"

#include <array>
#include <cmath>
#include <string>

#include "kivu/model/plot_state.h"
#include "kivu/model/station.h"
#include "kivu/ui/draw_unit_steps.h"
#include "kivu/ui/map_drawing.h"
#include "kivu/ui/map_pixels.h"
#include "kivu/ui/plotting.h"
#include "kivu/ui/prompts.h"

namespace kivu {
namespace {

constexpr int kPairLineColour = 1;
constexpr int kMidpointColour = 15;
constexpr double kMidpointRadius = 4;
constexpr int kBisectorColour = 15;
constexpr std::uint16_t kBisectorPattern = 0x0FF0;
constexpr double kBisectorHalf_px = 200;
constexpr double kQuarterTurn = 1.5707;
constexpr double kTinyDx = 0.001;
// Strengths 1 to 9, then 0 (not heard) last.
constexpr std::array<char, 10> kStrengthOrder = {'1', '2', '3', '4', '5', '6', '7', '8', '9', '0'};

bool IsFadePoint(const Line80& rec) { return rec.col(1) == '(' && rec.col(5) == ')'; }

// "H" leaves out strength 0 and "N" keeps nothing else; any other letter, "O" included, lets all
// strengths through.
bool Wanted(char plot, char strength) {
  if (plot == 'H') return strength != '0';
  if (plot == 'N') return strength == '0';
  return true;
}

}  // namespace

void DrawSignalReports(Station& st) {
  const char plot = st.plot.DfPlot;
  const int last = std::min(st.tables.PosCount, kPListSize);
  // One pass over the list for each strength fixes the drawing order: a stronger report is drawn
  // after a weaker one, and the not-heard reports come after both.
  for (char strength : kStrengthOrder) {
    if (!Wanted(plot, strength)) continue;
    for (int slot = 0; slot <= last; ++slot) {
      const Line80& rec = st.tables.PosList[static_cast<std::size_t>(slot)];
      if (rec.cols(38, 40) != "DFS" || rec.col(41) != strength) continue;
      st.plot.PlotMode = kPlotDfHeard;
      DrwUnit(st, 0, slot, JustFilter{}, strength - '0', kDrawNormal);
    }
  }
  // Set even when no report matched, since the ordinary plot that follows depends on it.
  st.plot.PlotMode = kPlotDfDone;
}

namespace {

// The stations plotted again over the map, the signal reports first.
void ShowDfPlot(Station& st, char plot) {
  st.plot.DfPlot = plot;
  st.maps.PlotOnly = 1;
  DrawMap(st);
  if (st.keys.BreakKey.empty()) RedrawStations(st);
}

}  // namespace

void DrawFadePlot(Station& st) {
  platform::Screen& s = *st.platform.screen;
  const int last = std::min(st.tables.PosCount, kPListSize);
  const double cos_lat = plotting::SafeCosLat(st);
  for (int p = 1; p <= last; ++p) {
    const Line80& a = st.tables.PosList[static_cast<std::size_t>(p)];
    if (!IsFadePoint(a)) continue;
    float ax = 0, ay = 0;
    plotting::Project(st, plotting::RecordPosition(a), &ax, &ay);
    // Starting after p draws each pair once and never pairs a point with itself; three matching
    // points give three pairs.
    for (int q = p + 1; q <= last; ++q) {
      const Line80& b = st.tables.PosList[static_cast<std::size_t>(q)];
      if (!IsFadePoint(b) || b.cols(1, 6) != a.cols(1, 6)) continue;
      float bx = 0, by = 0;
      plotting::Project(st, plotting::RecordPosition(b), &bx, &by);
      s.line(ToPixel(ax), ToPixel(ay), ToPixel(bx), ToPixel(by), kPairLineColour);
      const double mx = (ax + bx) / 2.0, my = (ay + by) / 2.0;
      s.circle(mx, my, kMidpointRadius, kMidpointColour);
      double dx = bx - ax;
      // Avoids a division by zero when one point is straight above the other, and 0/0 when both
      // fall on the same spot.
      if (dx == 0) dx = kTinyDx;
      // The slope is taken with dx scaled by cos_lat, turned by a quarter, and the x offset is
      // scaled back below. For points (100, 100) and (200, 100) the angle is -1.5707, so the
      // bisector is a nearly vertical line through (150, 100), 200 pixels each way.
      const double angle = std::atan((by - ay) / (dx * cos_lat)) - kQuarterTurn;
      const double ox = kBisectorHalf_px * std::cos(angle) / cos_lat;
      const double oy = kBisectorHalf_px * std::sin(angle);
      s.line(ToPixel(static_cast<float>(mx - ox)), ToPixel(static_cast<float>(my - oy)),
             ToPixel(static_cast<float>(mx + ox)), ToPixel(static_cast<float>(my + oy)), kBisectorColour,
             platform::LineMode::kLine, kBisectorPattern);
    }
  }
}

void DfPlotsMenu(Station& st) {
  const std::string key = AskKey(st, kDfPlotsPrompt);
  if (key == "F") DrawFadePlot(st);
  else if (key == "O" || key == "H" || key == "N") ShowDfPlot(st, key[0]);
}

}  // namespace kivu
