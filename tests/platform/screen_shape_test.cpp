// Circles and arcs, flood fill, saved blocks.
#include <gtest/gtest.h>

#include <numbers>

#include "shared/platform/screen.h"
#include "tests/platform/screen_patch.h"

namespace {

using platform::Block;
using platform::LineMode;
using platform::PutMode;
using platform::Screen;
// Draws circles, arcs, fills and blocks on a Screen without fonts and checks the resulting pixels.
// Plain shapes are judged by the bounding box and count that ExtentOf gathers, outlines by the
// neighbours of each pixel, and mixed drawings by ExpectPatch against a text fixture. The circle
// tests that loop over radii build a new Screen for each shape, so pixels of one cannot count
// towards the next.
constexpr double kPi = std::numbers::pi;

// Starts inside out, so the first pixel found sets all four sides. If none is found, left stays
// above right and only the count of 0 means anything.
struct Extent {
  int left = 1 << 30, right = -(1 << 30), top = 1 << 30, bottom = -(1 << 30);
  int count = 0;
};

Extent ExtentOf(const Screen& screen, int colour) {
  Extent e;
  for (int y = 0; y < screen.height_px(); ++y) {
    for (int x = 0; x < Screen::kWidth; ++x) {
      if (screen.point(x, y) != colour) continue;
      e = {std::min(e.left, x), std::max(e.right, x), std::min(e.top, y), std::max(e.bottom, y), e.count + 1};
    }
  }
  return e;
}

int NeighboursOfColour(const Screen& screen, int x, int y, int colour) {
  int n = 0;
  for (int dy = -1; dy <= 1; ++dy) {
    // The test on dx and dy leaves out the pixel itself; each match adds 1.
    for (int dx = -1; dx <= 1; ++dx) n += (dx || dy) && screen.point(x + dx, y + dy) == colour;
  }
  return n;
}

TEST(ScreenCircle, RadiusAndAspectGiveTheExtents) {
  // An aspect up to 1 shrinks the height (20 * 0.5 = 10), one above 1 shrinks the width (20 / 2 =
  // 10). Radius 0 leaves a single point, and aspect 0 a flat line reaching 5 pixels to each side.
  const struct {
    double radius, aspect;
    int half_width, half_height;
  } cases[] = {{20, 1.0, 20, 20}, {20, 0.5, 20, 10}, {20, 2.0, 10, 20}, {30, Screen::kDefaultAspect, 30, 22},
               {0, 1.0, 0, 0},    {5, 0.0, 5, 0}};
  for (const auto& c : cases) {
    Screen screen(nullptr, nullptr);
    screen.ellipse(100, 100, c.radius, 9, c.aspect);
    const Extent e = ExtentOf(screen, 9);
    EXPECT_EQ(e.left, 100 - c.half_width) << "radius " << c.radius << " aspect " << c.aspect;
    EXPECT_EQ(e.right, 100 + c.half_width) << "radius " << c.radius << " aspect " << c.aspect;
    EXPECT_EQ(e.top, 100 - c.half_height) << "radius " << c.radius << " aspect " << c.aspect;
    EXPECT_EQ(e.bottom, 100 + c.half_height) << "radius " << c.radius << " aspect " << c.aspect;
    EXPECT_EQ(screen.pen_x(), 100);
    EXPECT_EQ(screen.pen_y(), 100);
  }
}

TEST(ScreenCircle, OutlineIsOneClosedLoopWithoutGaps) {
  for (double radius : {3.0, 8.0, 25.0, 160.0}) {
    for (double aspect : {1.0, 0.3, 3.0}) {
      Screen screen(nullptr, nullptr);
      screen.ellipse(320, 175, radius, 12, aspect);
      for (int y = 0; y < 350; ++y) {
        for (int x = 0; x < 640; ++x) {
          if (screen.point(x, y) == 12) {
            // A pixel with fewer than two neighbours of its colour would be the end of a broken
            // line.
            ASSERT_GE(NeighboursOfColour(screen, x, y, 12), 2) << "loose end at " << x << "," << y << ", radius "
                                                               << radius << " aspect " << aspect;
          }
        }
      }
      // Inside and outside stay apart: a fill from the centre does not leak out.
      screen.paint(320, 175, 4, 12);
      // The corner lies outside even the largest shape, radius 160 at aspect 1, which spans x 160
      // to 480 and y 15 to 335.
      EXPECT_EQ(screen.point(0, 0), 0) << "radius " << radius << " aspect " << aspect;
    }
  }
}

TEST(ScreenCircle, CircleAndArcsWithAspect) {
  Screen screen(nullptr, nullptr);
  // Centres are 20 pixels apart at y 8, so a radius of 8 reaches y 0 to 16 and all five shapes fit
  // one patch of 100 by 17.
  screen.circle(10, 8, 7, 15);
  screen.circle(30, 8, 8, 14, 0, kPi / 2, 1.0);          // the quarter from east to north
  screen.circle(50, 8, 8, 13, -kPi / 2, -kPi, 1.0);      // a quarter with both radius lines
  screen.circle(70, 8, 8, 11, 3 * kPi / 2, kPi / 2, 0.5);  // from south round through east to north
  screen.ellipse(90, 8, 7, 10, 1.6);
  screen_test::ExpectPatch(screen, "circle_arcs",
                           "circle r7 default aspect; arcs 0..pi/2, -pi/2..-pi, 3pi/2..pi/2 aspect .5; "
                           "ellipse aspect 1.6",
                           0, 0, 100, 17);
}

TEST(ScreenCircle, FarAndDegenerateCirclesAreSafe) {
  Screen screen(nullptr, nullptr);
  // None of the first five circles may leave a pixel: two outlines run far off the screen, one of
  // them with an end angle past a full turn, and the rest have a NaN centre, a negative radius and
  // an infinite radius.
  screen.circle(320, 175, 1e6, 7);
  screen.circle(-1e7, 5e6, 1e7, 7, 0, 7, 1e-9);
  screen.circle(std::numeric_limits<double>::quiet_NaN(), 0, 5, 7);
  screen.circle(10, 10, -5, 7);
  screen.circle(10, 10, std::numeric_limits<double>::infinity(), 7);
  EXPECT_EQ(ExtentOf(screen, 7).count, 0);
  screen.circle(320, 175, 400, 7);  // larger than the screen: its visible parts only
  EXPECT_GT(ExtentOf(screen, 7).count, 0);
}

TEST(ScreenPaint, FillsUpToItsBorderOnly) {
  Screen screen(nullptr, nullptr);
  screen.line(10, 10, 30, 20, 4, LineMode::kBox);
  screen.line(15, 12, 25, 18, 2, LineMode::kBox);  // pixels of the fill colour inside: passable
  screen.paint(20, 15, 2, 4);
  // The box from 10,10 to 30,20 has its interior at x 11 to 29 and y 11 to 19. Filling all of it
  // means the fill went through the inner box, already of colour 2, and on to the outer border.
  for (int y = 11; y <= 19; ++y) {
    for (int x = 11; x <= 29; ++x) EXPECT_EQ(screen.point(x, y), 2) << x << "," << y;
  }
  EXPECT_EQ(screen.point(9, 15), 0);
  EXPECT_EQ(screen.point(31, 15), 0);
  EXPECT_EQ(screen.point(10, 10), 4);
  EXPECT_EQ(screen.pen_x(), 20);
}

TEST(ScreenPaint, PatchStopsAtTheBorder) {
  Screen screen(nullptr, nullptr);
  // Radius 10 with aspect 0.8 gives a half height of 8, so the ellipse spans x 2 to 22 and y 1 to
  // 17, just inside the patch's 18 rows.
  screen.circle(12, 9, 10, 14, 0, 2 * kPi, 0.8);
  screen.line(4, 9, 20, 9, 1);  // a bar of another colour inside is filled over
  screen.line(12, 0, 12, 4, 14);  // a spur of the border splits nothing
  screen.paint(12, 6, 6, 14);
  screen.line(30, 2, 40, 16, 5, LineMode::kBox);
  // This dot is neither the fill nor the border colour, so the paint below has to cover it.
  screen.pset(35, 9, 3);
  screen.paint(33, 5, 5);  // default border: the fill colour
  screen_test::ExpectPatch(screen, "paint", "fill inside an ellipse up to its border; fill of a box", 0, 0, 42, 18);
}

TEST(ScreenPaint, StartOutsideOrOnTheBorderDoesNothing) {
  Screen screen(nullptr, nullptr);
  screen.line(0, 0, 9, 9, 4, LineMode::kBox);
  const auto before = screen_test::PatchText(screen, 0, 0, 640, 350);
  // The starts are left of the screen, one row below the last (349), on the border itself, and far
  // outside with the default border.
  screen.paint(-1, 5, 2, 4);
  screen.paint(5, 350, 2, 4);
  screen.paint(0, 0, 2, 4);
  screen.paint(100000, -100000, 2);
  EXPECT_EQ(screen_test::PatchText(screen, 0, 0, 640, 350), before);
}

TEST(ScreenPaint, WholeScreenAlreadyOfTheFillColourEnds) {
  Screen screen(nullptr, nullptr);
  screen.color(7, 3);
  screen.cls();
  // Colour cannot tell a visited pixel from a new one here, so the fill needs some other way to
  // know it has finished.
  screen.paint(320, 175, 3, 9);  // every pixel passable and already filled
  EXPECT_EQ(ExtentOf(screen, 3).count, 640 * 350);
  // The border defaults to 9, which is nowhere on the page, so the fill runs to the screen edges.
  screen.paint(320, 175, 9);
  EXPECT_EQ(ExtentOf(screen, 9).count, 640 * 350);
}

TEST(ScreenBlock, GetAndPutInBothModes) {
  Screen screen(nullptr, nullptr);
  screen.line(5, 5, 8, 7, 6, LineMode::kFilledBox);
  screen.pset(5, 5, 1);
  const Block block = screen.get_block(8, 7, 5, 5);  // corners in any order
  ASSERT_EQ(block.width_px, 4);
  ASSERT_EQ(block.height_px, 3);
  EXPECT_EQ(block.x_px, 5);
  EXPECT_EQ(block.y_px, 5);
  EXPECT_EQ(block.pixels[0], 1);
  // Pixels are stored row by row from the top left, so index 11 (4 * 3 - 1) is the bottom right
  // corner.
  EXPECT_EQ(block.pixels[11], 6);

  screen.put_block(20, 20, block);
  EXPECT_EQ(screen.point(20, 20), 1);
  EXPECT_EQ(screen.point(23, 22), 6);
  screen.line(30, 20, 33, 22, 3, LineMode::kFilledBox);
  screen.put_block(30, 20, block, PutMode::kXor);
  // 3 ^ 1 is 2 and 3 ^ 6 is 5; applying the same block again gives 2 ^ 1 = 3 and 5 ^ 6 = 3.
  EXPECT_EQ(screen.point(30, 20), 3 ^ 1);
  EXPECT_EQ(screen.point(31, 21), 3 ^ 6);
  screen.put_block(30, 20, block, PutMode::kXor);
  EXPECT_EQ(screen.point(30, 20), 3) << "a second XOR restores";
  EXPECT_EQ(screen.point(33, 22), 3);
}

TEST(ScreenBlock, ClippedAtTheEdges) {
  Screen screen(nullptr, nullptr);
  screen.line(0, 0, 639, 349, 2, LineMode::kFilledBox);
  // Of x -5 to 2 and y -5 to 1 only x 0 to 2 and y 0 to 1 are on the screen, hence 3 by 2. The
  // block's position is that of the clipped corner, not the one asked for.
  Block edge = screen.get_block(-5, -5, 2, 1);
  EXPECT_EQ(edge.width_px, 3);
  EXPECT_EQ(edge.height_px, 2);
  EXPECT_EQ(edge.x_px, 0);
  EXPECT_EQ(edge.y_px, 0);
  EXPECT_EQ(screen.get_block(700, 0, 800, 10).pixels.size(), 0u);

  Block cross;
  cross.width_px = cross.height_px = 4;
  cross.pixels.assign(16, 5);
  // At -2,-2 the 4 by 4 block covers up to 1,1, and at 638,348 only its first two columns and rows
  // fit. The other two positions lie far off either side.
  for (const auto& [x, y] : {std::pair{-2, -2}, std::pair{638, 348}, std::pair{-1000000, 5}, std::pair{2147483600, 5}}) {
    screen.put_block(x, y, cross);
  }
  EXPECT_EQ(screen.point(0, 0), 5);
  EXPECT_EQ(screen.point(1, 1), 5);
  EXPECT_EQ(screen.point(2, 2), 2);
  EXPECT_EQ(screen.point(639, 349), 5);
  EXPECT_EQ(screen.point(637, 347), 2);

  Block broken;
  broken.width_px = 10;
  broken.height_px = 10;
  broken.pixels.assign(3, 7);
  screen.put_block(0, 0, broken);  // pixels do not match its size: ignored
  EXPECT_EQ(screen.point(0, 0), 5);
}

// A wide block (the row copy takes eight pixels at a time) lands whole, its
// colour indices held to the 16 colours.
TEST(ScreenBlock, AWideBlockIsCopiedWholeInSixteenColours) {
  Screen screen(nullptr, nullptr);
  Block wide;
  // 21 is two runs of eight and five left over, so the copy of the odd tail is tested too.
  wide.width_px = 21;
  wide.height_px = 2;
  // i * 7 reaches 287 and wraps at 256 in a byte. As 256 is a multiple of 16, the low four bits
  // compared below are unchanged: 259 is stored as 3, and both give 3.
  for (int i = 0; i < 42; ++i) wide.pixels.push_back(std::uint8_t(i * 7));
  screen.put_block(3, 4, wide);
  for (int i = 0; i < 42; ++i) EXPECT_EQ(screen.point(3 + i % 21, 4 + i / 21), (i * 7) & 15) << i;
  // The block fills x 3 to 23, so 2 and 24 are the columns just beside it.
  EXPECT_EQ(screen.point(2, 4), 0);
  EXPECT_EQ(screen.point(24, 4), 0);
}

}  // namespace
