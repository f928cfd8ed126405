// Lines, boxes, dash masks and clipping.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "shared/platform/screen.h"
#include "tests/platform/screen_patch.h"

namespace {

using platform::LineMode;
using platform::Screen;
using Points = std::set<std::pair<int, int>>;

// The textbook Bresenham walk over an unbounded canvas: every pixel of the
// line from end to end, the dash mask advancing one bit a pixel.
Points ReferenceLine(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, std::uint16_t mask,
                     int width, int height) {
  Points drawn;
  const std::int64_t dx = std::llabs(x2 - x1), dy = std::llabs(y2 - y1);
  const int sx = x2 < x1 ? -1 : 1, sy = y2 < y1 ? -1 : 1;
  const bool x_major = dx >= dy;
  const std::int64_t major = x_major ? dx : dy, minor = x_major ? dy : dx;
  // On the line from 0,0 to 5,2 major is 5, minor is 2 and err starts at -1. It is 3 at the second
  // pixel, so y steps before the third, and 1 at the fourth, so y steps again: the rows are 0 0 1
  // 1 2 2.
  std::int64_t x = x1, y = y1, err = 2 * minor - major;
  for (std::int64_t i = 0; i <= major; ++i) {
    // i also counts pixels that fall off the canvas, so the dash pattern keeps its place when a
    // line enters the page part way along.
    const bool on = (mask << (i & 15)) & 0x8000;
    if (on && x >= 0 && x < width && y >= 0 && y < height) drawn.insert({int(x), int(y)});
    // An exact tie does not step: from 2,0 to 0,4 the true x in row 1 is 1.5, and the pixel stays
    // at 2.
    if (err > 0) {
      (x_major ? y : x) += x_major ? sy : sx;
      err -= 2 * major;
    }
    err += 2 * minor;
    (x_major ? x : y) += x_major ? sx : sy;
  }
  return drawn;
}

// Finds a line by its colour alone, on the active page, so a test has to draw it in a colour that
// nothing else there has.
Points PixelsOf(const Screen& screen, int colour) {
  Points found;
  for (int y = 0; y < screen.height_px(); ++y) {
    for (int x = 0; x < Screen::kWidth; ++x) {
      if (screen.point(x, y) == colour) found.insert({x, y});
    }
  }
  return found;
}

// Points is a set, so the order in which pixels are drawn is not compared. The line from 3,3 to
// 3,3 has length 0 and still gives one pixel, since both ends are included.
TEST(ScreenLine, EndPointsInclusiveInEveryDirection) {
  const struct {
    int x1, y1, x2, y2;
    Points pixels;
  } cases[] = {
      {0, 0, 5, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}},
      {5, 2, 0, 0, {{5, 2}, {4, 2}, {3, 1}, {2, 1}, {1, 0}, {0, 0}}},
      {2, 0, 0, 4, {{2, 0}, {2, 1}, {1, 2}, {1, 3}, {0, 4}}},
      {3, 3, 3, 3, {{3, 3}}},
      {0, 3, 3, 0, {{0, 3}, {1, 2}, {2, 1}, {3, 0}}},
  };
  for (const auto& c : cases) {
    Screen screen(nullptr, nullptr);
    screen.line(c.x1, c.y1, c.x2, c.y2, 6);
    EXPECT_EQ(PixelsOf(screen, 6), c.pixels) << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2;
    EXPECT_EQ(screen.pen_x(), c.x2);
    EXPECT_EQ(screen.pen_y(), c.y2);
  }
}

TEST(ScreenLine, DashMaskRunsOnePixelABitFromTheMostSignificant) {
  Screen screen(nullptr, nullptr);
  // Forty pixels go through the 16-bit mask two and a half times. The next line starts its pattern
  // at x = 39, so its dashes are the mirror image of these.
  screen.line(0, 0, 39, 0, 15, LineMode::kLine, 0xF0C8);   // 1111 0000 1100 1000
  screen.line(39, 2, 0, 2, 14, LineMode::kLine, 0xF0C8);   // the same, drawn leftwards
  screen.line(0, 4, 12, 10, 13, LineMode::kLine, 0xAAAA);
  screen.line(20, 4, 22, 10, 12, LineMode::kLine, 0x0000);  // nothing at all
  screen_test::ExpectPatch(screen, "line_dashed", "dash masks F0C8 (rightwards, leftwards) and AAAA", 0, 0, 40,
                           11);
}

