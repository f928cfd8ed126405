// The map cursor: its image and readout, the cursor keys and the mouse.
#include "kivu/ui/cursor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <tuple>

#include "kivu/app/key_commands.h"
#include "kivu/station/geometry.h"
#include "shared/platform/keys.h"
#include "tests/kivu/station_fixture.h"

namespace kivu {
namespace {

namespace keys = platform::keys;

// Checks the map cursor by the pixels it leaves, the text it prints and the position it holds in
// st(). The fixture puts view and cursor on the same point, 40 N 77 W, so each move can be
// measured from the centre. Keys go through the keyboard queue and DispatchKey, while mouse states
// go to MouseToKey, which moves the cursor itself and returns a key string for the buttons.
// Longitude is positive west throughout, and the mouse tests depend on the fake clock because
// clicks too close together are dropped.
constexpr int kLeft = 1;
constexpr int kRight = 2;
const std::string kHomeKey = keys::Extended(keys::kHome);

class CursorTest : public testing::StationTest {
 protected:
  // The projection is computed after the view is set, since drawing and mouse positions depend on
  // it. The block taken around the circle is 9 by 7 pixels, from 4 left and 3 above its centre;
  // the screen is then cleared so that tests start without the circle.
  CursorTest() {
    screen().screen_mode(9);
    st().screen.CurrentPage = Page::kMap;
    st().view = {40, 77, 64};
    ComputeProjection(st());
    st().CursorLat = 40;
    st().CursorLon = 77;
    screen().circle(100, 100, 4, 14);  // the cursor image as start-up makes it
    st().CursorImage = screen().get_block(96, 97, 104, 103);
    screen().cls();
  }
  // Returns a copy of the active page, so a picture taken before drawing stays as it was when the
  // page changes.
  std::vector<std::uint8_t> Pixels() {
    const std::uint8_t* p = screen().page_pixels(screen().active_page());
    return {p, p + platform::Screen::kWidth * screen().height_px()};
  }
  // The full second before each click keeps it outside the 0.2 seconds in which a second mouse key
  // is dropped. Tests of that interval call MouseToKey directly.
  std::string Click(int x, int y, int buttons) {
    devices().clock.advance(1);
    return MouseToKey(st(), x, y, buttons);
  }
  void Press(const std::string& key) {
    keyboard().push(key);
    DispatchKey(st());
  }
};

struct TextCase {
  float lat, lon;
  std::string text;
};

class CursorTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(CursorTextTest, DegreesAndMinutesAsInAPositionRecord) {
  EXPECT_EQ(CursorText(GetParam().lat, GetParam().lon), GetParam().text);
}

// Rounding has to carry into the degrees: 9.99999 x 6000 is 59999.94, which rounds to 60000 and
// reads 1000.00N, not 60 minutes. Zero takes N and W, and a value that is not a number reads as
// zero.
INSTANTIATE_TEST_SUITE_P(Cursor, CursorTextTest,
                         ::testing::Values(TextCase{40.5f, 77.25f, "4030.00N/07715.00W"},
                                           TextCase{-33.9f, -151.2f, "3354.00S/15112.00E"},
                                           TextCase{0, 0, "0000.00N/00000.00W"},
                                           TextCase{9.99999f, 179.99999f, "1000.00N/18000.00W"},
                                           TextCase{51.01234f, -0.5f, "5100.74N/00030.00E"},
                                           // Far off the globe: held to a million degrees.
                                           TextCase{1e30f, -1e30f, "100000000.00N/100000000.00E"},
                                           TextCase{std::numeric_limits<float>::quiet_NaN(), 0,
                                                    "0000.00N/00000.00W"}));

// The text is made digit by digit; it must read as the printf form did.
TEST(CursorText, ReadsAsThePrintfFormAcrossTheGlobe) {
  auto printf_form = [](float lat, float lon) {
    std::string out;
    for (const auto& [v, width, pos, neg] : {std::tuple{lat, 2, 'N', 'S'}, std::tuple{lon, 3, 'W', 'E'}}) {
      // NaN is replaced first, because lround has no defined result for it. The limit of a million
      // degrees does take effect here: the loop makes latitudes up to 1.2 million.
      const double magnitude = std::isnan(v) ? 0.0 : std::min(std::fabs(static_cast<double>(v)), 1e6);
      // Degrees become whole hundredths of a minute before they are split, so the parts cannot
      // disagree. 40.5 gives 243000: 40 degrees, 30 minutes and 00 hundredths.
      const long h = std::lround(magnitude * 6000);
      char text[32];
      std::snprintf(text, sizeof text, "%0*ld%02ld.%02ld%c", width, h / 6000, h % 6000 / 100, h % 100,
                    v < 0 ? neg : pos);
      out += (out.empty() ? "" : "/") + std::string(text);
    }
    return out;
  };
  // The fixed seed repeats the same values on each run with a given library, so a mismatch can be
  // reproduced.
  std::mt19937 random(26);
  std::uniform_real_distribution<float> degrees(-400, 400);
  for (int i = 0; i < 5000; ++i) {
    const float lat = i % 50 == 0 ? degrees(random) * 3000 : degrees(random);
    const float lon = degrees(random);
    ASSERT_EQ(CursorText(lat, lon), printf_form(lat, lon)) << lat << " " << lon;
  }
}

TEST_F(CursorTest, DrawingXorsTheImageAtTheProjectedCursorAndPrintsThePosition) {
  st().CursorLat = 40.5f;
  st().CursorLon = 77.25f;
  DrawCursor(st());
  const int x = static_cast<int>(std::lround(ProjectX(st(), 77.25f)));
  const int y = static_cast<int>(std::lround(ProjectY(st(), 40.5f)));
  // XOR onto blank pixels gives the image itself, so this comparison holds just because nothing
  // lies under the cursor.
  EXPECT_EQ(screen().get_block(x - 4, y - 3, x + 4, y + 3).pixels, st().CursorImage.pixels);
  EXPECT_EQ(screen().text_at(2, 3, 8), "4030.00N");
  // Longitude has three digits of degrees and starts one column further left, so both lines end in
  // the same column.
  EXPECT_EQ(screen().text_at(3, 2, 9), "07715.00W");
}

TEST_F(CursorTest, MovingTheCursorLeavesNoTrace) {
  // The diagonal runs close to the screen centre, so the cursor is drawn over coloured pixels as
  // well as blank ones.
  screen().line(0, 0, 639, 349, 4);
  const std::vector<std::uint8_t> before = Pixels();
  // The cursor must be on the screen before it moves: XOR removes an image by drawing it a second
  // time, and without a first drawing that would add one. The comparison covers the whole page, so
  // the printed position has to vanish too.
  DrawCursor(st());
  MoveCursor(st(), 0.1f, 0.1f);
  EraseCursor(st());
  EXPECT_EQ(Pixels(), before);
}

TEST_F(CursorTest, OffTheMapTheCursorIsNotDrawn) {
  st().screen.CurrentPage = Page::kPositions;
  const std::vector<std::uint8_t> before = Pixels();
  MoveCursor(st(), 0.1f, 0);
  EXPECT_EQ(Pixels(), before);
  EXPECT_FLOAT_EQ(st().CursorLat, 40.1f) << "the position still moves";
}

struct KeyCase {
  std::string key;
  float north_px, east_px;  // the move in pixels at YScale 1
};

// WithParamInterface adds just the parameter, since CursorTest already brings the test base class.
class CursorKeyTest : public CursorTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(CursorKeyTest, CursorKeysMoveByUnitsOverCursorStep) {
  const KeyCase& c = GetParam();
  // At range 64 a degree is 156.25 pixels, so an arrow key's 5 pixels move the cursor 0.032
  // degrees and a digit key's 20 pixels 0.128.
  const float step = 10000.0f / 64;
  Press(c.key);
  EXPECT_NEAR(st().CursorLat, 40 + c.north_px / step, 1e-5);
  EXPECT_NEAR(st().CursorLon, 77 - c.east_px / step, 1e-5) << "longitude is positive west";
}

INSTANTIATE_TEST_SUITE_P(Cursor, CursorKeyTest,
                         ::testing::Values(KeyCase{keys::Extended(keys::kUp), 5, 0},
                                           KeyCase{keys::Extended(keys::kDown), -5, 0},
                                           KeyCase{keys::Extended(keys::kRight), 0, 5},
                                           KeyCase{keys::Extended(keys::kLeft), 0, -5}, KeyCase{"8", 20, 0},
                                           KeyCase{"2", -20, 0}, KeyCase{"4", 0, -20}, KeyCase{"6", 0, 20}));

TEST_F(CursorTest, EscBringsTheCursorBackToTheCentre) {
  MoveCursor(st(), 1, 1);
  Press(std::string(1, keys::kEsc));
  EXPECT_EQ(st().CursorLat, 40);
  EXPECT_EQ(st().CursorLon, 77);
}

TEST_F(CursorTest, TheCursorGoesOntoAPListEntry) {
  // 41 degrees 30 minutes south is -41.5 and 10 degrees 15 minutes east is -10.25. Slot 1 stays
  // empty although the count covers it, and 500 lies beyond the count; both must leave the cursor
  // alone.
  st().tables.PosList[2] = Line80("W2BBB     @121212z4130.00S/01015.00E>");
  st().tables.PosCount = 2;
  PutCursorOn(st(), 2);
  EXPECT_FLOAT_EQ(st().CursorLat, -41.5f);
  EXPECT_FLOAT_EQ(st().CursorLon, -10.25f);
  PutCursorOn(st(), 1);  // an empty record
  PutCursorOn(st(), 500);
  EXPECT_FLOAT_EQ(st().CursorLat, -41.5f);
}

TEST_F(CursorTest, ThePointerTakesTheCursorWithIt) {
  MouseToKey(st(), 400, 100, 0);
  float lat = 0;
  float lon = 0;
  Unproject(st(), 400, 100, &lat, &lon);
  EXPECT_FLOAT_EQ(st().CursorLat, lat);
  EXPECT_FLOAT_EQ(st().CursorLon, lon);
  // Moves the cursor away without the pointer, so the next call would pull it back if it did not
  // compare the pointer with its last place.
  st().CursorLat = 40;
  MouseToKey(st(), 400, 100, 0);
  EXPECT_EQ(st().CursorLat, 40) << "a pointer that did not move leaves the cursor";
}

struct ZoomBarCase {
  int x_px;
  float range;
};

class CursorZoomBarTest : public CursorTest, public ::testing::WithParamInterface<ZoomBarCase> {};

TEST_P(CursorZoomBarTest, ALeftClickOnTheZoomBarScalesTheRange) {
  float lat = 0;
  float lon = 0;
  // Taken before the clicks, because the zoom changes the range and the same pixel would then give
  // another position.
  Unproject(st(), 330, 150, &lat, &lon);
  EXPECT_EQ(Click(330, 150, kRight), "c");
  EXPECT_EQ(screen().text_at(13, 26, 29), "ZOOM .1 .2 .5  1  2  4  8  16");
  MouseToKey(st(), 320, 175, 0);  // the pointer re-centred
  EXPECT_EQ(Click(GetParam().x_px, 175, kLeft), kHomeKey);
  EXPECT_FLOAT_EQ(st().view.range, GetParam().range);
  EXPECT_EQ(st().CursorLat, lat) << "the cursor of the right click is back";
  EXPECT_EQ(st().CursorLon, lon);
  EXPECT_EQ(Click(GetParam().x_px, 175, kLeft), "\r") << "the bar is gone";
}

// Each factor of two is 24 pixels wide, three text columns, with factor 1 from 312 to 335. At 311
// the range halves to 32 and at 336 it doubles to 128. The label .1 stands for an eighth: x 248
// gives 64 / 8 = 8.
INSTANTIATE_TEST_SUITE_P(Cursor, CursorZoomBarTest,
                         ::testing::Values(ZoomBarCase{323, 64}, ZoomBarCase{420, 1024}, ZoomBarCase{248, 8},
                                           ZoomBarCase{312, 64}, ZoomBarCase{311, 32}, ZoomBarCase{336, 128}));

TEST_F(CursorTest, TheZoomBarFollowsTheTextRows) {
  st().screen.Lines = 43;
  Click(330, 150, kRight);
  EXPECT_EQ(screen().text_at(22, 26, 4), "ZOOM");
}

struct ButtonCase {
  Page page;
  bool dozing;
  int x_px, y_px, buttons;
  std::string key;
};

class CursorButtonTest : public CursorTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(CursorButtonTest, ButtonsBecomeKeys) {
  const ButtonCase& c = GetParam();
  st().screen.CurrentPage = c.page;
  st().screen.Dozing = c.dozing;
  EXPECT_EQ(Click(c.x_px, c.y_px, c.buttons), c.key);
}

// The corner that gives P ends before x 104 and before y 42. For the right button, dozing or
// another page comes before the zoom bar and gives Home instead of c.
INSTANTIATE_TEST_SUITE_P(Cursor, CursorButtonTest,
                         ::testing::Values(ButtonCase{Page::kMap, false, 50, 20, kLeft, "P"},
                                           ButtonCase{Page::kMap, false, 103, 41, kLeft, "P"},
                                           ButtonCase{Page::kMap, false, 104, 20, kLeft, "\r"},
                                           ButtonCase{Page::kMap, false, 50, 42, kLeft, "\r"},
                                           ButtonCase{Page::kMap, false, 300, 200, kLeft, "\r"},
                                           ButtonCase{Page::kMap, false, 300, 200, 0, ""},
                                           ButtonCase{Page::kPositions, false, 300, 200, kRight, kHomeKey},
                                           ButtonCase{Page::kMap, true, 300, 200, kRight, kHomeKey},
                                           ButtonCase{Page::kMap, false, 300, 200, kRight, "c"}));

TEST_F(CursorTest, TheTopLeftCornerShrinksWithTheScreen) {
  st().screen.YScale = 0.5714286f;
  st().screen.HalfHeight = 100;
  // The corner's height scales with YScale: 42 x 0.5714286 is 24, so 23 is inside and 25 outside.
  EXPECT_EQ(Click(50, 23, kLeft), "P");
  EXPECT_EQ(Click(50, 25, kLeft), "\r");
}

TEST_F(CursorTest, MouseKeysWithin02SecondsOfTheLastAreDropped) {
  EXPECT_EQ(Click(300, 200, kLeft), "\r");
  devices().clock.advance(0.1);
  EXPECT_EQ(MouseToKey(st(), 300, 200, kLeft), "");
  // Now 0.25 seconds after the accepted click but just 0.15 after the dropped one, so a dropped
  // click must not restart the interval.
  devices().clock.advance(0.15);
  EXPECT_EQ(MouseToKey(st(), 300, 200, kLeft), "\r");
}

}  // namespace
}  // namespace kivu
