// Area objects: the shapes of the ten types and the dashed corridor.
#include <cmath>

#include "tests/kivu/display/symbol_fixture.h"

namespace kivu::testing {
namespace {

class AreaTest : public SymbolTest {
 protected:
  // An area from (kX, kY) to (second_x, second_y).
  void Area(int colour, int type, int second_x, int second_y, float width = 0) {
    // Each shape starts on a cleared screen, so a pixel left by an earlier one cannot satisfy or
    // spoil a check.
    screen().cls();
    // Colour and type travel in one number: colour 12 with type 5 is 125. The second corner is
    // passed with y before x.
    DrawSymbol(st(), "\\l", static_cast<float>(second_y), static_cast<float>(second_x), kX, kY, 10 * colour + type,
               width);
  }
};

TEST_F(AreaTest, TypesDrawTheirShapes) {
  Area(12, 5, kX + 6, kY);
  // The point lies 3 pixels from the centre of a circle of radius 6, so it is lit only when the
  // circle is filled.
  EXPECT_EQ(screen().point(kX + 3, kY), 12) << "type 5 is a filled circle";
  Area(12, 0, kX + 6, kY);
  EXPECT_EQ(screen().point(kX + 3, kY), 0) << "type 0 is an open circle";
  EXPECT_EQ(screen().point(kX + 6, kY), 12);
  Area(3, 1, kX + 10, kY - 10);
  EXPECT_EQ(screen().point(kX + 5, kY - 5), 3) << "type 1 is a line";
  Area(3, 4, kX + 10, kY - 10);
  EXPECT_EQ(screen().point(kX + 10, kY - 5), 3) << "type 4 is a box";
  EXPECT_EQ(screen().point(kX + 5, kY - 5), 0);
  Area(3, 9, kX + 10, kY - 10);
  EXPECT_EQ(screen().point(kX + 5, kY - 5), 3) << "type 9 is a filled box";
  Area(3, 2, kX + 10, kY - 10);
  EXPECT_EQ(LitPixels(), 1) << "type 2 is only the point";
}

TEST_F(AreaTest, TrianglesHaveTheirApexAtTheSecondCorner) {
  Area(6, 3, kX + 10, kY - 10);
  // The apex is at +10 and the first corner at 0, so the base ends as far on the other side, at
  // +20. The point at +15, half-way up, lies on the right-hand edge.
  EXPECT_EQ(screen().point(kX + 20, kY), 6) << "the base reaches the mirrored corner";
  EXPECT_EQ(screen().point(kX + 15, kY - 5), 6);
  EXPECT_EQ(screen().point(kX + 10, kY - 3), 0) << "type 3 is open";
  Area(6, 8, kX + 10, kY - 10);
  EXPECT_EQ(screen().point(kX + 10, kY - 3), 6) << "type 8 is filled";
}

TEST_F(AreaTest, CorridorIsDashedAroundTheSegment) {
  Area(2, 6, kX + 100, kY, 10);
  int above = 0, below = 0;
  for (int x = kX; x <= kX + 100; ++x) {
    // The width of 10 is in horizontal pixels. Upwards it is divided by the aspect, 10 / 1.219 =
    // 8.2, so the edge runs about 8 pixels from the segment. Each comparison adds 1 for a lit
    // pixel, out of 101 columns.
    above += screen().point(x, static_cast<int>(std::lround(kY - 10 / 1.2190475))) == 2;
    below += screen().point(x, static_cast<int>(std::lround(kY + 10 / 1.2190475))) == 2;
  }
  EXPECT_GT(above, 30);
  EXPECT_LT(above, 80) << "dashes leave gaps";
  EXPECT_EQ(above, below);
}

TEST_F(AreaTest, VerticalSegmentGetsAHorizontalCorridor) {
  Area(2, 6, kX, kY - 100, 10);
  // Sideways the width is multiplied instead: 10 * 1.219 rounds to 12 pixels.
  const int dx = static_cast<int>(std::lround(10 * 1.2190475));
  int left = 0, right = 0;
  for (int y = kY - 100; y <= kY; ++y) {
    left += screen().point(kX - dx, y) == 2;
    right += screen().point(kX + dx, y) == 2;
  }
  EXPECT_GT(left, 30);
  EXPECT_GT(right, 30);
}

TEST_F(AreaTest, OddCornersAndWidthsDoNotFail) {
  for (int type = 0; type < 10; ++type) {
    screen().cls();
    DrawSymbol(st(), "\\l", NAN, INFINITY, kX, kY, 150 + type, NAN);
    DrawSymbol(st(), "\\l", 1e30f, -1e30f, kX, kY, -7 - type, 1e30f);
    // Here the second corner falls on the first, which gives a shape of no size. Together with the
    // NaN, infinite and negative input above, the test passes if every call returns.
    DrawSymbol(st(), "\\l", kY, kX, kX, kY, 10 * type, 5);
  }
  SUCCEED();
}

}  // namespace
}  // namespace kivu::testing
