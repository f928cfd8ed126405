// The range rings and the power-height-gain plot.  The arithmetic of the
// rings, the readout and the bearing line is in kivu/decode/range_rings.
#include "kivu/ui/range_plots.h"

#include "kivu/decode/range_rings.h"
#include "kivu/model/plot_state.h"
#include "kivu/model/station.h"
#include "kivu/station/geometry.h"
#include "kivu/ui/map_drawing.h"
#include "kivu/ui/map_pixels.h"
#include "kivu/ui/plotting.h"

namespace kivu {
namespace {

constexpr int kRings = 4;
constexpr int kInnerRingColour = 8;
constexpr int kOuterRingColour = 7;
constexpr int kReadoutBoxColour = 9;
constexpr int kReadoutColour = 15;
constexpr int kReadoutRow = 4;
constexpr int kReadoutCol = 3;
constexpr int kReadoutBoxRight = 83;
constexpr int kCursorLineColour = 7;
// Eight of the sixteen bits are set in one run, which gives even dashes.
constexpr std::uint16_t kCursorLinePattern = 0x00FF;
constexpr int kBearingLineColour = 14;
constexpr int kScreenCentreX = 320;

}  // namespace

// The rings, the dashed line and the bearing line start from the middle of the screen, which
// stands for st.view.lat and st.view.lon. The far ends of the lines go through the map projection,
// so the view must not change between the map drawing and this call.
void DrawRangeRings(Station& st) {
  platform::Screen& s = *st.platform.screen;
  const int cy = st.screen.HalfHeight;
  const float range = st.view.range;
  for (int k = 1; k <= kRings; ++k)
    s.circle(kScreenCentreX, cy, RingRadiusPx(k, st.projection.Scale, range),
             k < kRings ? kInnerRingColour : kOuterRingColour);
  const CursorRange to_cursor = RangeToCursor(st.view.lat, st.view.lon, st.CursorLat, st.CursorLon);
  s.color(kReadoutColour);
  s.locate(kReadoutRow, kReadoutCol);
  s.print(RangeReadout(to_cursor, st.settings.MetricUnits));
  // Text rows count from 1, so row 4 lies between 3 and 4 row heights: 48 to 64 with rows of 16
  // pixels.
  const int row_px = ToPixel(st.screen.RowPixels);
  s.line(0, 3 * row_px, kReadoutBoxRight, 4 * row_px, kReadoutBoxColour, platform::LineMode::kBox);
  s.line(kScreenCentreX, cy, ToPixel(ProjectX(st, st.CursorLon)), ToPixel(ProjectY(st, st.CursorLat)),
         kCursorLineColour, platform::LineMode::kLine, kCursorLinePattern);
  // No bearing line is drawn when the calculation yields no end point.
  if (const std::optional<BearingEnd> end =
          BearingLineEnd(st.view.lat, st.view.lon, to_cursor.bearing_deg, range, st.projection.CosLat))
    s.line(kScreenCentreX, cy, ToPixel(ProjectX(st, static_cast<float>(end->lon))),
           ToPixel(ProjectY(st, static_cast<float>(end->lat))), kBearingLineColour);
}

// The plot modes are set first because the map and station drawing that follow work from this
// state. If BreakKey holds a key after the map drawing, the stations are left out.
void DrawPhgPlot(Station& st) {
  st.plot.DfPlot = ' ';
  st.plot.PlotMode = kPlotPhg;
  st.maps.PlotOnly = 1;
  DrawMap(st);
  if (st.keys.BreakKey.empty()) RedrawStations(st);
}

// Just the state changes here; circles already drawn stay until the map is drawn again.
void EndPlotModes(Station& st) {
  st.plot.PlotMode = kPlotOff;
  st.plot.DfPlot = ' ';
}

}  // namespace kivu
