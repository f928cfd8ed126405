#include "etcher/map_view.h"

#include <algorithm>
#include <cmath>

#include "etcher/screen_rows.h"

namespace etcher {
namespace {

using platform::Screen;

// Pixels beyond which a line is not worth drawing (and cannot overflow).
constexpr double kFar = 1e6;

bool Near(double x, double y) { return std::fabs(x) < kFar && std::fabs(y) < kFar; }

void DrawFeatures(Screen& s, const MapModel& m, const Projection& pr) {
  int colour = 15;
  bool pen_down = false;
  double last_x = 0, last_y = 0;
  for (const mapfile::MapRecord& r : m.map.Records) {
    if (r.X == 0) {
      colour = r.Y >= 1 && r.Y <= 14 ? r.Y : 15;
      pen_down = false;
      continue;
    }
    const double x = pr.x_of_dot(r.X), y = pr.y_of_dot(r.Y);
    if (pen_down && Near(x, y) && Near(last_x, last_y))
      s.line(static_cast<int>(last_x), static_cast<int>(last_y), static_cast<int>(x), static_cast<int>(y), colour);
    last_x = x;
    last_y = y;
    pen_down = true;
  }
}

void DrawMarks(Screen& s, const MapModel& m, const Projection& pr) {
  const auto& h = m.map.Header;
  const double x0 = pr.x_of_dot(0), y0 = pr.y_of_dot(0);
  const double x1 = pr.x_of_dot(3600), y1 = pr.y_of_dot(1800);
  if (Near(x0, y0) && Near(x1, y1))
    s.line(static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1), static_cast<int>(y1), 14,
           platform::LineMode::kBox);
  const double cx = pr.x_of_dot((h.OriginLon - h.CenterLon) * h.DotsPerDegree);
  const double cy = pr.y_of_dot((h.OriginLat - h.CenterLat) * h.DotsPerDegree);
  if (Near(cx, cy)) {
    s.line(static_cast<int>(cx) - 27, static_cast<int>(cy), static_cast<int>(cx) + 27, static_cast<int>(cy), 15);
    s.line(static_cast<int>(cx), static_cast<int>(cy) - 20, static_cast<int>(cx), static_cast<int>(cy) + 20, 15);
    s.circle(cx, cy, 10, 15);
  }
  if (Near(x0, y0)) s.circle(x0, y0, 12, 14);
}

}  // namespace

Projection ProjectionOf(const MapModel& model, const View& view) {
  Projection pr;
  const auto& h = model.map.Header;
  if (!(h.DotsPerDegree > 0) || !std::isfinite(h.DotsPerDegree) || !(view.DisplayRange > 0)) return pr;
  pr.scale = 10000 / view.DisplayRange;
  pr.v_per_dot = pr.scale / h.DotsPerDegree;
  pr.h_factor = 1.3714286f * std::cos(view.CentreLat / 57.296f);
  pr.h_per_dot = pr.v_per_dot * pr.h_factor;
  pr.xc = (h.OriginLon - view.CentreLon) * h.DotsPerDegree;
  pr.yc = (h.OriginLat - view.CentreLat) * h.DotsPerDegree;
  pr.usable = std::isfinite(pr.xc) && std::isfinite(pr.yc) && std::isfinite(pr.h_per_dot);
  return pr;
}

void FitDisplayRange(float dots_per_degree, View& view) {
  constexpr float kMaxRange = 8192;
  if (dots_per_degree > 0)
    while (400 / dots_per_degree > view.DisplayRange && view.DisplayRange < kMaxRange) view.DisplayRange *= 2;
  view.DisplayRange = std::min(view.DisplayRange, kMaxRange);
}

void DrawMap(Editor& ed) {
  FitDisplayRange(ed.model.map.Header.DotsPerDegree, ed.view);
  Screen& s = *ed.platform.screen;
  s.color(15, 0);
  s.cls();
  const Projection pr = ProjectionOf(ed.model, ed.view);
  if (pr.usable) {
    DrawMarks(s, ed.model, pr);
    DrawFeatures(s, ed.model, pr);
  }
  StatusLine(ed);
}

}  // namespace etcher
