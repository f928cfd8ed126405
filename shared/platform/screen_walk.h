#pragma once
// The screen's one Bresenham walk, for Screen::line and for callers that draw
// many short lines straight into a page (the map).  Steps run along the major
// axis; the minor axis moves when the error term, starting at major - 1 and
// growing by 2 * minor a step, reaches 2 * major, so a tie keeps the minor
// coordinate.  A dashed walk draws a step when its bit of the 16-bit mask,
// most significant first, is set.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "shared/platform/screen.h"

namespace platform {

// Where a walk stands and how it moves.  Int holds the error term: int for a
// segment on the page, 64 bits for the visible part of a clipped one.
template <typename Int>
struct LineWalk {
  std::uint8_t* at = nullptr;       // the pixel of the first step drawn
  std::ptrdiff_t step_major = 0;    // index change per step
  std::ptrdiff_t step_minor = 0;    // index change when the minor axis moves
  Int rest = 0;                     // error term
  Int two_major = 0, two_minor = 0;
};

// Draws `steps` + 1 pixels; the first takes bit `phase` (mod 16) of the mask.
template <bool kDashed, typename Int>
inline void StepPixels(LineWalk<Int> w, Int steps, std::uint8_t colour, std::uint16_t mask, unsigned phase) {
  for (Int i = 0;; ++i) {
    if (!kDashed || ((mask << ((phase + unsigned(i)) & 15)) & 0x8000) != 0) *w.at = colour;
    if (i == steps) break;
    w.rest += w.two_minor;
    if (w.rest >= w.two_major) {
      w.rest -= w.two_major;
      w.at += w.step_minor;
    }
    w.at += w.step_major;
  }
}

template <typename Int>
inline void WalkSteps(const LineWalk<Int>& w, Int steps, std::uint8_t colour, std::uint16_t mask, unsigned phase) {
  if (mask == 0xFFFF) {
    StepPixels<false>(w, steps, colour, mask, phase);
  } else {
    StepPixels<true>(w, steps, colour, mask, phase);
  }
}

// A segment with both ends on a page of Screen::kWidth columns, walked from
// its first end with the dash at bit `phase`.  Returns the steps it took
// through the mask (its pixel count).  No clipping, no division.
inline int WalkOnPage(std::uint8_t* page, int x1, int y1, int x2, int y2, std::uint8_t colour, std::uint16_t mask,
                      unsigned phase = 0) {
  constexpr int kWidth = Screen::kWidth;
  const int dx = x2 - x1, dy = y2 - y1;
  const bool x_major = std::abs(dx) >= std::abs(dy);
  const int major = x_major ? std::abs(dx) : std::abs(dy), minor = x_major ? std::abs(dy) : std::abs(dx);
  const std::ptrdiff_t step_x = dx < 0 ? -1 : 1, step_y = dy < 0 ? -kWidth : kWidth;
  LineWalk<int> w;
  w.at = page + std::ptrdiff_t(y1) * kWidth + x1;
  w.step_major = x_major ? step_x : step_y;
  w.step_minor = x_major ? step_y : step_x;
  w.rest = major - 1;
  w.two_major = 2 * major;
  w.two_minor = 2 * minor;
  WalkSteps(w, major, colour, mask, phase);
  return major + 1;
}

}  // namespace platform
