// Where the screen sits in the window: a 4:3 picture, letterboxed, whatever
// the window's shape and the screen's pixel rows.
#include <algorithm>

#include "shared/platform/screen.h"
#include "shared/platform/sdl_session.h"

namespace platform {

namespace {

// C++ division truncates toward zero, so a negative quotient with a remainder comes out one too
// high; -1 / 1280 gives 0, and since 0 > -1 it becomes -1. This holds for a positive denominator,
// which both callers pass.
long long FloorDiv(long long numerator, long long denominator) {
  const long long quotient = numerator / denominator;
  return quotient * denominator > numerator ? quotient - 1 : quotient;
}

}  // namespace

PixelRect Letterbox(int area_w_px, int area_h_px) {
  const int w = std::max(area_w_px, 0);
  const int h = std::max(area_h_px, 0);
  PixelRect shown;
  // Cross-multiplied in 64 bits, so the shapes compare without rounding or overflow. For
  // 1920x1080, 5760 > 4320: the height stays 1080, the width becomes 1440 and x becomes 240.
  if (static_cast<long long>(w) * 3 > static_cast<long long>(h) * 4) {
    shown.h = h;
    shown.w = static_cast<int>(static_cast<long long>(h) * 4 / 3);
  } else {
    shown.w = w;
    shown.h = static_cast<int>(static_cast<long long>(w) * 3 / 4);
  }
  shown.x = (w - shown.w) / 2;
  shown.y = (h - shown.h) / 2;
  return shown;
}

PixelRect InitialWindowSize(int display_w_px, int display_h_px) {
  constexpr int kWanted_w_px = 1280;
  constexpr int kWanted_h_px = 960;
  constexpr int kLeast_w_px = 320;
  // A size of 0 or less means the display's size is unknown, and the wanted size stands.
  const int w = display_w_px > 0 ? std::min(kWanted_w_px, display_w_px) : kWanted_w_px;
  const int h = display_h_px > 0 ? std::min(kWanted_h_px, display_h_px) : kWanted_h_px;
  PixelRect size = Letterbox(w, h);
  // The floor wins over the display: 300x200 still gives 320x240.
  if (size.w < kLeast_w_px) size = {0, 0, kLeast_w_px, kLeast_w_px * 3 / 4};
  size.x = 0;
  size.y = 0;
  return size;
}

// A window pixel stands for its centre: the screen pixel under that centre.
MouseState ScreenPointOfWindow(const PixelRect& shown, int x, int y, int screen_h_px) {
  MouseState point;
  if (shown.w <= 0 || shown.h <= 0 || screen_h_px <= 0) return point;
  // Doubling both sides keeps the half pixel of the centre in whole numbers. With 640 columns
  // shown 1280 wide, the fourth window pixel gives 7 * 640 / 2560, so column 1.
  const long long x_px = FloorDiv((2LL * x - 2LL * shown.x + 1) * Screen::kWidth, 2LL * shown.w);
  const long long y_px = FloorDiv((2LL * y - 2LL * shown.y + 1) * screen_h_px, 2LL * shown.h);
  point.x_px = static_cast<int>(std::clamp<long long>(x_px, 0, Screen::kWidth - 1));
  point.y_px = static_cast<int>(std::clamp<long long>(y_px, 0, screen_h_px - 1));
  return point;
}

// The window pixel under the centre of the screen pixel.
void WindowPointOfScreen(const PixelRect& shown, int x_px, int y_px, int screen_h_px, int* x, int* y) {
  // At least one row, so that the division below is never by zero.
  const int rows = std::max(screen_h_px, 1);
  const long long col = std::clamp(x_px, 0, Screen::kWidth - 1);
  const long long row = std::clamp(y_px, 0, rows - 1);
  *x = shown.x + static_cast<int>((2 * col + 1) * shown.w / (2 * Screen::kWidth));
  *y = shown.y + static_cast<int>((2 * row + 1) * shown.h / (2 * rows));
}

}  // namespace platform
