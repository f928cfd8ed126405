/*
 * Turns map records, kept as dots right and down of the grid's origin, into screen pixels and
 * paints them. ProjectionOf works out scale and offsets from the header and the view, and the
 * drawing helpers share that one result, which is ignored unless marked usable. DrawMap clears the
 * screen and repaints everything in a fixed order, later layers covering earlier ones.
 * HighlightFeature and DrawRecordsFrom paint over what is already there and then hand over to
 * AfterPartialDrawing.
 */
#include "etcher/map_view.h"

#include <algorithm>
#include <cmath>

#include "etcher/map_tasks.h"
#include "etcher/pointing.h"
#include "etcher/screen_rows.h"
#include "etcher/view_commands.h"

namespace etcher {
namespace {

using platform::Screen;

// Pixels beyond which a line is not worth drawing (and cannot overflow).
constexpr double kFar = 1e6;

// NaN fails both comparisons, so it is turned away like a far value before the casts to int below.
bool Near(double x, double y) { return std::fabs(x) < kFar && std::fabs(y) < kFar; }

// How a feature of a colour is drawn: railways dashed, colour 0 and 15 dotted.
struct Pen {
  // These defaults draw points met before the first feature start: solid, in colour 15.
  int colour = 15;
  std::uint16_t mask = 0xFFFF;
};
Pen PenOf(int colour, bool white_rails) {
  // Four pixels on, four off; white_rails changes the colour but keeps the dashes, so a railway
  // still differs from a solid line.
  if (colour == 8) return {white_rails ? 15 : 8, 0xF0F0};
  // Two pixels on, two off. Every colour outside 1 to 14 is drawn as 15, so a feature stored with
  // colour 0 still shows.
  if (colour <= 0 || colour >= 15) return {15, 0xCCCC};
  return {colour, 0xFFFF};
}

// The features from record first to the one before next feature start (all
// of them from record 1), each in its pen, or all in one colour.  A partial
// drawing follows the borders' colour rule.
void DrawFeatures(Editor& ed, const Projection& pr, int first, int only_colour, bool partial = false) {
  Screen& s = *ed.platform.screen;
  const View& v = ed.view;
  const auto& records = ed.model.map.Records;
  Pen pen;
  bool pen_down = false;
  double last_x = 0, last_y = 0;
  const auto end_mark = [&] {
    if (pen_down && v.ShowEndpoints && Near(last_x, last_y)) s.circle(last_x, last_y, 3, 10);
  };
  // first is 1-based and i is 0-based; a first below 1 starts at the first record.
  for (std::size_t i = static_cast<std::size_t>(std::max(first, 1)) - 1; i < records.size(); ++i) {
    const mapfile::MapRecord& r = records[i];
    if (r.X == 0) {
      // The start record of the wanted feature must not end the loop. With first = 5 it is met at
      // i = 4, and 5 > 5 is false; a next start at i = 9 gives 10 > 5 and stops.
      if (only_colour >= 0 && static_cast<int>(i) + 1 > first) break;
      end_mark();
      // A feature start holds no position: its X is 0 and its Y carries the colour.
      pen = only_colour >= 0 ? Pen{only_colour, 0xFFFF} : PenOf(r.Y, v.WhiteRails);
      if (partial) pen.colour = PartialColour(ed, pen.colour);
      pen_down = false;
      continue;
    }
    const double x = pr.x_of_dot(r.X), y = pr.y_of_dot(r.Y);
    if (!Near(x, y)) {
      // A far point breaks the line, and the next near one begins a new stroke instead of being
      // joined across the gap.
      pen_down = false;
      continue;
    }
    if (pen_down && Near(last_x, last_y)) {
      s.line(static_cast<int>(last_x), static_cast<int>(last_y), static_cast<int>(x), static_cast<int>(y),
             pen.colour, platform::LineMode::kLine, pen.mask);
    } else if (v.ShowEndpoints && only_colour < 0) {
      s.circle(x, y, 2, 9);
    }
    if (v.ShowPoints) s.circle(x, y, 1, 15);
    last_x = x;
    last_y = y;
    pen_down = true;
  }
  // The last feature has no following start to trigger its end mark.
  if (only_colour < 0) end_mark();
}

void Box(Screen& s, double cx, double cy, double half_w, double half_h, int colour) {
  // With centre and half sizes each under a million, the corners stay below two million and fit an
  // int.
  if (!Near(cx, cy) || !Near(half_w, half_h)) return;
  s.line(static_cast<int>(cx - half_w), static_cast<int>(cy - half_h), static_cast<int>(cx + half_w),
         static_cast<int>(cy + half_h), colour, platform::LineMode::kBox);
}

void DrawMarks(Screen& s, const MapModel& m, const Projection& pr) {
  const auto& h = m.map.Header;
  const double x0 = pr.x_of_dot(0), y0 = pr.y_of_dot(0);
  const double x1 = pr.x_of_dot(3600), y1 = pr.y_of_dot(1800);
  if (Near(x0, y0) && Near(x1, y1))
    s.line(static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1), static_cast<int>(y1), 14,
           platform::LineMode::kBox);
  // The centre's distance from the origin in degrees, times dots per degree, gives its dot; on a
  // map from MakeNewMap that is about dot 756, 500.
  const double cx = pr.x_of_dot((h.OriginLon - h.CenterLon) * h.DotsPerDegree);
  const double cy = pr.y_of_dot((h.OriginLat - h.CenterLat) * h.DotsPerDegree);
  if (Near(cx, cy)) {
    s.line(static_cast<int>(cx) - 27, static_cast<int>(cy), static_cast<int>(cx) + 27, static_cast<int>(cy), 15);
    s.line(static_cast<int>(cx), static_cast<int>(cy) - 20, static_cast<int>(cx), static_cast<int>(cy) + 20, 15);
    s.circle(cx, cy, 10, 15);
  }
  if (Near(x0, y0)) s.circle(x0, y0, 12, 14);
}

// Each label shown at this range: a dot, and its name ending just left of it.
void DrawLabels(Editor& ed, const Projection& pr) {
  Screen& s = *ed.platform.screen;
  const View& v = ed.view;
  for (const mapfile::MapLabel& label : ed.model.map.Labels) {
    // A label of range 32 shows at a display range of 32 or less and goes at 64, unless all labels
    // are asked for.
    if (!(label.Range >= v.DisplayRange) && !v.ShowAllLabels) continue;
    const Pixel p = PixelOf(v, pr, label.Lat, label.Lon);
    if (!(p.x >= 0 && p.x < 640 && p.y >= 0 && p.y < 350)) continue;
    s.circle(p.x, p.y, 1, 14);
    const int length = static_cast<int>(label.Name.size());
    // Text cells are 8 pixels wide and columns count from 1. A five-letter name for a dot at x =
    // 320 gets column 35 and ends in 39, one blank cell before the dot's column 41.
    const int row = static_cast<int>(p.y / 8), col = static_cast<int>(p.x / 8) - length;
    // Names keep off the status line and the point and cursor rows.
    if (row < 2 || row > kTextRows - 4 || col < 1 || col + length - 1 > 80) continue;
    s.color(15, 0);
    s.locate(row, col);
    s.print(label.Name);
  }
}

void DrawBoxes(Editor& ed, const Projection& pr) {
  Screen& s = *ed.platform.screen;
  const View& v = ed.view;
  const auto& h = ed.model.map.Header;
  if (v.BoxPpd > 1) {
    const Pixel c = PixelOf(v, pr, v.CursorLat, v.CursorLon);
    // 30000 / BoxPpd is the range MakeNewMap would give that scale, and a sixtieth of it is the
    // half height in degrees.
    const double half_h = 30000 / (v.BoxPpd * 60.0) * pr.scale;
    Box(s, c.x, c.y, half_h * 820 * std::cos(v.CursorLat / 57.296) / 400, half_h, 13);
    ShowMessage(ed, kLineRow, "Purple box shows the largest KIVU map that can be made with that scale.", 10);
  }
  const Pixel c = PixelOf(v, pr, h.CenterLat, h.CenterLon);
  // A map range of 64 at display range 64 gives 64 * 156.25 / 60, about 167 pixels, and a half
  // width of 300, so the box just fits the screen.
  const double half_h = h.MapRange * pr.scale / 60.0;
  Box(s, c.x, c.y, 1.8 * half_h, half_h, 15);
}

}  // namespace

