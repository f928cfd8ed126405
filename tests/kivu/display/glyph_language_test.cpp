// The glyph language: pen moves, prefixes, colour, turning and bounds.
#include "kivu/ui/glyph_language.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "shared/platform/screen.h"

namespace kivu {
namespace {

using Pixels = std::set<std::pair<int, int>>;

// One program for the pen, run from a fresh screen, with the complete set of pixels it must leave
// lit, so a stray pixel fails the case just as a missing one does.
struct GlyphCase {
  const char* glyph;
  Pixels lit;                 // pixels drawn, starting from (10, 10)
  std::pair<int, int> pen;    // where the pen is left
};

// Colour 0 counts as unlit, which is why "c0r3" expects no pixels although its pen still travels
// to (13, 10).
Pixels Lit(const platform::Screen& s) {
  Pixels lit;
  for (int y = 0; y < s.height_px(); ++y) {
    for (int x = 0; x < platform::Screen::kWidth; ++x) {
      if (s.point(x, y) != 0) lit.insert({x, y});
    }
  }
  return lit;
}

class GlyphLanguageTest : public ::testing::TestWithParam<GlyphCase> {};

TEST_P(GlyphLanguageTest, DrawsAndLeavesThePen) {
  platform::Screen screen(nullptr, nullptr);
  screen.set_pen(10, 10);
  GlyphPen pen(screen, 15);
  pen.Run(GetParam().glyph);
  EXPECT_EQ(Lit(screen), GetParam().lit) << GetParam().glyph;
  EXPECT_EQ(std::make_pair(screen.pen_x(), screen.pen_y()), GetParam().pen) << GetParam().glyph;
}

// The prefixes b and n affect just the move after them: "br2d" goes to (12, 10) unseen and then
// draws down, while "nr2d" draws right, returns to (10, 10) and draws down from there. A turn
// stays in force until the next one, so "ta90r2" sends a right move upwards to (10, 8), and
// "TA-90r2TA0r" needs TA0 to go right again.
INSTANTIATE_TEST_SUITE_P(
    Commands, GlyphLanguageTest,
    ::testing::Values(
        GlyphCase{"r2", {{10, 10}, {11, 10}, {12, 10}}, {12, 10}},
        GlyphCase{"R", {{10, 10}, {11, 10}}, {11, 10}},
        GlyphCase{"u1d2", {{10, 9}, {10, 10}, {10, 11}}, {10, 11}},
        GlyphCase{"l", {{9, 10}, {10, 10}}, {9, 10}},
        GlyphCase{"e2", {{10, 10}, {11, 9}, {12, 8}}, {12, 8}},
        GlyphCase{"f1g1h1", {{10, 10}, {11, 11}, {10, 12}, {9, 11}}, {9, 11}},
        GlyphCase{"br2d", {{12, 10}, {12, 11}}, {12, 11}},
        GlyphCase{"nr2d", {{10, 10}, {11, 10}, {12, 10}, {10, 11}}, {10, 11}},
        GlyphCase{"bm20,5r", {{20, 5}, {21, 5}}, {21, 5}},
        GlyphCase{"bm+3,-2r", {{13, 8}, {14, 8}}, {14, 8}},
        GlyphCase{"m-2,+2", {{10, 10}, {9, 11}, {8, 12}}, {8, 12}},
        GlyphCase{"ta90r2", {{10, 10}, {10, 9}, {10, 8}}, {10, 8}},
        GlyphCase{"TA-90r2TA0r", {{10, 10}, {10, 11}, {10, 12}, {11, 12}}, {11, 12}},
        GlyphCase{"b", {}, {10, 10}},
        GlyphCase{"zqk!@ bu", {}, {10, 9}},
        GlyphCase{"c0r3", {}, {13, 10}}));

// The point at (11, 10) lies on the first stroke, from 10 to 12, so the second stroke in another
// colour cannot touch it. Colours keep their low four bits: 99 & 15 is 3.
TEST(GlyphLanguage, ColourCommandSetsThePen) {
  platform::Screen screen(nullptr, nullptr);
  screen.set_pen(10, 10);
  GlyphPen pen(screen, 15);
  pen.Run("c4r2c99r");
  EXPECT_EQ(screen.point(11, 10), 4);
  EXPECT_EQ(pen.colour(), 99 & 15);
}

TEST(GlyphLanguage, HugeNumbersStayBounded) {
  platform::Screen screen(nullptr, nullptr);
  screen.set_pen(10, 10);
  GlyphPen pen(screen, 15);
  pen.Run("r99999999999999999999d99999999m-99999999999,+99999999999ta99999999999e99999999mx,yc-5");
  EXPECT_LT(std::abs(screen.pen_x()), 10000000);
  EXPECT_LT(std::abs(screen.pen_y()), 10000000);
  EXPECT_EQ(screen.point(639, 10), 15) << "the long line is clipped to the screen";
}

}  // namespace
}  // namespace kivu
