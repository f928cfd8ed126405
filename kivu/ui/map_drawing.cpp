#include "kivu/ui/map_drawing.h"

#include <algorithm>
#include <cmath>

#include "kivu/ui/plotting.h"
#include "kivu/model/time_stamps.h"
#include "kivu/station/geometry.h"
#include "kivu/ui/map_pixels.h"
#include "kivu/ui/map_legends.h"
#include "kivu/ui/map_pen.h"

namespace kivu {
namespace {

constexpr std::uint16_t kRailPattern = 0x00FF;
constexpr float kLeastDrawnDots = 400;  // Range below 400 / dots per degree: the map is too coarse

// Where map dot (0, 0) lands and how many pixels one dot takes.
struct DotGrid {
  float x0_px = 0;
  float y0_px = 0;
  float x_px_per_dot = 0;
  float y_px_per_dot = 0;
};

DotGrid GridOf(const Station& st, const MapSlot& slot) {
  const float per_dot = st.projection.Scale / slot.SlotDotsPerDegree;
  return {ProjectX(st, slot.SlotOriginLon), ProjectY(st, slot.SlotOriginLat), per_dot * st.projection.XFactor,
          per_dot};
}

ScreenPoint DotPoint(const Station& st, const DotGrid& g, int x, int y) {
  const ScreenPoint p{g.x0_px + x * g.x_px_per_dot, g.y0_px + y * g.y_px_per_dot};
  return st.Perspective ? ApplyPerspective(st, p) : p;
}

// A key waiting stops the drawing; it stays in BreakKey as the next command.
bool KeyStopsDrawing(Station& st) {
  if (st.keys.BreakKey.empty()) st.keys.BreakKey = st.platform.keyboard->inkey();
  return !st.keys.BreakKey.empty();
}

void DrawLines(Station& st, const MapSlot& slot) {
  const DotGrid grid = GridOf(st, slot);
  MapPen pen(*st.platform.screen);
  // The keyboard is asked after the first record, then every few hundred and
  // after the last: a key waiting stops the drawing before a line is drawn,
  // one pressed during it within a fraction of a millisecond.
  constexpr int kRecordsPerKeyTest = 256;
  const int count = slot.SlotRecordCount;
  int colour = -1;
  bool dashed = false;
  bool first = true;
  for (int i = 1, next_test = 1; i <= count; ++i) {
    const int x = slot.SlotX[static_cast<std::size_t>(i)];
    const int y = slot.SlotY[static_cast<std::size_t>(i)];
    if (x == 0) {
      colour = FeatureColour(st.maps.filters, st.BorderMode, y, &dashed);
      first = true;
    } else if (colour >= 0) {
      const ScreenPoint p = DotPoint(st, grid, x, y);
      const int px = ToPixel(p.x_px), py = ToPixel(p.y_px);
      if (first)
        pen.start(px, py, colour);
      else
        pen.line_to(px, py, colour, dashed ? kRailPattern : 0xFFFF);
      first = false;
    }
    if (i == next_test || i == count) {
      next_test += kRecordsPerKeyTest;
      if (KeyStopsDrawing(st)) return;
    }
  }
}

bool LinesWanted(const Station& st, const MapSlot& slot) {
  return st.maps.filters.ShowAll && st.maps.PlotOnly != 1 && slot.SlotDotsPerDegree > 0 &&
         !(st.view.range < kLeastDrawnDots / slot.SlotDotsPerDegree);
}

void StartDrawing(Station& st) {
  platform::Screen& s = *st.platform.screen;
  if (st.screen.HasPage1) {
    s.set_pages(1, 1);
    st.screen.ShownPage = 1;
  }
  s.color(7, 0);
  s.cls();
  st.pointer.CursorShown = false;
}

}  // namespace

int FeatureColour(const FeatureFilters& f, bool border_mode, int c, bool* dashed) {
  *dashed = false;
  if (c < 0 || c > 15) return -1;  // not a colour: nothing to draw
  if ((c == 4 || c == 7 || c == 12) && !f.ShowRoads) return -1;
  if (c == 3 && !f.ShowWater) return -1;
  if (c == 6 && !f.ShowBorders) return -1;
  if (c > 8 && (f.DimBright || border_mode)) c -= 8;
  if (c == 8) {
    *dashed = true;
    if (f.RailGrey) c = 7;
  }
  return c;
}

void DrawMap(Station& st) {
  MapState& m = st.maps;
  const bool plot_only = m.PlotOnly != 0;
  if (!plot_only) StartDrawing(st);
  ComputeProjection(st);
  MapSlot* slot = m.CurrentSlot >= 0 && m.CurrentSlot < kMapSlots ? &m.slots[static_cast<std::size_t>(m.CurrentSlot)]
                                                                   : nullptr;
  ShowDrawingNote(st, slot != nullptr ? slot->SlotMapName : std::string{});
  StampTime(st.stamps, st.platform.clock, st.settings.UtcOffset, st.settings.ClockIsUtc);
  if (slot != nullptr && LinesWanted(st, *slot)) DrawLines(st, *slot);
  if (slot != nullptr) slot->SlotUse += 1;
  m.PlotOnly = 0;
  DrawMapLegends(st);
  if (!m.MapAuto) st.platform.screen->line(0, 0, 639, st.platform.screen->height_px() - 1, 15, platform::LineMode::kBox);
  DrawBordersAndLabels(st);
  // Page 1 now holds the map that Space brings back, unless the drawing was
  // cut short or added plots only; the borders of all maps are no map view.
  if (!plot_only && st.keys.BreakKey.empty()) st.screen.MapImageStale = st.BorderMode;
}

void RedrawMapDecorations(Station& st) {
  st.maps.Zooming = true;
  DrawMap(st);
  if (st.keys.BreakKey.empty()) RedrawStations(st);
  st.maps.Zooming = false;
}

void ShowAllBorders(Station& st) {
  st.BorderMode = true;
  RedrawMapDecorations(st);
}

}  // namespace kivu
