/*
 * Runs StartUp on simulated devices and checks the state it leaves for the main loop. The
 * adapter's capabilities decide the screen mode, the map geometry and the number of pages, while
 * the saved settings decide about the GPS and the transmitter. A test must therefore replace the
 * adapter or save its settings before it calls StartUp, because later changes would not be seen by
 * that run. Some tests start up twice to show that a result follows the present devices and
 * settings, not the earlier run.
 */
#include "kivu/app/startup.h"

#include <gtest/gtest.h>

#include "kivu/app/config_file.h"

#include "tests/kivu/station_fixture.h"

namespace kivu {
namespace {

using testing::StationTest;

class StartUpTest : public StationTest {
 protected:
  void adapter(platform::ScreenCaps caps) {
    // Replaces the whole screen object, so a reference taken from screen() before this call is no
    // longer valid.
    devices().screen = std::make_unique<platform::Screen>(nullptr, nullptr, caps);
  }
  // Saves the settings as they stand (Enter takes the usual extension), so
  // that start-up reads them back instead of running the first-run dialogue.
  void KeepSettings() {
    // Slot 0 is the station's own record. It is filled only when blank, so a record set by the
    // test survives.
    if (st().tables.PosList[0].blank()) st().tables.PosList[0].assign("W1AW      @000000z4142.00N/07243.00W-");
    // The Enter has to be queued first, since SaveConfig asks for the extension while it runs.
    type("\r");
    SaveConfig(st());
  }
};

TEST_F(StartUpTest, AnEgaAdapterGivesMode9With43LinesAndTwoPages) {
  StartUp(st());
  EXPECT_EQ(st().screen.ScreenMode, 9);
  EXPECT_EQ(st().screen.HalfHeight, 175);
  EXPECT_FLOAT_EQ(st().screen.YScale, 1.0f);
  // The map is 2 x 175 = 350 pixels high, and 350 / 25 lines gives 14 pixels a row.
  EXPECT_FLOAT_EQ(st().screen.RowPixels, 14.0f);
  EXPECT_EQ(st().screen.MaxLines, 43);
  EXPECT_EQ(st().screen.Lines, 25);
  EXPECT_EQ(screen().text_lines(), 25);
  EXPECT_TRUE(st().screen.HasPage1);
  // The map is drawn on the second page and shown there.
  EXPECT_EQ(screen().visible_page(), 1);
  EXPECT_EQ(st().screen.ShownPage, 1);
}

TEST_F(StartUpTest, WithoutMode9TheMapUsesTheLowResolutionGeometry) {
  adapter({.mode9 = false, .mode8 = true, .lines43 = false, .page1 = true});
  StartUp(st());
  EXPECT_EQ(st().screen.ScreenMode, 8);
  EXPECT_EQ(st().screen.HalfHeight, 100);
  // The scale is the ratio of the half heights, 100 / 175, and the rows shrink with it: 14 x
  // 0.5714 = 8 pixels, or 200 / 25.
  EXPECT_FLOAT_EQ(st().screen.YScale, 0.5714286f);
  EXPECT_NEAR(st().screen.RowPixels, 8.0f, 1e-5);
  EXPECT_EQ(st().screen.MaxLines, 25);
  EXPECT_EQ(screen().height_px(), 200);
}

TEST_F(StartUpTest, FallsBackToMode2AndOnePage) {
  adapter({.mode9 = false, .mode8 = false, .lines43 = false, .page1 = false});
  StartUp(st());
  EXPECT_EQ(st().screen.ScreenMode, 2);
  EXPECT_EQ(st().screen.HalfHeight, 100);
  EXPECT_FALSE(st().screen.HasPage1);
}

TEST_F(StartUpTest, AMouseIsUsedOnlyWhenItsDriverAnswers) {
  StartUp(st());
  EXPECT_FALSE(st().screen.MousePresent);
  devices().mouse = std::make_unique<platform::TestMouse>();
  StartUp(st());
  EXPECT_TRUE(st().screen.MousePresent);
}

TEST_F(StartUpTest, KeepsTheCursorImageAndWarnsThatPromptsHoldPackets) {
  KeepSettings();
  StartUp(st());
  ASSERT_EQ(st().CursorImage.width_px, 9);
  ASSERT_EQ(st().CursorImage.height_px, 7);
  int yellow = 0;
  // Each comparison adds 0 or 1. More than 8 of the 9 x 7 = 63 pixels must have colour 14, so a
  // blank image would fail.
  for (auto pixel : st().CursorImage.pixels) yellow += pixel == 14;
  EXPECT_GT(yellow, 8);
  // The note stays on page 0; the map went to page 1.
  screen().set_pages(0, screen().visible_page());
  EXPECT_EQ(screen().text_at(25, 1, 30), " **|  Packet Processing is SUS");
}

TEST_F(StartUpTest, AGpsResetsTheOwnPositionUntilItsFirstFix) {
  st().settings.AuxGps = true;
  st().tables.PosList[0].assign("N0CALL    @221200z3944.50N/10459.20W-Demo");
  KeepSettings();
  StartUp(st());
  // Only the digits and the latitude's letter are overwritten; the call, the time and everything
  // from column 36 on are outside the reset.
  EXPECT_EQ(st().tables.PosList[0].cols(19, 35), "0000.00N/00000.00");
  EXPECT_EQ(st().tables.PosList[0].cols(1, 18), "N0CALL    @221200z");
  EXPECT_TRUE(st().screen.MapImageStale);
}

TEST_F(StartUpTest, WithoutATncNothingIsTransmitted) {
  st().settings.TncPresent = false;
  KeepSettings();
  StartUp(st());
  EXPECT_FALSE(st().XmtEnabled);
  st().settings.TncPresent = true;
  // The changed setting must be saved again, or StartUp would read back the earlier file, in which
  // no TNC is present.
  KeepSettings();
  StartUp(st());
  EXPECT_TRUE(st().XmtEnabled);
  EXPECT_EQ(st().Hooked, -1);
}

TEST_F(StartUpTest, EmptiesTheKeyboardBuffer) {
  type("abc");
  StartUp(st());
  EXPECT_TRUE(keyboard().empty());
}

}  // namespace
}  // namespace kivu
