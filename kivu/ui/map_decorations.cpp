// Over a drawn map: the centre marks of the maps near the view's range, the
// borders of all maps in BorderMode, and the labels of the current map.
#include <algorithm>
#include <cmath>

#include "kivu/station/display_routines.h"
#include "kivu/ui/plotting.h"
#include "kivu/ui/status_rows.h"
#include "kivu/station/geometry.h"
#include "kivu/ui/map_pixels.h"
#include "kivu/ui/map_drawing.h"
#include "shared/text/basic.h"
#include "shared/text/number_text.h"

namespace kivu {
namespace {

// Keeps the later conversion to int within range. The limit is so far outside the screen that a
// clamped point still fails the row and column test.
constexpr float kNearScreen_px = 1e6f;

// The cross "l3r6l3u3d6" at (x, y).
void CentreMark(platform::Screen& s, int x, int y, int colour) {
  s.line(x - 3, y, x + 3, y, colour);
  s.line(x, y - 3, x, y + 3, colour);
}

// A text right-aligned so that it ends at pixel (x, y), when it fits on the screen.
void TextEndingAt(Station& st, float x_px, float y_px, const std::string& text) {
  platform::Screen& s = *st.platform.screen;
  const int h = s.row_px();
  // A map list's range can put the point anywhere: held near the screen first.
  const float x = std::clamp(x_px, -kNearScreen_px, kNearScreen_px);
  const float y = std::clamp(y_px, -kNearScreen_px, kNearScreen_px);
  const int row = textutil::FloorInt(y / static_cast<float>(h)) + 1;
  // The text ends in the last column that lies wholly left of x. For x = 400 and 6 characters it
  // starts at column 45 and ends with column 50, whose last pixel is 399.
  const int col = textutil::FloorInt(x / 8) - static_cast<int>(text.size()) + 1;
  // The text is shown whole or not at all, so a name never wraps or is cut at the screen edge.
  if (row < 1 || row > st.screen.Lines || col < 1 || col + static_cast<int>(text.size()) - 1 > 80) return;
  s.locate(row, col);
  s.print(text);
}

// Each doubling of the range moves one colour on: range 1 gives 9, 8 gives 12, 64 gives 15, and
// 128 starts again at 9. Ranges below 1 also give 9, and very large ones stop at 15. The clamp
// keeps the logarithm finite for 0, and the small addend keeps an exact power of two from rounding
// down a step.
int BorderColour(float range) {
  int c = textutil::FloorInt(std::log2(std::clamp(range, 1e-6f, 1e30f)) + 0.00001f) + 9;
  c = std::max(c, 9);
  if (c > 15) c -= 7;
  return std::min(c, 15);
}

// One map's box in BorderMode; the first pass only blanks.
void BorderBox(Station& st, const MapListEntry& e, bool first_pass) {
  platform::Screen& s = *st.platform.screen;
  const float x = ProjectX(st, e.MapLon);
  const float y = ProjectY(st, e.MapLat);
  // Half the box height: ListRange / 60 is taken as degrees and scaled to pixels. Half the width
  // is 1.8 times that.
  const float d = e.ListRange * st.projection.Scale * st.screen.YScale / 60;
  const float w = 1.8f * d;
  const int x1 = ToPixel(x - w), y1 = ToPixel(y - d), x2 = ToPixel(x + w), y2 = ToPixel(y + d);
  if (first_pass) {
    // Only the boxes of much larger maps are blanked. With ZoomRange 16 that means a ListRange
    // above 32.
    if (e.ListRange >= 4096 || e.ListRange > 2 * st.ZoomRange) s.line(x1, y1, x2, y2, 0, platform::LineMode::kFilledBox);
    return;
  }
  s.line(x1, y1, x2, y2, BorderColour(e.ListRange), platform::LineMode::kBox);
  // Names go only on boxes whose range exceeds a quarter of the view's; smaller boxes stay
  // unnamed.
  if (e.ListRange > st.view.range / 4) TextEndingAt(st, x + w, y + d, textutil::Trim(e.MapName));
}

// Border mode needs two full passes over the list. If each box were blanked and outlined in turn,
// a later fill would wipe out outlines and names already drawn.
void DrawMarksAndBorders(Station& st, bool first_pass) {
  const MapState& m = st.maps;
  const float range = st.view.range;
  const bool borders = st.BorderMode && st.ZoomRange >= 0.5f && st.ZoomRange <= range;
  for (int i = 1; i <= m.MapCount; ++i) {
    const MapListEntry& e = m.list[static_cast<std::size_t>(i)];
    // For a view range of 64, maps above 32 and below 128 get a cross: colour 14 from 64 up, 15
    // below. This happens in the second pass only, with or without BorderMode.
    if (!first_pass && e.ListRange > range / 2 && e.ListRange < 2 * range)
      CentreMark(*st.platform.screen, ToPixel(ProjectX(st, e.MapLon)), ToPixel(ProjectY(st, e.MapLat)),
                 e.ListRange >= range ? 14 : 15);
    if (borders && e.ListRange > st.ZoomRange) BorderBox(st, e, first_pass);
  }
}

void ShowBorderModeNotes(Station& st) {
  // "MAPLIST." is 8 characters long, so the extension of such a name starts at the ninth.
  const std::string ext = textutil::Mid(st.settings.MapListName, 9, 3);
  ShowAboveBottom(st,
                  " Showing BORDERS of all MAPS in  MAPLIST." + ext + "  file with ranges of about" +
                      textutil::StrText(static_cast<float>(textutil::Int(st.ZoomRange))) + "mi.",
                  14);
  ShowBottom(st, " Use SPACE BAR to cancel.  Use F3 to see smaller maps and F4 to see larger maps.", 14);
}

bool LabelShown(const Station& st, const MapSlot& slot, int k, ScreenPoint* at) {
  const auto i = static_cast<std::size_t>(k);
  const float range = st.view.range;
  // For a positive view range this comes down to the label's range being at least ZoomRange. With
  // range 64 and ZoomRange 16, a label range of 32 gives 128 and is shown; 8 gives 32 and is
  // hidden. The first test also prevents a division by zero.
  if (!(st.ZoomRange > 0) || !(slot.SlotLabelRange[i] * range / st.ZoomRange >= range)) return false;
  at->x_px = ProjectX(st, slot.SlotLabelLon[i]);
  at->y_px = ProjectY(st, slot.SlotLabelLat[i]);
  if (!st.Perspective) return true;
  *at = ApplyPerspective(st, *at);
  // In the tilted view, labels above this line are left out. The limit is compared with the
  // transformed point, so it has to follow ApplyPerspective.
  return at->y_px >= 238 * st.screen.YScale;
}

void DrawLabels(Station& st) {
  const MapState& m = st.maps;
  // CurrentSlot may be outside the table, in which case there are no labels to draw.
  if (m.CurrentSlot < 0 || m.CurrentSlot >= kMapSlots) return;
  const MapSlot& slot = m.slots[static_cast<std::size_t>(m.CurrentSlot)];
  st.platform.screen->color(7, 0);
  for (int k = 1; k <= slot.SlotLabelCount; ++k) {
    ScreenPoint at;
    if (LabelShown(st, slot, k, &at)) dolabels(st, at.x_px, at.y_px, textutil::Rtrim(slot.SlotLabelText[static_cast<std::size_t>(k)]), 0);
  }
  st.errors.TraceText = "PlotLabels>";
}

}  // namespace

// The blanking pass must precede the marks and outlines. The bottom rows then hold either the
// border notes or, outside BorderMode, the menu reminder.
void DrawBordersAndLabels(Station& st) {
  if (st.BorderMode) DrawMarksAndBorders(st, true);
  DrawMarksAndBorders(st, false);
  if (st.BorderMode) {
    ShowBorderModeNotes(st);
  } else {
    if (st.maps.filters.ShowLabels) DrawLabels(st);
    ShowMenuReminder(st);
  }
}

}  // namespace kivu
