// Flood fill and the saved pixel blocks.
#include <algorithm>
#include <cstring>

#include "shared/platform/screen.h"

namespace platform {

namespace {

constexpr std::uint8_t kFillMark = 0x80;

// Scan-line flood fill over a width x height grid.  open(x, y) says whether a
// pixel still has to be filled; fill_span(y, left, right) fills a run and must
// make its pixels closed.  Each filled run pushes at most one seed per pixel
// of its neighbour rows, so the work is bounded by the area.
template <typename Open, typename FillSpan>
void ScanFill(int x, int y, int width, int height, Open open, FillSpan fill_span) {
  std::vector<std::int32_t> seeds{y * width + x};
  while (!seeds.empty()) {
    const int sx = seeds.back() % width, sy = seeds.back() / width;
    seeds.pop_back();
    if (!open(sx, sy)) continue;
    int left = sx, right = sx;
    while (left > 0 && open(left - 1, sy)) --left;
    while (right < width - 1 && open(right + 1, sy)) ++right;
    fill_span(sy, left, right);
    for (const int ny : {sy - 1, sy + 1}) {
      if (ny < 0 || ny >= height) continue;
      bool in_run = false;
      for (int i = left; i <= right; ++i) {
        const bool o = open(i, ny);
        if (o && !in_run) seeds.push_back(ny * width + i);
        in_run = o;
      }
    }
  }
}

}  // namespace

void Screen::paint(int x, int y, int colour, int border) {
  const auto fill = std::uint8_t(colour_of(colour));
  const auto edge = border < 0 ? fill : std::uint8_t(colour_of(border));
  pen_x_ = x;
  pen_y_ = y;
  if (point(x, y) < 0 || point(x, y) == edge) return;
  // Filled pixels must stop the fill.  When the fill colour is the border
  // they do by themselves; otherwise they carry kFillMark (colours use only
  // the low four bits) until the fill is done.
  const std::uint8_t mark = fill == edge ? 0 : kFillMark;
  draw_pending(active_);
  std::uint8_t* pixels = pages_[active_].data();
  int top = y, bottom = y, left = x, right = x;
  const auto open = [&](int px, int py) {
    const std::uint8_t p = pixels[py * kWidth + px];
    return p != edge && !(p & kFillMark);
  };
  const auto fill_span = [&](int row, int from, int to) {
    std::fill(pixels + row * kWidth + from, pixels + row * kWidth + to + 1, std::uint8_t(fill | mark));
    top = std::min(top, row), bottom = std::max(bottom, row);
    left = std::min(left, from), right = std::max(right, to);
  };
  ScanFill(x, y, kWidth, height_, open, fill_span);
  for (int row = top; mark && row <= bottom; ++row) {
    for (int px = left; px <= right; ++px) pixels[row * kWidth + px] &= 15;
  }
  ++generation_;
}

Block Screen::get_block(int x1, int y1, int x2, int y2) const {
  Block block;
  const int left = std::max(std::min(x1, x2), 0), right = std::min(std::max(x1, x2), kWidth - 1);
  const int top = std::max(std::min(y1, y2), 0), bottom = std::min(std::max(y1, y2), height_ - 1);
  block.x_px = left;
  block.y_px = top;
  if (left > right || top > bottom) return block;
  block.width_px = right - left + 1;
  block.height_px = bottom - top + 1;
  block.pixels.reserve(std::size_t(block.width_px) * std::size_t(block.height_px));
  draw_pending_rows(top, bottom);
  const std::uint8_t* pixels = pages_[active_].data();
  for (int y = top; y <= bottom; ++y) {
    block.pixels.insert(block.pixels.end(), pixels + y * kWidth + left, pixels + y * kWidth + right + 1);
  }
  return block;
}

void Screen::put_block(int x, int y, const Block& block, PutMode mode) {
  if (block.width_px <= 0 || block.height_px <= 0 ||
      block.pixels.size() != std::size_t(block.width_px) * std::size_t(block.height_px)) {
    return;
  }
  draw_pending_rows(int(std::clamp<std::int64_t>(y, -1, kMaxHeight)),
                    int(std::clamp<std::int64_t>(std::int64_t(y) + block.height_px - 1, -1, kMaxHeight)));
  const std::int64_t first_col = std::max<std::int64_t>(0, -std::int64_t(x));
  const std::int64_t last_col = std::min<std::int64_t>(block.width_px, std::int64_t(kWidth) - x) - 1;
  for (int r = 0; r < block.height_px; ++r) {
    const std::int64_t row = std::int64_t(y) + r;
    if (row < 0 || row >= height_) continue;
    const std::uint8_t* src = block.pixels.data() + std::size_t(r) * std::size_t(block.width_px);
    std::uint8_t* dst = pixel_row(int(row));
    if (mode != PutMode::kXor && mode_ != 2) {
      // The common case, a block put back as it was taken: a row copy, then
      // the colour indices held to 0-15 eight pixels at a time.
      if (last_col < first_col) continue;
      std::uint8_t* out = dst + x + first_col;
      const std::size_t n = std::size_t(last_col - first_col + 1);
      std::memcpy(out, src + first_col, n);
      std::size_t i = 0;
      for (; i + 8 <= n; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, out + i, 8);
        word &= 0x0F0F0F0F0F0F0F0Full;
        std::memcpy(out + i, &word, 8);
      }
      for (; i < n; ++i) out[i] &= 15;
      continue;
    }
    for (std::int64_t c = first_col; c <= last_col; ++c) {
      std::uint8_t& out = dst[x + c];
      out = std::uint8_t(colour_of(mode == PutMode::kXor ? out ^ src[c] : src[c]));
    }
  }
  ++generation_;
}

}  // namespace platform