// Clipping has to skip pixels without losing the slope error or the place in the mask. From -3,-3
// to 700,400 the first pixel on the page is the sixth, (2,0). Mask 0x8888 lights every fourth
// pixel counted from the start, so the first one seen is the ninth, (5,2).
TEST(ScreenLine, ClippedFarLinesLandOnTheSamePixelsAsDrawnInFull) {
  const struct {
    int x1, y1, x2, y2;
    std::uint16_t mask;
  } cases[] = {
      {-20000, -20000, 20000, 20000, 0xFFFF}, {-20000, 175, 20000, 176, 0xFFFF},
      {20000, -7000, -20000, 9000, 0xF0F0},   {320, -20000, 321, 20000, 0xFFFF},
      {-20000, 349, 659, -3, 0xC3A5},         {-1000000, -300000, 1000000, 400000, 0xFFFF},
      {1000000, 1000000, -1000000, -999999, 0xE4E4}, {-3, -3, 700, 400, 0x8888},
      {639, 349, 640, 350, 0xFFFF},           {-1000000, 100, 1000000, 100, 0xFF00},
      {-20000, -20000, -10000, 400, 0xFFFF},  {700, 0, 700, 349, 0xFFFF},
  };
  for (const auto& c : cases) {
    for (int height : {350, 200}) {
      Screen screen(nullptr, nullptr);
      if (height == 200) screen.screen_mode(8);
      screen.line(c.x1, c.y1, c.x2, c.y2, 11, LineMode::kLine, c.mask);
      EXPECT_EQ(PixelsOf(screen, 11), ReferenceLine(c.x1, c.y1, c.x2, c.y2, c.mask, 640, height))
          << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2 << " mask " << c.mask << " height " << height;
    }
  }
}

// Lines wholly on the page, as a map draws them by the thousand: short and
// long, in every direction, along the edges and corner to corner, solid and
// dashed, drawn over each other in turn.
TEST(ScreenLine, LinesOnThePageLandOnTheReferencePixels) {
  for (const int height : {350, 200}) {
    std::mt19937 random(height);
    const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    Screen screen(nullptr, nullptr);
    if (height == 200) screen.screen_mode(8);
    // Holds one colour per pixel, row by row like the page itself, so that a later line overwrites
    // an earlier one where they cross.
    std::vector<std::uint8_t> expected(std::size_t(Screen::kWidth) * std::size_t(height));
    const auto draw = [&](int x1, int y1, int x2, int y2, int colour, std::uint16_t mask) {
      screen.line(x1, y1, x2, y2, colour, LineMode::kLine, mask);
      for (const auto& [x, y] : ReferenceLine(x1, y1, x2, y2, mask, Screen::kWidth, height)) {
        expected[std::size_t(y) * Screen::kWidth + std::size_t(x)] = std::uint8_t(colour);
      }
    };
    const int right = Screen::kWidth - 1, bottom = height - 1;
    draw(0, 0, right, bottom, 9, 0xFFFF);
    draw(right, 0, 0, bottom, 10, 0xF0C8);
    draw(0, bottom, right, bottom, 11, 0xFFFF);
    draw(right, bottom, right, 0, 12, 0xAAAA);
    int x = 320, y = height / 2;
    for (int i = 0; i < 2000; ++i) {
      // About nine steps in ten end within 5 pixels of the last end in each direction; the rest
      // jump anywhere on the page. Colours start at 1, so a drawn pixel always differs from the
      // blank page.
      const bool jump = pick(0, 9) == 0;
      const int x2 = jump ? pick(0, right) : std::clamp(x + pick(-5, 5), 0, right);
      const int y2 = jump ? pick(0, bottom) : std::clamp(y + pick(-5, 5), 0, bottom);
      const std::uint16_t mask = pick(0, 2) == 0 ? std::uint16_t(pick(0, 0xFFFF)) : 0xFFFF;
      draw(x, y, x2, y2, pick(1, 15), mask);
      x = x2, y = y2;
    }
    EXPECT_EQ(screen.pen_x(), x);
    EXPECT_EQ(screen.pen_y(), y);
    const std::uint8_t* page = screen.page_pixels(0);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), page)) << "height " << height;
  }
}

