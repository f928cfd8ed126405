// Circles, ellipses and arcs.  One quadrant of the outline is sampled about
// one pixel apart and rounded, the corner pixels of staircase steps dropped,
// and mirrored into the other three, so that the figure is symmetric.  The
// pixels are kept in counter-clockwise order with their angles: an arc is a
// run of them, and successive pixels are joined so that no gap can appear.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "shared/platform/screen.h"

namespace platform {

namespace {

constexpr double kFullTurn = 2 * std::numbers::pi;
constexpr double kQuarterTurn = std::numbers::pi / 2;
constexpr int kMaxQuadrantSamples = 4096;  // beyond this a huge circle is drawn as chords
constexpr double kCoordLimit = 1e9;        // far beyond the screen, well inside int

struct OutlinePoint {
  std::int64_t x = 0, y = 0;  // offsets from the centre, y down
  double angle = 0;           // radians counter-clockwise from east
};

int ToPixel(double v) { return int(std::floor(std::clamp(v, -kCoordLimit, kCoordLimit) + 0.5)); }

bool Same(const OutlinePoint& a, const OutlinePoint& b) { return a.x == b.x && a.y == b.y; }
bool Touching(const OutlinePoint& a, const OutlinePoint& b) {
  return std::llabs(a.x - b.x) <= 1 && std::llabs(a.y - b.y) <= 1;
}
// b is the corner of an L-shaped step from a to c, which a diagonal joins as well.
bool IsCorner(const OutlinePoint& a, const OutlinePoint& b, const OutlinePoint& c) {
  const auto steps = [](const OutlinePoint& p, const OutlinePoint& q) { return std::llabs(p.x - q.x) + std::llabs(p.y - q.y); };
  return std::llabs(a.x - c.x) == 1 && std::llabs(a.y - c.y) == 1 && steps(a, b) == 1 && steps(b, c) == 1;
}

// The first quadrant from east to north (x >= 0, y <= 0).
std::vector<OutlinePoint> Quadrant(double rx, double ry) {
  const double r = std::clamp(std::max(rx, ry), 0.0, kCoordLimit);
  const int n = int(std::clamp(std::ceil(kQuarterTurn * r * 1.5), 1.0, double(kMaxQuadrantSamples)));
  std::vector<OutlinePoint> out;
  out.reserve(std::size_t(n) + 1);
  for (int k = 0; k <= n; ++k) {
    const double angle = kQuarterTurn * k / n;
    const OutlinePoint p{ToPixel(rx * std::cos(angle)), -ToPixel(ry * std::sin(angle)), angle};
    if (!out.empty() && Same(out.back(), p)) continue;
    if (out.size() >= 2 && IsCorner(out[out.size() - 2], out.back(), p)) out.pop_back();
    out.push_back(p);
  }
  return out;
}

// The whole outline, counter-clockwise from east, each pixel once.
std::vector<OutlinePoint> Outline(double rx, double ry) {
  const std::vector<OutlinePoint> q = Quadrant(rx, ry);
  std::vector<OutlinePoint> loop;
  loop.reserve(4 * q.size() + 1);
  const auto add = [&](std::int64_t x, std::int64_t y, double angle) {
    const OutlinePoint p{x, y, angle};
    if (loop.empty() || !Same(loop.back(), p)) loop.push_back(p);
  };
  for (auto p = q.begin(); p != q.end(); ++p) add(p->x, p->y, p->angle);
  for (auto p = q.rbegin(); p != q.rend(); ++p) add(-p->x, p->y, std::numbers::pi - p->angle);
  for (auto p = q.begin(); p != q.end(); ++p) add(-p->x, -p->y, std::numbers::pi + p->angle);
  for (auto p = q.rbegin(); p != q.rend(); ++p) add(p->x, -p->y, kFullTurn - p->angle);
  if (loop.size() > 1 && Same(loop.back(), loop.front())) loop.pop_back();
  return loop;
}

// The outline pixels from start over sweep radians, in drawing order.
std::vector<OutlinePoint> ArcPoints(double rx, double ry, double start, double sweep) {
  std::vector<OutlinePoint> loop = Outline(rx, ry);
  if (sweep >= kFullTurn) {
    loop.push_back(loop.front());
    return loop;
  }
  const double end = start + sweep;
  std::vector<OutlinePoint> arc;
  arc.reserve(loop.size());
  for (const auto& p : loop) {
    if (p.angle >= start && p.angle <= end) arc.push_back(p);
  }
  for (const auto& p : loop) {
    if (p.angle + kFullTurn <= end) arc.push_back(p);
  }
  if (arc.empty()) arc.push_back({ToPixel(rx * std::cos(start)), -ToPixel(ry * std::sin(start)), start});
  return arc;
}

// An angle as given: its size reduced to one turn, and whether it was negative.
double AngleOf(double angle, bool* radius_line) {
  *radius_line = angle < 0;
  const double a = std::abs(angle);
  return a > kFullTurn ? std::fmod(a, kFullTurn) : a;
}

}  // namespace

void Screen::arc_outline(const Arc& shape, std::uint8_t colour) {
  const std::int64_t cx = ToPixel(shape.x), cy = ToPixel(shape.y);
  const std::vector<OutlinePoint> arc = ArcPoints(shape.rx, shape.ry, shape.start, shape.sweep);
  std::uint64_t phase = 0;
  segment(cx + arc.front().x, cy + arc.front().y, cx + arc.front().x, cy + arc.front().y, colour, 0xFFFF, &phase);
  for (std::size_t i = 1; i < arc.size(); ++i) {
    const OutlinePoint& a = arc[i - 1];
    const OutlinePoint& b = arc[i];
    const std::int64_t bx = cx + b.x, by = cy + b.y;
    if (Touching(a, b) && bx >= 0 && bx < kWidth && by >= 0 && by < height_) {
      pixel_row(int(by))[bx] = colour;
    } else {
      segment(cx + a.x, cy + a.y, bx, by, colour, 0xFFFF, &phase);
    }
  }
  // The radius lines join the centre to the ends actually drawn.
  if (shape.line_to_start) segment(cx, cy, cx + arc.front().x, cy + arc.front().y, colour, 0xFFFF, &phase);
  if (shape.line_to_end) segment(cx, cy, cx + arc.back().x, cy + arc.back().y, colour, 0xFFFF, &phase);
}

void Screen::circle(double x, double y, double radius, int colour) {
  circle(x, y, radius, colour, 0, kFullTurn, kDefaultAspect);
}

void Screen::circle(double x, double y, double radius, int colour, double start, double end,
                    double aspect) {
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(radius) || !std::isfinite(start) ||
      !std::isfinite(end) || !std::isfinite(aspect) || radius < 0) {
    return;
  }
  aspect = std::abs(aspect);
  const double rx = aspect > 1 ? radius / aspect : radius;
  const double ry = aspect > 1 ? radius : radius * aspect;
  Arc arc{x, y, rx, ry};
  arc.start = AngleOf(start, &arc.line_to_start);
  const double to = AngleOf(end, &arc.line_to_end);
  arc.sweep = to >= arc.start ? to - arc.start : to + kFullTurn - arc.start;
  draw_pending(active_);
  arc_outline(arc, std::uint8_t(colour_of(colour)));
  pen_x_ = ToPixel(x);
  pen_y_ = ToPixel(y);
  ++generation_;
}

void Screen::ellipse(double x, double y, double radius, int colour, double aspect) {
  circle(x, y, radius, colour, 0, kFullTurn, aspect);
}

}  // namespace platform
