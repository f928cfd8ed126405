/*
 * Writes the texts around a drawn map: the range at top left and bottom, the track-memory use, the
 * features switched off and, in the tilted view, an altitude scale. DrawMap calls ShowDrawingNote
 * before the map lines and DrawMapLegends after them, so the legends lie on top. Everything shown
 * is read from Station, and BoxedText turns text rows and columns into pixels for the outlines.
 */
#include "kivu/ui/map_legends.h"

#include <algorithm>
#include <cmath>

#include "kivu/station/display_routines.h"
#include "shared/text/basic.h"
#include "shared/text/number_text.h"

namespace kivu {
namespace {

constexpr float kKmPerMile = 1.609f;

// Pads on the left only; a text already at or over the width comes back uncut.
std::string RightAligned(const std::string& text, int width) {
  const int pad = width - static_cast<int>(text.size());
  return pad > 0 ? textutil::Space(pad) + text : text;
}

// At the top left: "Nmile" (or "KiloM") and the range in 4 characters.
void DrawTopLeftRange(Station& st) {
  const float range = st.view.range;
  float shown = range;
  std::string unit = "Nmile";
  if (st.settings.MetricUnits) {
    unit = "KiloM";
    // Small ranges are simply doubled. For the others the factor is just over 1.875, so that 64
    // gives 120.003 and Int leaves a round 120.
    shown = range <= 4 ? range * 2 : static_cast<float>(textutil::Int(range * 1.875048f));
  }
  // Cutting to 4 characters and then padding to 4 keeps the box the same size at any range.
  BoxedText(st, 1, 2, unit + RightAligned(textutil::Left(textutil::NumberText(shown), 4), 4), 12);
}

void DrawRangeLegend(Station& st) {
  const int row = st.screen.Lines - 1;
  if (st.settings.MetricUnits) {
    BoxedText(st, row, 40,
              " <---" + textutil::Left(textutil::StrText(st.view.range * kKmPerMile), 5) + " Kilometers ---> ", 14);
  } else {
    BoxedText(st, row, 40, " <---" + textutil::Left(textutil::StrText(st.view.range), 5) + " Statute Mi ---> ", 14);
  }
  const int track_pct = st.tables.TrackCount / 2;
  BoxedText(st, row, 65, " Track Mem" + textutil::StrText(static_cast<float>(track_pct)) + "% ", 11);
}

// The tilted view's altitude scale at the right edge.
void DrawAltitudeScale(Station& st) {
  platform::Screen& s = *st.platform.screen;
  s.line(584, 14, 640, 340, 8, platform::LineMode::kFilledBox);
  s.color(15, 8);
  const char* texts[] = {"ALT(ft)", "F4-UP", "F3-DN"};
  for (int i = 0; i < 3; ++i) {
    s.locate(2 + i, 74);
    s.print(texts[i]);
  }
  // The ticks rise from y = 340 in steps of 60 pixels, to 280, 220, 160 and 100. With ZoomRange 4
  // they read 4000 to 16000.
  for (int tick = 1; tick <= 4; ++tick) {
    const int y = 340 - tick * 60;
    s.line(584, y, 592, y, 15);
    s.locate(y / st.platform.screen->row_px() + 1, 75);
    s.print(textutil::NumberText(st.ZoomRange * static_cast<float>(tick * 1000)));
  }
  // Puts back grey on black, so that later text does not take the panel's colours.
  s.color(7, 0);
}

}  // namespace

void BoxedText(Station& st, int row, int col, const std::string& text, int colour) {
  platform::Screen& s = *st.platform.screen;
  s.locate(row, col);
  s.print(text);
  const int h = s.row_px();
  const int x1 = (col - 1) * 8;
  // A text ending in column 80 would put the edge at pixel 640, one past the screen, hence the
  // limit of 639.
  const int x2 = std::min(639, (col - 1 + static_cast<int>(text.size())) * 8);
  s.line(x1, (row - 1) * h, x2, row * h - 1, colour, platform::LineMode::kBox);
}

void ShowDrawingNote(Station& st, const std::string& map_name) {
  platform::Screen& s = *st.platform.screen;
  s.locate(1, 54);
  // From column 54, 27 characters end exactly at column 80. The lead-in takes 11 of them, which
  // leaves 16 for the map name.
  s.print(textutil::Left("  Drawing  " + map_name, 27));
}

std::string FeaturesOffText(const Station& st) {
  const FeatureFilters& f = st.maps.filters;
  const std::pair<bool, char> flags[] = {{f.ShowAll, 'A'},      {f.ShowBorders, 'B'}, {st.ShowCalls, 'C'},
                                         {f.ShowHeadings, 'H'}, {f.ShowLabels, 'L'},  {f.ShowRoads, 'R'},
                                         {f.ShowWater, 'W'}};
  std::string off;
  // Letters are added in table order, so roads and water off gives "Features OFF = RW". With
  // everything on the result is empty, and DrawMapLegends then shows no note.
  for (const auto& [on, letter] : flags) {
    if (!on) off += letter;
  }
  return off.empty() ? std::string{} : "Features OFF = " + off;
}

void DrawMapLegends(Station& st) {
  DrawRangeLegend(st);
  const std::string off = FeaturesOffText(st);
  if (!off.empty()) ShowTopNote(st, off, 12);
  DrawTopLeftRange(st);
  if (st.Perspective) DrawAltitudeScale(st);
}

void ShowFirstRunMapNotes(Station& st) {
  // The notes appear only while the own position is unset.
  if (!st.OwnPositionUnset) return;
  const char* notes[] = {"Move cursor to your QTH with", "(shft)arrows, NumLok off and", "(ctrl)PgDn. Then press I M P"};
  for (int i = 0; i < 3; ++i) BoxedText(st, 3 + i, 52, notes[i], 10);
  BoxedText(st, 6, 52, "Use F1 for HELP", 15);
  if (st.maps.DefaultPlacement) {
    BoxedText(st, 7, 52, "Using " + st.settings.MapListName, 14);
    BoxedText(st, 8, 52, "use M C to change", 14);
  }
}

}  // namespace kivu