// Beyond a billion pixels the walk is too long to follow in full; each far
// line here runs along a short one of the same slope and phase.
TEST(ScreenLine, BillionPixelLinesMatchTheirShortTwins) {
  // The far ends lie 4,000,000,000 apart along the longer axis, more than a 32-bit int holds, so
  // the differences need wider arithmetic. In the second case the slope is 1/2 and the line
  // reaches 0,0 after 2,000,000,000 steps. That number is even, so the error stands as it did at
  // the start and the twin may begin there.
  const struct {
    int x1, y1, x2, y2;
    int twin_x1, twin_y1, twin_x2, twin_y2;
  } cases[] = {
      {-2000000000, -1999999900, 2000000000, 2000000100, -100, 0, 400, 500},
      {-2000000000, -1000000000, 2000000000, 1000000000, 0, 0, 640, 320},
      {2000000000, 1000000000, -2000000000, -1000000000, 640, 320, 0, 0},
      {-999999680, 2000000000, 1000000320, -2000000000, 145, 350, 320, 0},
  };
  for (const auto& c : cases) {
    Screen screen(nullptr, nullptr);
    screen.line(c.x1, c.y1, c.x2, c.y2, 11);
    EXPECT_EQ(PixelsOf(screen, 11), ReferenceLine(c.twin_x1, c.twin_y1, c.twin_x2, c.twin_y2, 0xFFFF, 640, 350))
        << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2;
  }
  Screen screen(nullptr, nullptr);
  // At x = 0 this line is exactly half way between rows 175 and 176, and the tie stays on 175.
  screen.line(-2000000000, 175, 2000000000, 176, 11);
  Points expected = {{0, 175}};
  for (int x = 1; x < 640; ++x) expected.insert({x, 176});
  EXPECT_EQ(PixelsOf(screen, 11), expected) << "the one step of the line falls at x = 1";
}

TEST(ScreenLine, BoxOutlineDashRunsOnRoundTheCorners) {
  Screen screen(nullptr, nullptr);
  screen.line(1, 1, 8, 5, 10, LineMode::kBox);
  screen.line(21, 6, 12, 1, 12, LineMode::kBox, 0xCCCC);
  screen.line(24, 1, 24, 5, 9, LineMode::kBox);
  screen.line(1, 8, 24, 9, 14, LineMode::kFilledBox, 0x0000);  // a filled box ignores the mask
  screen_test::ExpectPatch(screen, "box", "box, dashed box (corners swapped), thin box, filled box", 0, 0, 26,
                           11);
}

TEST(ScreenLine, HugeBoxesClipToTheirVisibleEdges) {
  Screen screen(nullptr, nullptr);
  // Only the top and bottom edges cross the page. The sides are clipped away and must not reappear
  // at columns 0 and 639.
  screen.line(-20000, 10, 20000, 100, 3, LineMode::kBox);
  for (int x : {0, 320, 639}) {
    EXPECT_EQ(screen.point(x, 10), 3);
    EXPECT_EQ(screen.point(x, 100), 3);
    EXPECT_EQ(screen.point(x, 50), 0);
  }
  // The edges just drawn in colour 3 would otherwise be found by the next check.
  screen.cls();
  screen.line(-20000, -20000, 20000, 20000, 3, LineMode::kBox);
  EXPECT_TRUE(PixelsOf(screen, 3).empty()) << "all four edges lie off the screen";
  screen.line(-1000000, 340, 1000000, 1000000, 5, LineMode::kFilledBox);
  // Of the filled rows only 340 to 349 are on the page, ten in all.
  EXPECT_EQ(PixelsOf(screen, 5).size(), 640u * 10u);
  EXPECT_EQ(screen.pen_x(), 1000000) << "the pen follows even off the screen";
}

}  // namespace
