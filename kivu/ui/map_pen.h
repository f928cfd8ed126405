#pragma once
// The map's lines drawn into the active page.  Most segments of a map are a
// few pixels long: one wholly on the page takes the screen's own walk straight
// into the page (the dash mask restarting with each segment), with the page's
// pending text drawn once before the drawing and one change of the page marked
// after it rather than per segment; one wholly beyond an edge of the page
// draws nothing; only those crossing an edge go to Screen::line for its
// clipping.  In the two-colour mode the screen maps the colours itself, so
// everything goes to it there.
#include <cstddef>
#include <cstdint>

#include "shared/platform/screen.h"
#include "shared/platform/screen_walk.h"

namespace kivu {

class MapPen {
 public:
  explicit MapPen(platform::Screen& s);
  // Leaves the screen's pen at the last point, as pset and line would, and
  // marks the page changed.
  ~MapPen();
  MapPen(const MapPen&) = delete;
  MapPen& operator=(const MapPen&) = delete;

  // The first point of a feature: Screen::pset.
  void start(int x, int y, int colour) {
    move_to(x, y);
    if (!direct_) return s_.pset(x, y, colour);
    if (code_ == 0) pixels_[Index(x, y)] = std::uint8_t(colour & 15);
  }
  // A segment from the last point: Screen::line with the dash mask.
  void line_to(int x, int y, int colour, std::uint16_t mask) {
    const int x1 = last_x_, y1 = last_y_, code1 = code_;
    move_to(x, y);
    if (direct_ && (code1 | code_) == 0) {
      platform::WalkOnPage(pixels_, x1, y1, x, y, std::uint8_t(colour & 15), mask);
      return;
    }
    if (direct_ && (code1 & code_) != 0) return;  // both beyond the same edge
    s_.line(x1, y1, x, y, colour, platform::LineMode::kLine, mask);
  }

 private:
  static constexpr int kWidth = platform::Screen::kWidth;
  static std::size_t Index(int x, int y) { return std::size_t(y) * kWidth + std::size_t(x); }
  // Which edges of the page a point lies beyond (0: on the page).
  int OutCode(int x, int y) const {
    return (x < 0) | (x >= kWidth) << 1 | (y < 0) << 2 | (y >= height_) << 3;
  }
  void move_to(int x, int y) {
    last_x_ = x;
    last_y_ = y;
    code_ = OutCode(x, y);
    moved_ = true;
  }

  platform::Screen& s_;
  const bool direct_;
  std::uint8_t* const pixels_;
  const int height_;
  int last_x_ = 0, last_y_ = 0, code_ = 0;
  bool moved_ = false;
};

}  // namespace kivu
