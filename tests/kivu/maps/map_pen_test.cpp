// The map's own line walk against the screen's: the same pixels, text and pen
// for every kind of segment a map has, on and off the page, solid and dashed,
// in each graphics mode.
#include "kivu/ui/map_pen.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "shared/platform/screen.h"
#include "tests/platform/font_fixture.h"

namespace kivu {
namespace {

using platform::Screen;

struct PenStep {
  bool starts_feature = false;
  int x = 0, y = 0;
  int colour = 0;
  std::uint16_t mask = 0xFFFF;
};

// Features of a few points each: mostly short steps on the page as a map's
// are, some long, some from well beyond an edge or far away, some crossing.
std::vector<PenStep> PenFeatures(unsigned seed) {
  std::mt19937 random(seed);
  const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  std::vector<PenStep> steps;
  int x = 320, y = 175;
  for (int feature = 0; feature < 400; ++feature) {
    const int colour = pick(0, 15);
    const std::uint16_t mask = pick(0, 2) == 0 ? 0x00FF : pick(0, 3) == 0 ? std::uint16_t(pick(0, 0xFFFF)) : 0xFFFF;
    const int points = pick(1, 12);
    for (int k = 0; k < points; ++k) {
      switch (pick(0, 9)) {
        case 0: x = pick(-1000000, 1000000), y = pick(-1000000, 1000000); break;
        case 1: x = pick(-700, 1400), y = pick(-400, 800); break;
        case 2: x = pick(0, 639), y = pick(0, 349); break;
        case 3: x = pick(-3, 2) + (pick(0, 1) ? 0 : 639), y = pick(-3, 2) + (pick(0, 1) ? 0 : 199); break;
        default: x += pick(-4, 4), y += pick(-4, 4); break;
      }
      steps.push_back({k == 0, x, y, colour, mask});
    }
  }
  return steps;
}

std::shared_ptr<Screen> PenTestScreen(int mode, bool page1) {
  auto s = std::make_shared<Screen>(font_test::MadeFont(14), font_test::MadeFont(8));
  EXPECT_TRUE(s->screen_mode(mode));
  if (page1) {
    EXPECT_TRUE(s->set_pages(1, 1));
  }
  s->color(7, 0);
  s->cls();
  // Text printed before the drawing: its pixels come out under the lines.
  s->locate(2, 3);
  s->print("DRAWING MAP");
  s->locate(s->text_lines(), 1);
  s->print("bottom row text");
  return s;
}

TEST(MapPen, DrawsTheScreensLinesPixelForPixel) {
  for (const int mode : {9, 8, 2}) {
    for (const bool page1 : {false, true}) {
      for (const unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(::testing::Message() << "mode " << mode << " page1 " << page1 << " seed " << seed);
        const std::vector<PenStep> steps = PenFeatures(seed);
        const auto expected = PenTestScreen(mode, page1);
        for (const PenStep& step : steps) {
          if (step.starts_feature) {
            expected->pset(step.x, step.y, step.colour);
          } else {
            expected->line(expected->pen_x(), expected->pen_y(), step.x, step.y, step.colour,
                           platform::LineMode::kLine, step.mask);
          }
        }
        const auto drawn = PenTestScreen(mode, page1);
        {
          MapPen pen(*drawn);
          for (const PenStep& step : steps) {
            if (step.starts_feature) {
              pen.start(step.x, step.y, step.colour);
            } else {
              pen.line_to(step.x, step.y, step.colour, step.mask);
            }
          }
        }
        const int page = drawn->active_page();
        const std::size_t size = std::size_t(Screen::kWidth) * std::size_t(drawn->height_px());
        const std::vector<std::uint8_t> want(expected->page_pixels(page), expected->page_pixels(page) + size);
        const std::vector<std::uint8_t> got(drawn->page_pixels(page), drawn->page_pixels(page) + size);
        std::size_t differing = 0;
        for (std::size_t i = 0; i < size; ++i) differing += want[i] != got[i];
        EXPECT_EQ(differing, 0u);
        EXPECT_EQ(drawn->pen_x(), expected->pen_x());
        EXPECT_EQ(drawn->pen_y(), expected->pen_y());
        EXPECT_EQ(drawn->text_row(2), expected->text_row(2));
      }
    }
  }
}

TEST(MapPen, LeavesThePenWhereItWasWhenNothingIsDrawn) {
  const auto s = PenTestScreen(9, false);
  s->set_pen(12, 34);
  { MapPen pen(*s); }
  EXPECT_EQ(s->pen_x(), 12);
  EXPECT_EQ(s->pen_y(), 34);
}

// A front end shows a new frame when the generation moves: it must move
// after the last pixel drawn, not only when the drawing starts.
TEST(MapPen, TheFinishedDrawingIsAChangeOfThePage) {
  const auto s = PenTestScreen(9, false);
  std::uint64_t started = 0;
  {
    MapPen pen(*s);
    started = s->generation();
    pen.start(10, 10, 14);
    pen.line_to(20, 12, 14, 0xFFFF);
  }
  EXPECT_GT(s->generation(), started);
  EXPECT_EQ(s->point(20, 12), 14);
}

}  // namespace
}  // namespace kivu
