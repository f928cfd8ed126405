// Points, lines and boxes.  A line is a Bresenham walk along its major axis
// (screen_walk.h).  One wholly on the page is walked from its first end; of
// one crossing an edge the visible part is found arithmetically (so a line
// from a million pixels away costs no more than a short one) and walked from
// that step on with the error term it would have had, so that clipping
// changes neither the pixels nor the phase of the dash mask.
#include <algorithm>
#include <cstdlib>

#include "shared/platform/screen.h"
#include "shared/platform/screen_walk.h"

namespace platform {

namespace {

__extension__ typedef __int128 Wide;  // products of two 33-bit coordinate spans
constexpr std::int64_t kNarrowLimit = std::int64_t(1) << 30;  // below it, products fit in 64 bits

template <typename Int>
Int FloorDiv(Int a, Int b) {  // b > 0
  const Int q = a / b;
  return (a % b != 0 && a < 0) ? q - 1 : q;
}

template <typename Int>
Int CeilDiv(Int a, Int b) {
  return -FloorDiv<Int>(-a, b);
}

// Steps i in [0, major] along the major axis.  After i steps the minor axis
// has moved floor((2 * minor * i + major - 1) / (2 * major)) pixels: the
// classic error-term walk, in which a tie keeps the minor coordinate.
struct Walk {
  std::int64_t a0 = 0, b0 = 0;  // start on the major and minor axes
  int sa = 1, sb = 1;           // their directions
  std::int64_t major = 0, minor = 0;
  std::int64_t first = 0, last = 0;  // the visible steps

  bool narrow() const { return major < kNarrowLimit && std::abs(a0) < kNarrowLimit && std::abs(b0) < kNarrowLimit; }

  // Keeps only the steps whose major coordinate lies in [lo, hi].
  void clip_major(std::int64_t lo, std::int64_t hi) {
    first = std::max(first, sa > 0 ? lo - a0 : a0 - hi);
    last = std::min(last, sa > 0 ? hi - a0 : a0 - lo);
  }

  // Keeps only the steps whose minor coordinate lies in [lo, hi].
  void clip_minor(std::int64_t lo, std::int64_t hi) {
    const std::int64_t k_lo = sb > 0 ? lo - b0 : b0 - hi;  // allowed minor offsets
    const std::int64_t k_hi = sb > 0 ? hi - b0 : b0 - lo;
    if (minor == 0) {
      if (k_lo > 0 || k_hi < 0) last = first - 1;
    } else if (narrow()) {
      clip_steps<std::int64_t>(k_lo, k_hi);
    } else {
      clip_steps<Wide>(k_lo, k_hi);
    }
  }

  // Keeps only the steps whose minor offset lies in [k_lo, k_hi].
  template <typename Int>
  void clip_steps(std::int64_t k_lo, std::int64_t k_hi) {
    const Int two_major = Int(2) * major, two_minor = Int(2) * minor, bias = major - 1;
    const Int from = CeilDiv<Int>(two_major * k_lo - bias, two_minor);
    const Int to = FloorDiv<Int>(two_major * (Int(k_hi) + 1) - bias - 1, two_minor);
    if (from > Int(first)) first = from > Int(last) ? last + 1 : std::int64_t(from);
    if (to < Int(last)) last = to < Int(first) ? first - 1 : std::int64_t(to);
  }