// Longitude grows to the left, hence centre minus point. The view centre lands on pixel 320, 175.
Pixel PixelOf(const View& v, const Projection& pr, float lat, float lon) {
  return {(v.CentreLon - lon) * pr.scale * pr.h_factor + 320, (v.CentreLat - lat) * pr.scale + 175};
}

Projection ProjectionOf(const MapModel& model, const View& view) {
  Projection pr;
  const auto& h = model.map.Header;
  // Written as negated tests so that NaN is refused too; the caller then gets usable = false and a
  // zero scale.
  if (!(h.DotsPerDegree > 0) || !std::isfinite(h.DotsPerDegree) || !(view.DisplayRange > 0)) return pr;
  pr.scale = 10000 / view.DisplayRange;
  pr.v_per_dot = pr.scale / h.DotsPerDegree;
  // 57.296 turns degrees into radians. One cosine, taken at the view centre, serves the whole
  // screen: at latitude 60 a degree of longitude is drawn half as wide as at the equator.
  pr.h_factor = 1.3714286f * std::cos(view.CentreLat / 57.296f);
  pr.h_per_dot = pr.v_per_dot * pr.h_factor;
  pr.xc = (h.OriginLon - view.CentreLon) * h.DotsPerDegree;
  pr.yc = (h.OriginLat - view.CentreLat) * h.DotsPerDegree;
  pr.usable = std::isfinite(pr.xc) && std::isfinite(pr.yc) && std::isfinite(pr.h_per_dot) && pr.h_per_dot != 0;
  return pr;
}

