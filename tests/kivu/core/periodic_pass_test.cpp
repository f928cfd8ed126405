/*
 * Checks the station's recurring work, first its arithmetic rules as plain functions, then the
 * whole pass on a simulated station. The fixture tests set the state, move the simulated clock by
 * hand, call PeriodicPass and look at the station, screen or tones it leaves. Nothing runs by
 * itself between calls, so a timeout shows only on a pass made after the wait. The midnight test
 * instead goes through MainLoopPass, which decides when the periodic pass is due.
 */
#include "kivu/app/periodic_pass.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>

#include "kivu/app/main_loop.h"
#include "kivu/station/geometry.h"
#include "tests/kivu/station_fixture.h"

namespace kivu {
namespace {

using testing::StationTest;

class PeriodicPassTest : public StationTest {
 protected:
  // The timer counts seconds since midnight and falls back to 0 there, so two readings can be
  // subtracted only within one day.
  float now() { return devices().clock.timer(); }
  void wait(double seconds) { devices().clock.advance(seconds); }
};

TEST(PeriodicPassRules, ChannelLoadCountsTwoSecondsAPacket) {
  // Ten packets take 20 s, and 20 / 15 is 133.3 %; two take 4 s, or 26.7 %. Both are cut to whole
  // percents, not rounded. A zero interval gives 0 instead of a division.
  EXPECT_EQ(ChannelLoadPercent(10, 15), 133);
  EXPECT_EQ(ChannelLoadPercent(2, 15), 26);
  EXPECT_EQ(ChannelLoadPercent(0, 15), 0);
  EXPECT_EQ(ChannelLoadPercent(5, 0), 0);
}

// A time too short to count in saturates instead of overflowing.
TEST(PeriodicPassRules, ChannelLoadOverAVeryShortTimeIsTheLargestPercent) {
  // The first quotient is about 1e33 percent, far above an int, and the second overflows a float
  // to infinity. Converting either to int directly would be undefined, so the limit must apply
  // before the conversion.
  EXPECT_EQ(ChannelLoadPercent(5, 1e-30f), INT_MAX);
  EXPECT_EQ(ChannelLoadPercent(5, std::numeric_limits<float>::denorm_min()), INT_MAX);
}

TEST(PeriodicPassRules, MeteorSectorsAreQuartersOfTheMinute) {
  const struct {
    float timer;
    int sector;
  } cases[] = {{0, 1}, {14.9f, 1}, {15, 2}, {29.5f, 2}, {30, 3}, {44, 3}, {45, 4}, {59.9f, 4}, {3601, 1}};
  // Each sector includes its first second, so 15 is already in sector 2. For 3601 only the
  // remainder within the minute counts, which is 1 and gives sector 1.
  for (const auto& c : cases) EXPECT_EQ(MeteorSector(c.timer), c.sector) << c.timer;
}

TEST_F(PeriodicPassTest, MeteorTextIsTheOneMessageLineOrTheStatus) {
  st().tables.PosList[0].assign("N0CALL    @221200z3944.50N/10459.20W-Demo");
  st().tables.LatestList[0].assign("N0CALL    221200 >Demo status text      ");
  st().tables.OutMsgCount = 0;
  // With no message waiting, the text is taken from the latest-status line, here from its column
  // 26 on.
  EXPECT_EQ(MeteorText(st()), "]-[atus text");
  st().tables.OutMsgCount = 1;
  st().tables.OutMsgs[1] = "0123456789ABCW0ABC:hello there  ab";
  // The first 13 characters of the message line are dropped, and so are the last two with the
  // blanks before them.
  EXPECT_EQ(MeteorText(st()), "W0ABC:hello there");
}

TEST_F(PeriodicPassTest, SetsTheNextTimeWithinASecondAndRefreshesTheStamps) {
  PeriodicPass(st());
  EXPECT_GE(st().periodic.NextPeriodic, now());
  EXPECT_LE(st().periodic.NextPeriodic, now() + 1);
  EXPECT_EQ(st().stamps.LocalStamp, "221200");
  EXPECT_EQ(st().stamps.ZuluStamp, "221200z");
}

TEST_F(PeriodicPassTest, RemoteInhibitEndsAfter400SecondsPlusCurPos) {
  st().periodic.TxInhibit = true;
  st().XmtEnabled = false;
  st().periodic.TxInhibitTime = now();
  // CurPos lengthens the limit to 400 + 20 = 420 s. The pass at 410 s keeps the inhibit; the one
  // at 425 s ends it and switches transmitting on again.
  st().CurPos = 20;
  wait(410);
  PeriodicPass(st());
  EXPECT_TRUE(st().periodic.TxInhibit);
  wait(15);
  PeriodicPass(st());
  EXPECT_FALSE(st().periodic.TxInhibit);
  EXPECT_TRUE(st().XmtEnabled);
}

TEST_F(PeriodicPassTest, ChannelLoadAboveThirtyPercentIsShownOnTheBottomRow) {
  st().periodic.ChannelTime = now();
  st().periodic.ChannelLines = 10;
  wait(15.1);
  PeriodicPass(st());
  // Ten lines at 2 s each over 15.1 s are 132.45 %, shown as 132.
  EXPECT_EQ(screen().text_at(25, 56, 24), " Channel Load is at 132%");
  // With 8-pixel columns and 14-pixel rows, this point is the top left corner of column 56 in row
  // 25, where the text starts.
  EXPECT_EQ(screen().point(440, 14 * 24), 12);  // framed in red above 90 %
  EXPECT_EQ(st().periodic.ChannelLines, 0);
}

TEST_F(PeriodicPassTest, ChannelLoadIsNotMeasuredAfterALongGap) {
  st().periodic.ChannelTime = now();
  st().periodic.ChannelLines = 100;
  wait(700);
  PeriodicPass(st());
  EXPECT_EQ(screen().text_at(25, 56, 8), std::string(8, ' '));
  // The count is cleared although no load is shown, so lines from the gap do not enter the next
  // measurement.
  EXPECT_EQ(st().periodic.ChannelLines, 0);
}

TEST_F(PeriodicPassTest, GreyOutComesBackAfter9999Seconds) {
  st().periodic.GreyOut = false;
  st().periodic.GreyOutOffTime = now();
  wait(9990);
  PeriodicPass(st());
  EXPECT_FALSE(st().periodic.GreyOut);
  wait(10);
  PeriodicPass(st());
  EXPECT_TRUE(st().periodic.GreyOut);
}

TEST_F(PeriodicPassTest, ScreenSaverAfterFiveQuietMinutes) {
  st().settings.ScreenSaver = true;
  st().keys.LastKeyTime = now();
  wait(299);
  PeriodicPass(st());
  EXPECT_NE(screen().text_at(1, 1, 12), "ScrnSaved...");
  wait(2);
  PeriodicPass(st());
  EXPECT_EQ(screen().text_at(1, 1, 12), "ScrnSaved...");
}

TEST_F(PeriodicPassTest, AnAlarmStationSoundsOnEveryPass) {
  st().periodic.AlarmStation = 3;
  PeriodicPass(st());
  const auto first = tones().tones.size();
  EXPECT_EQ(first, 8u);  // eight 2000 Hz tones
  // The pass also hooks the alarming station. It leaves AlarmStation set, which is why the second
  // pass adds another eight tones.
  EXPECT_EQ(st().Hooked, 3);
  PeriodicPass(st());
  EXPECT_EQ(tones().tones.size(), 2 * first);
}

// True when a colour-12 pixel lies within a pixel of (x, y).
bool RadarPixelNear(const platform::Screen& screen, int x, int y) {
  // The one-pixel margin allows for rounding in the projection and in the drawn circle.
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy)
      if (screen.point(x + dx, y + dy) == 12) return true;
  return false;
}

TEST_F(PeriodicPassTest, TheProximityRadarCircleStandsAroundTheSavedPositionOnTheMap) {
  st().view = {40, 105, 64};
  ComputeProjection(st());
  st().settings.SavedLat = 40;
  st().settings.SavedLon = 105;
  st().periodic.RadarRange = 0.2f;  // 0.2 x 156.25 px per degree x 48/35 = 43 px
  // The list page comes first, while no circle has been drawn; after the map pass an old circle
  // could still be on the screen.
  st().screen.CurrentPage = Page::kPositions;
  PeriodicPass(st());
  EXPECT_FALSE(RadarPixelNear(screen(), 363, 175)) << "drawn over a list page";
  st().screen.CurrentPage = Page::kMap;
  PeriodicPass(st());
  // The view is centred on the saved position, so the circle's centre is at (320, 175) and its
  // sides are at 320 + 43 = 363 and 320 - 43 = 277.
  EXPECT_TRUE(RadarPixelNear(screen(), 363, 175));
  EXPECT_TRUE(RadarPixelNear(screen(), 277, 175));
  EXPECT_FALSE(RadarPixelNear(screen(), 320, 175)) << "the circle is not filled";
}

TEST_F(PeriodicPassTest, RunsAcrossMidnight) {
  // The clock starts 10 s before midnight. A due time left beyond 86400 would never be reached
  // once the timer restarts at 0, and the passes would stop.
  devices().clock.set_time("23:59:50");
  int passes = 0;
  float last_next = -1;
  for (int i = 0; i < 18 * 40; ++i) {  // 40 simulated seconds of main-loop passes
    MainLoopPass(st());
    // MainLoopPass does not tell whether the periodic work ran, so a changed due time counts as
    // one pass. The start value -1 is no real time, so the first due time seen counts too.
    if (st().periodic.NextPeriodic != last_next) ++passes, last_next = st().periodic.NextPeriodic;
    devices().idle();
  }
  EXPECT_LT(now(), 60.f);         // the clock has wrapped
  EXPECT_LT(last_next, 60.f);     // and the pass kept running after it
  EXPECT_GE(passes, 6);           // about every 5 s
  EXPECT_LE(passes, 10);
}

}  // namespace
}  // namespace kivu
