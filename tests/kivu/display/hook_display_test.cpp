/*
 * Checks the rows at the bottom of the screen that describe the selected station, the circle drawn
 * round it on the map, and the anchor position taken when it is hooked. The tests put a record in
 * a position slot, point CurPos and Hooked at that slot, call the display routine and compare
 * whole rows and pixel colours. Hooked is -1 when nothing is hooked, and the station under the
 * cursor is then described instead.
 */
#include "kivu/ui/hook_display.h"

#include <gtest/gtest.h>

#include <string>

#include "kivu/station/display_routines.h"
#include "tests/kivu/display/plot_fixture.h"

namespace kivu {
namespace {

using testing::Rec;

const std::string kEntry = Rec("W1AW-9", "*221200z", "4000.00N", '/', "10500.00W", '>', "090/045/mobile");

// Padding to the full 80 columns makes a comparison also prove that nothing older is left further
// along the row.
std::string Row80(const std::string& text) { return textutil::Left(text + std::string(80, ' '), 80); }

struct HookCase {
  const char* name;
  bool hooked;
  bool heard;   // the station has an L-list record
  bool on_map;
};

class HookFixture : public testing::PlotTest {
 protected:
  // Fills slot 1 of three tables that share their slot numbers. An hour's count is stored as a
  // character 32 above its value: in "  #!" the blanks are 0, "#" (35) is 3 and "!" (33) is 1,
  // which the display test expects as ".  .  3  1".
  void Hear() {
    st().tables.LatestList[1].assign("W1AW-9    220700 >221200zOn the air mobile");
    st().tables.DigiList[1].assign("*W1AW-9>KIVU,WIDE2-1:");
    st().tables.HeardHours[1].assign("  #!");
    st().tables.LatestCount = 1;
  }
  // Counted from the bottom line, which is row 0 here, so the rows are found whatever the number
  // of screen lines.
  std::string Row(int from_bottom) { return screen().text_row(st().screen.Lines - from_bottom); }
};

class HookDisplayTest : public HookFixture, public ::testing::WithParamInterface<HookCase> {};

TEST_P(HookDisplayTest, StatusRowsLatestLinesCircleAndPrompt) {
  const HookCase& c = GetParam();
  // The position is in slot 2 but the heard record is in slot 1, so the two cannot be matched by
  // slot number.
  Put(2, kEntry);
  if (c.heard) Hear();
  if (!c.on_map) st().screen.CurrentPage = Page::kPositions;
  st().CurPos = 2;
  st().Hooked = c.hooked ? 2 : -1;
  ShowHookDisplay(st());

  EXPECT_EQ(Row(2), Row80(std::string(c.hooked ? " Hooked " : " Cursr@ ") + "W1AW-9   ")) << c.name;
  EXPECT_EQ(Row(1), Row80(" Pos:*221200z4000.00N/10500.00W>090/045/mobile")) << c.name;
  EXPECT_EQ(Row(4), c.heard ? Row80(" Bcn:>221200zOn the air mobile") : Row80("")) << c.name;
  EXPECT_EQ(Row(3), c.heard ? Row80(">KIVU,WIDE2-1:" + std::string(22, ' ') +
                                    " * Heard:  .  .  3  1  .  .  .  .  .  .  . ")
                            : Row80(""))
      << c.name;
  EXPECT_EQ(Row(0), c.hooked ? Row80(kHookedPrompt) : Row80("")) << c.name;

  const ScreenPoint p = ProjectPoint(st(), 40, 105);
  // Samples the circle about 11 pixels to the right of the projected station, with one pixel of
  // tolerance for rounding.
  const bool circled = ColoursNear(static_cast<int>(p.x_px) + 11, static_cast<int>(p.y_px), 1).count(15) > 0;
  EXPECT_EQ(circled, c.on_map) << c.name;
  // Colour 15 must be absent from the whole plot on a list page, not just from the place where the
  // circle would be.
  EXPECT_EQ(AllColours().count(15) > 0, c.on_map) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Hook, HookDisplayTest,
                         ::testing::Values(HookCase{"hooked on the map", true, false, true},
                                           HookCase{"under the cursor, heard", false, true, true},
                                           HookCase{"hooked and heard, on a list page", true, true, false}));

struct AnchorCase {
  const char* name;
  std::string latitude;   // columns 19-26
  float lat, lon;         // the anchor expected
};

class HookAnchorTest : public testing::PlotTest, public ::testing::WithParamInterface<AnchorCase> {};

// In the first case 4015.00N is 40 + 15/60 = 40.25 and 10430.00W is 104.5, so the record's own
// position becomes the anchor. A latitude of zeros or blanks gives no position, and the cursor's
// 39.5 and 104.25 are taken for both coordinates, even though the longitude is readable.
TEST_P(HookAnchorTest, HookingRemembersThePositionOrTheCursor) {
  const AnchorCase& c = GetParam();
  Put(3, Rec("CELL", "+221200z", c.latitude, '/', "10430.00W", 'l'));
  st().CursorLat = 39.5f;
  st().CursorLon = 104.25f;
  st().CurPos = 3;
  st().Hooked = 3;
  ShowHookDisplay(st());
  EXPECT_FLOAT_EQ(st().AnchorLat, c.lat) << c.name;
  EXPECT_FLOAT_EQ(st().AnchorLon, c.lon) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Hook, HookAnchorTest,
                         ::testing::Values(AnchorCase{"placed", "4015.00N", 40.25f, 104.5f},
                                           AnchorCase{"not yet placed", "0000.00N", 39.5f, 104.25f},
                                           AnchorCase{"unreadable", "        ", 39.5f, 104.25f}));

TEST_F(HookFixture, NothingSelectedShowsNothing) {
  Put(2, kEntry);
  // Slot -1 means no selection, and slots 3 and 200 were not filled by this test; both routines
  // must draw nothing for them.
  for (int slot : {-1, 3, 200}) {
    st().CurPos = slot;
    st().Hooked = slot;
    ShowHookDisplay(st());
    ShowListCursorStation(st());
    EXPECT_EQ(Row(2), Row80("")) << slot;
    EXPECT_EQ(Row(0), Row80("")) << slot;
    EXPECT_TRUE(AllColours().empty()) << slot;
  }
}

TEST_F(HookFixture, ReleasingTheHookTakesTheHookedKeysAway) {
  Put(2, kEntry);
  st().CurPos = 2;
  st().Hooked = 2;
  ShowHookDisplay(st());
  ASSERT_EQ(Row(0), Row80(kHookedPrompt));
  // The screen is not cleared between the two calls, so the second has to erase the prompt itself
  // and change the label from Hooked to Cursr@.
  st().Hooked = -1;
  ShowHookDisplay(st());
  EXPECT_EQ(Row(0), Row80(""));
  EXPECT_EQ(Row(2), Row80(" Cursr@ W1AW-9   "));
}

TEST_F(HookFixture, AMapDrawingShowsTheSelectedStationAgain) {
  Put(2, kEntry);
  st().CurPos = 2;
  // The reminder is drawn first, so the test shows that describing the station leaves the bottom
  // row alone.
  ShowBottom(st(), " DISPLAYS: A,B,D,H,L,P,V,@T,F1-H", 12);
  ShowListCursorStation(st());
  EXPECT_EQ(Row(2), Row80(" Cursr@ W1AW-9   "));
  EXPECT_EQ(Row(0), Row80(" DISPLAYS: A,B,D,H,L,P,V,@T,F1-H")) << "the menu reminder stays";
}

}  // namespace
}  // namespace kivu
