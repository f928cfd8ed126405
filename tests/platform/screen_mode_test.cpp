// Graphics modes, the adapter's capabilities and the two pages.
#include <gtest/gtest.h>

#include "shared/platform/screen.h"

namespace {

using platform::Screen;
using platform::ScreenCaps;

// The text rows fill each mode's height: 25 x 14 = 350 and 25 x 8 = 200. 43 lines of 8 pixels need
// 344, which only mode 9 has room for. One screen goes through all the cases, so the 25 lines
// expected in mode 8 also show that a change of mode undoes the 43 lines set just before.
TEST(ScreenMode, SizesAndTextRowsOfEachMode) {
  Screen screen(nullptr, nullptr);
  const struct {
    int mode, height_px, lines, row_px;
    bool lines43;
  } cases[] = {{9, 350, 25, 14, true}, {8, 200, 25, 8, false}, {2, 200, 25, 8, false}};
  for (const auto& c : cases) {
    ASSERT_TRUE(screen.screen_mode(c.mode));
    EXPECT_EQ(screen.mode(), c.mode);
    EXPECT_EQ(screen.height_px(), c.height_px);
    EXPECT_EQ(screen.text_lines(), c.lines);
    EXPECT_EQ(screen.row_px(), c.row_px);
    EXPECT_EQ(screen.set_text_lines(43), c.lines43) << "mode " << c.mode;
    EXPECT_EQ(screen.point(639, c.height_px - 1), 0);
    // Rows count from 0, so height_px is the first row outside, and a pixel off the page reads -1,
    // which is no colour.
    EXPECT_EQ(screen.point(0, c.height_px), -1);
  }
  EXPECT_FALSE(screen.screen_mode(12));
  EXPECT_FALSE(screen.set_text_lines(50));
}

// The background follows the same rule as drawing: after color(7, 1) the non-zero background 1
// makes cls() fill the page with 15.
TEST(ScreenMode, TwoColourModeShowsAnyColourAsWhite) {
  Screen screen(nullptr, nullptr);
  ASSERT_TRUE(screen.screen_mode(2));
  for (int colour : {1, 4, 7, 14, 15}) {
    screen.pset(10, 10, colour);
    EXPECT_EQ(screen.point(10, 10), 15) << colour;
  }
  screen.pset(10, 10, 0);
  EXPECT_EQ(screen.point(10, 10), 0);
  screen.line(0, 5, 20, 5, 3);
  EXPECT_EQ(screen.point(20, 5), 15);
  screen.color(7, 1);
  screen.cls();
  EXPECT_EQ(screen.point(100, 100), 15);
  EXPECT_EQ(screen.visible_rgb().size(), 640u * 200u);
}

// A refused screen_mode() returns false and leaves the current mode as it was, so a caller can try
// the modes from the best down.
TEST(ScreenMode, CapsDriveTheFallBacks) {
  ScreenCaps no_ega;
  no_ega.mode9 = false;
  Screen screen(nullptr, nullptr, no_ega);
  EXPECT_EQ(screen.mode(), 8) << "starts in the best mode offered";
  EXPECT_FALSE(screen.screen_mode(9));
  EXPECT_EQ(screen.mode(), 8);

  ScreenCaps cga_only;
  cga_only.mode9 = cga_only.mode8 = false;
  Screen cga(nullptr, nullptr, cga_only);
  EXPECT_EQ(cga.mode(), 2);
  EXPECT_FALSE(cga.screen_mode(8));
  EXPECT_TRUE(cga.screen_mode(2));

  ScreenCaps no_43;
  no_43.lines43 = false;
  Screen small(nullptr, nullptr, no_43);
  EXPECT_FALSE(small.set_text_lines(43));
  EXPECT_EQ(small.text_lines(), 25);
  EXPECT_TRUE(small.set_text_lines(25));

  ScreenCaps one_page;
  one_page.page1 = false;
  Screen single(nullptr, nullptr, one_page);
  EXPECT_FALSE(single.set_pages(1, 0));
  EXPECT_FALSE(single.set_pages(0, 1));
  EXPECT_TRUE(single.set_pages(0, 0));
  // A page the adapter lacks has no pixels, so a caller has to check for null before indexing.
  EXPECT_EQ(single.page_pixels(1), nullptr);
  EXPECT_NE(single.page_pixels(0), nullptr);
}

TEST(ScreenMode, FortyThreeLinesClearTheScreen) {
  Screen screen(nullptr, nullptr);
  screen.print("text");
  screen.pset(5, 5, 9);
  ASSERT_TRUE(screen.set_text_lines(43));
  EXPECT_EQ(screen.text_lines(), 43);
  EXPECT_EQ(screen.row_px(), 8);
  EXPECT_EQ(screen.text_at(1, 1, 4), "    ");
  EXPECT_EQ(screen.point(5, 5), 0);
}

// set_pages() takes the active page first, then the visible one. Drawing, point() and text_at()
// work on the active page, visible_rgb() on the visible one.
TEST(ScreenPages, DrawingGoesToTheActivePageWhileTheVisibleOneShows) {
  Screen screen(nullptr, nullptr);
  screen.pset(1, 1, 4);
  ASSERT_TRUE(screen.set_pages(1, 0));
  screen.pset(2, 2, 9);
  screen.print("page one");
  EXPECT_EQ(screen.point(1, 1), 0) << "point reads the active page";
  // Pixels lie row by row, 640 to a row, so (2,2) is at 2 * 640 + 2 = 1282.
  EXPECT_EQ(screen.page_pixels(0)[2 * 640 + 2], 0);
  EXPECT_EQ(screen.page_pixels(1)[2 * 640 + 2], 9);
  EXPECT_EQ(screen.visible_rgb()[1 * 640 + 1], 0xAA0000u) << "page 0 still shows";
  ASSERT_TRUE(screen.set_pages(0, 0));
  EXPECT_EQ(screen.text_at(1, 1, 8), "        ") << "each page has its own cells";
  // The source comes first, then the target. The copy replaces pixels and text cells alike, so the
  // colour 4 at (1,1) is gone afterwards.
  screen.copy_page(1, 0);
  EXPECT_EQ(screen.point(2, 2), 9);
  EXPECT_EQ(screen.point(1, 1), 0);
  EXPECT_EQ(screen.text_at(1, 1, 8), "page one");
  EXPECT_FALSE(screen.set_pages(2, 0));
  EXPECT_FALSE(screen.set_pages(0, -1));
  screen.copy_page(0, 5);  // no such page: nothing happens
}

TEST(ScreenPages, VisibleRgbUsesTheEgaPalette) {
  Screen screen(nullptr, nullptr);
  // Colour 6 is the odd one out: the pattern of its neighbours would make it 0xAAAA00, but its
  // green is halved, which gives brown.
  const std::uint32_t expected[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                      0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                      0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
  for (int c = 0; c < 16; ++c) {
    EXPECT_EQ(platform::kEgaPalette[std::size_t(c)], expected[c]);
    screen.pset(c, 0, c);
  }
  const auto rgb = screen.visible_rgb();
  ASSERT_EQ(rgb.size(), 640u * 350u);
  for (int c = 0; c < 16; ++c) EXPECT_EQ(rgb[std::size_t(c)], expected[c]);
}

TEST(ScreenPages, GenerationMovesOnEveryChangeOnly) {
  Screen screen(nullptr, nullptr);
  // Any difference in the counter counts as a change, so the test does not depend on how far one
  // action moves it.
  const auto changes = [&](auto&& action) {
    const auto before = screen.generation();
    action();
    return screen.generation() != before;
  };
  EXPECT_TRUE(changes([&] { screen.pset(1, 1, 2); }));
  EXPECT_TRUE(changes([&] { screen.print("x"); }));
  EXPECT_TRUE(changes([&] { screen.line(0, 0, 9, 9, 3); }));
  EXPECT_TRUE(changes([&] { screen.circle(50, 50, 10, 3); }));
  EXPECT_TRUE(changes([&] { screen.paint(100, 100, 5); }));
  EXPECT_TRUE(changes([&] { screen.cls(); }));
  // Page 1 is visible from here on, so the copy that follows changes what is on show.
  EXPECT_TRUE(changes([&] { screen.set_pages(0, 1); }));
  EXPECT_TRUE(changes([&] { screen.copy_page(0, 1); }));
  EXPECT_FALSE(changes([&] { screen.point(1, 1); }));
  EXPECT_FALSE(changes([&] { screen.text_at(1, 1, 5); }));
  EXPECT_FALSE(changes([&] { screen.locate(3, 3); }));
  EXPECT_FALSE(changes([&] { screen.visible_rgb(); }));
}

}  // namespace