// With 2 dots per degree the limit is 200, so a range of 64 doubles to 128 and then 256.
void FitDisplayRange(float dots_per_degree, View& view) {
  constexpr float kMaxRange = 8192;
  if (dots_per_degree > 0)
    while (400 / dots_per_degree > view.DisplayRange && view.DisplayRange < kMaxRange) view.DisplayRange *= 2;
  view.DisplayRange = std::min(view.DisplayRange, kMaxRange);
}

void DrawMap(Editor& ed) {
  ed.tasks.BordersShown = false;
  // Must come before ProjectionOf, which takes its scale from the display range changed here.
  FitDisplayRange(ed.model.map.Header.DotsPerDegree, ed.view);
  Screen& s = *ed.platform.screen;
  s.color(15, 0);
  s.cls();
  // The cleared screen holds neither cursor nor mark, so the flags must say so before
  // CursorDisplay and PointDisplay run.
  ed.view.CursorShown = ed.view.MarkShown = false;
  const Projection pr = ProjectionOf(ed.model, ed.view);
  if (pr.usable) {
    DrawMarks(s, ed.model, pr);
    DrawFeatures(ed, pr, 1, -1);
  }
  CursorDisplay(ed);
  PointDisplay(ed, 1, false);
  StatusLine(ed);
  if (pr.usable) {
    DrawBoxes(ed, pr);
    if (ed.view.ShowLabels) DrawLabels(ed, pr);
    if (ed.tasks.GpsTrackShown) DrawGpsTrack(ed);
  }
  if (ed.view.EditLock) DrawLockFrame(s, 15);
  s.color(15, 0);
  s.locate(kTextRows - 1, 1);
  s.print("Cursor coordnts:");
  ResetPointer(ed);
}

// Features count from 1 in record order. A number beyond the last start draws nothing and skips
// AfterPartialDrawing as well.
void HighlightFeature(Editor& ed, int feature) {
  const Projection pr = ProjectionOf(ed.model, ed.view);
  if (!pr.usable || feature < 1) return;
  int starts = 0;
  const auto& records = ed.model.map.Records;
  for (std::size_t i = 0; i < records.size(); ++i)
    if (records[i].X == 0 && ++starts == feature) {
      DrawFeatures(ed, pr, static_cast<int>(i) + 1, 15, true);
      return AfterPartialDrawing(ed);
    }
}

void DrawRecordsFrom(Editor& ed, int first) {
  const Projection pr = ProjectionOf(ed.model, ed.view);
  if (pr.usable) DrawFeatures(ed, pr, first, -1, true);
  AfterPartialDrawing(ed);
}

void DrawLockFrame(Screen& s, int colour) {
  s.line(0, 0, 639, 349, colour, platform::LineMode::kBox);
  s.line(3, 2, 636, 347, colour, platform::LineMode::kBox);
}

}  // namespace etcher
