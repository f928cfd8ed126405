// Area objects: a circle, line, box, triangle or corridor between two
// screen corners, in one colour, with an optional dashed corridor around the
// segment between them.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "kivu/ui/symbol_context.h"

namespace kivu {

namespace {

using platform::LineMode;

constexpr double kLimit_px = 100000;
constexpr double kAspectK = 1.2190475;
constexpr std::uint16_t kDashMask = 255;  // 8 pixels on, 8 off

struct Corners {
  int x1 = 0, y1 = 0;  // the first corner, where the object is
  int x2 = 0, y2 = 0;  // the second corner
};

void DrawShape(platform::Screen& screen, const Corners& p, int type, int colour) {
  switch (type) {
    case 0: case 5: screen.circle(p.x1, p.y1, std::abs(double(p.x2) - p.x1), colour); break;
    case 1: case 3: case 6: case 8: screen.line(p.x2, p.y2, p.x1, p.y1, colour); break;
    case 4: screen.line(p.x2, p.y2, p.x1, p.y1, colour, LineMode::kBox); break;
    case 9: screen.line(p.x2, p.y2, p.x1, p.y1, colour, LineMode::kFilledBox); break;
    default: break;
  }
  if (type == 5) screen.paint(p.x1, p.y1, colour, colour);
  if (type == 3 || type == 8) {
    const int base_x = ClampedPx(2.0 * p.x2 - p.x1);
    screen.line(p.x2, p.y2, base_x, p.y1, colour);
    screen.line(base_x, p.y1, p.x1, p.y1, colour);
  }
  if (type == 8) screen.paint(p.x2, ClampedPx(p.y1 - (double(p.y1) - p.y2) / 2), colour, colour);
}

// The dashed corridor, width_px either side of the segment; a vertical
// segment gets the horizontal offset.
void DrawCorridor(platform::Screen& screen, const Corners& p, float width_px, int colour) {
  const double run = double(p.x1) - p.x2;
  const double rise = double(p.y2) - p.y1;
  const double a = run == 0 ? std::numbers::pi / 2 : std::atan(kAspectK * rise / run);
  const double dx = std::sin(a) * width_px * kAspectK;
  const double dy = std::cos(a) * width_px / kAspectK;
  const int xs[] = {ClampedPx(p.x2 + dx), ClampedPx(p.x1 + dx), ClampedPx(p.x1 - dx), ClampedPx(p.x2 - dx)};
  const int ys[] = {ClampedPx(p.y2 + dy), ClampedPx(p.y1 + dy), ClampedPx(p.y1 - dy), ClampedPx(p.y2 - dy)};
  for (int i = 0; i < 4; ++i) {
    const int j = (i + 1) % 4;
    screen.line(xs[i], ys[i], xs[j], ys[j], colour, LineMode::kLine, kDashMask);
  }
}

}  // namespace

void DrawArea(platform::Screen& screen, int x_px, int y_px, float second_x, float second_y, int colour_type,
              float width_px) {
  const int type = ((colour_type % 10) + 10) % 10;
  const int colour = std::clamp((colour_type - type) / 10, 0, 15);
  Corners p{x_px, y_px, std::isfinite(second_x) ? ClampedPx(second_x) : x_px,
            std::isfinite(second_y) ? ClampedPx(second_y) : y_px};
  // The centre point comes after the shapes, so that it cannot stop the fill seeded there.
  DrawShape(screen, p, type, colour);
  screen.pset(x_px, y_px, colour);
  if (std::isfinite(width_px) && width_px != 0) {
    DrawCorridor(screen, p, std::clamp(width_px, -float(kLimit_px), float(kLimit_px)), colour);
  }
}

}  // namespace kivu