  // The minor offset and error term at step `first`.
  template <typename Int>
  void state_at_first(std::int64_t* offset, std::int64_t* rest) const {
    const Int num = Int(2) * minor * first + major - 1;
    *offset = std::int64_t(num / (2 * major));
    *rest = std::int64_t(num % (2 * major));
  }
};

Walk MakeWalk(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, bool* x_major) {
  const std::int64_t dx = x2 - x1, dy = y2 - y1;
  *x_major = std::abs(dx) >= std::abs(dy);
  Walk w;
  w.a0 = *x_major ? x1 : y1;
  w.b0 = *x_major ? y1 : x1;
  const std::int64_t da = *x_major ? dx : dy, db = *x_major ? dy : dx;
  w.sa = da < 0 ? -1 : 1;
  w.sb = db < 0 ? -1 : 1;
  w.major = std::abs(da);
  w.minor = std::abs(db);
  w.last = w.major;
  return w;
}

// The walk's state at its first visible step.
LineWalk<std::int64_t> StartWalk(std::uint8_t* pixels, const Walk& w, bool x_major) {
  std::int64_t offset = 0;
  LineWalk<std::int64_t> c;
  if (w.major > 0 && w.narrow()) w.state_at_first<std::int64_t>(&offset, &c.rest);
  if (w.major > 0 && !w.narrow()) w.state_at_first<Wide>(&offset, &c.rest);
  const std::int64_t a = w.a0 + w.sa * w.first, b = w.b0 + w.sb * offset;
  c.at = pixels + (x_major ? b * Screen::kWidth + a : a * Screen::kWidth + b);
  c.step_major = x_major ? w.sa : w.sa * std::ptrdiff_t(Screen::kWidth);
  c.step_minor = x_major ? w.sb * std::ptrdiff_t(Screen::kWidth) : w.sb;
  c.two_major = 2 * w.major;
  c.two_minor = 2 * w.minor;
  return c;
}

}  // namespace

void Screen::plot(int x, int y, int colour) {
  if (x >= 0 && x < kWidth && y >= 0 && y < height_) pixel_row(y)[x] = std::uint8_t(colour);
}

void Screen::pset(int x, int y, int colour) {
  draw_pending_rows(y, y);
  plot(x, y, colour_of(colour));
  pen_x_ = x;
  pen_y_ = y;
  ++generation_;
}

int Screen::point(int x, int y) const {
  if (x < 0 || x >= kWidth || y < 0 || y >= height_) return -1;
  draw_pending_rows(y, y);
  return pages_[active_][std::size_t(y) * kWidth + std::size_t(x)];
}

void Screen::segment(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2,
                     std::uint8_t colour, std::uint16_t mask, std::uint64_t* phase) {
  std::uint8_t* pixels = pages_[active_].data();
  if (on_page(x1, y1) && on_page(x2, y2)) {
    const int steps = WalkOnPage(pixels, int(x1), int(y1), int(x2), int(y2), colour, mask, unsigned(*phase & 15));
    *phase += std::uint64_t(steps);
    return;
  }
  bool x_major = true;
  Walk w = MakeWalk(x1, y1, x2, y2, &x_major);
  const std::uint64_t start_phase = *phase;
  *phase += std::uint64_t(w.major) + 1;
  w.clip_major(0, (x_major ? kWidth : height_) - 1);
  w.clip_minor(0, (x_major ? height_ : kWidth) - 1);
  if (w.first > w.last) return;
  const auto first_phase = unsigned((start_phase + std::uint64_t(w.first)) & 15);
  WalkSteps(StartWalk(pixels, w, x_major), w.last - w.first, colour, mask, first_phase);
}

// Clockwise from the top left corner, each corner once, the dash running on.
void Screen::box_outline(int x1, int y1, int x2, int y2, std::uint8_t colour, std::uint16_t mask) {
  const std::int64_t left = std::min(x1, x2), right = std::max(x1, x2);
  const std::int64_t top = std::min(y1, y2), bottom = std::max(y1, y2);
  std::uint64_t phase = 0;
  segment(left, top, right, top, colour, mask, &phase);
  if (bottom == top) return;
  segment(right, top + 1, right, bottom, colour, mask, &phase);
  if (right == left) return;
  segment(right - 1, bottom, left, bottom, colour, mask, &phase);
  if (bottom - top >= 2) segment(left, bottom - 1, left, top + 1, colour, mask, &phase);
}

void Screen::fill_rect(int x1, int y1, int x2, int y2, std::uint8_t colour) {
  const int left = std::max(std::min(x1, x2), 0), right = std::min(std::max(x1, x2), kWidth - 1);
  const int top = std::max(std::min(y1, y2), 0), bottom = std::min(std::max(y1, y2), height_ - 1);
  for (int y = top; y <= bottom && left <= right; ++y) {
    std::fill(pixel_row(y) + left, pixel_row(y) + right + 1, colour);
  }
}

void Screen::line(int x1, int y1, int x2, int y2, int colour, LineMode mode, std::uint16_t mask) {
  const auto c = std::uint8_t(colour_of(colour));
  draw_pending_rows(y1, y2);
  if (mode == LineMode::kLine && on_page(x1, y1) && on_page(x2, y2)) {
    WalkOnPage(pages_[active_].data(), x1, y1, x2, y2, c, mask);
  } else if (mode == LineMode::kLine) {
    std::uint64_t phase = 0;
    segment(x1, y1, x2, y2, c, mask, &phase);
  } else if (mode == LineMode::kBox) {
    box_outline(x1, y1, x2, y2, c, mask);
  } else {
    fill_rect(x1, y1, x2, y2, c);
  }
  pen_x_ = x2;
  pen_y_ = y2;
  ++generation_;
}

}  // namespace platform
