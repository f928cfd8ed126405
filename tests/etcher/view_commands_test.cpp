/*
 * Plays scripted keys against a small map in the editor and checks the view state, text rows and
 * pixels that result. StartOnMap builds the map and puts the cursor on the dots the two features
 * share; a test then adjusts the view or the map header before RunAll plays the script. RunKey
 * with WaitKey plays a single key, for tests that look between keys. The expected numbers share
 * one geometry: 100 dots per degree, longitude growing westward, and a starting range of 8, which
 * gives 10000 / 8 = 1250 pixels per degree.
 */
#include "etcher/view_commands.h"

#include <gtest/gtest.h>

#include "etcher/command_loop.h"
#include "etcher/map_view.h"
#include "etcher/screen_rows.h"
#include "tests/etcher/editor_run.h"

namespace etcher::testing {
namespace {

// Two features that meet at dots (60, 50): a red road (50,50)-(60,50) and a
// railway (60,50)-(80,50); the view centred on dots (65, 50).
class ViewRun : public EditorRun {
 protected:
  Editor& StartOnMap(const std::string& keys) {
    // Entries count from 1, and a pair whose first number is 0 starts a feature, with its colour
    // second. So 1 opens the road in colour 4, 2 and 3 are its points, 4 opens the railway in
    // colour 8, 5 and 6 are its points, and 7 ends the map. The CurrentPoint values in the tests
    // are these numbers.
    Editor& e = StartOnSmallMap(keys, {{0, 4}, {50, 50}, {60, 50}, {0, 8}, {60, 50}, {80, 50}, {0, 0}},
                                {"RED ROAD", "RAILWAY", "END"});
    e.model.map.Header.CenterLat = 30;  // the centre's cross and the white box far away
    e.model.map.Header.CenterLon = 100;
    CursorTo(e, 60, 50);
    return e;
  }
};

// The plain keys double or halve the range and the Ctrl keys change it by a factor of 8: 64 goes
// to 8, while 2048 would go to 16384 and is held at 8192. The last case shows that a held PgUp
// leaves nothing to undo, as the next PgDn gives 4096.
TEST_F(ViewRun, TheDisplayRangeStopsAt8192) {
  struct Case {
    float from;
    std::string keys;
    float to;
  };
  const Case cases[] = {
      {4096, "{PgUp}", 8192}, {8192, "{PgUp}", 8192}, {2048, "{Ctrl-PgUp}", 8192},
      {64, "{PgDn}", 32},     {64, "{Ctrl-PgDn}", 8}, {8192, "{PgUp}{PgDn}", 4096},
  };
  for (const Case& c : cases) {
    Editor& e = StartOnMap(c.keys);
    e.view.DisplayRange = c.from;
    RunAll(e);
    EXPECT_EQ(e.view.DisplayRange, c.to) << c.from << " " << c.keys;
    EXPECT_TRUE(Row(kTextRows - 1).substr(29).starts_with("Rng" + Bare(c.to) + "  ")) << Row(kTextRows - 1);
  }
}

// The status line and the cursor readout each keep their place: a cursor
// move after a drawing leaves row 1 as the drawing left it.
TEST_F(ViewRun, TheCursorReadoutLeavesTheStatusLineWhole) {
  Editor& e = StartOnMap(" {Up}{Right}");
  e.model.MapFileName = "\\KIVU\\MAPS\\SMALL.MAP";
  RunAll(e);
  EXPECT_EQ(Row(1).substr(19, 8), "LOADtime") << Row(1);
  EXPECT_EQ(Row(1).substr(43, 9), "REDRAW-ON") << Row(1);
  // The 20-character path does not fit its field, which shows the last 15 characters.
  EXPECT_EQ(Row(1).substr(54, 15), "\\MAPS\\SMALL.MAP") << Row(1);
  EXPECT_EQ(Row(1).substr(0, 19), std::string(19, ' ')) << Row(1);
  const std::string readout = Row(kTextRows - 1);
  // One step is 4 pixels, or 4 / 1250 = 0.0032 degrees: the latitude becomes 39.5032 (30.19
  // minutes) and the longitude 105.3968 (23.81 minutes). That is a third of a dot, so the dots
  // still read 60 and 50.
  EXPECT_TRUE(readout.starts_with("Cursor coordnts:60    50     Rng8  39 30.19 39.5032  105 23.81 105.396")) << readout;
}

// From column 29 the expected text is 51 characters long, so it ends exactly at column 80; one
// more character in a field would overrun the row.
TEST_F(ViewRun, TheCursorReadoutFitsItsRowAtTheWidestValues) {
  Editor& e = StartOnMap("");
  e.view.DisplayRange = 8192;
  e.view.CursorLat = -89.87654f;
  e.view.CursorLon = -179.8765f;
  CursorDisplay(e);
  EXPECT_EQ(Row(kTextRows - 1).substr(29), "Rng8192  -89 52.59 -89.87654  -179 52.59 -179.8765 ");
}

// Four halvings from 8 would give 0.5; with 240 dots per degree the range stops at 2.
TEST_F(ViewRun, AtAFineScaleTheRangeIsAtLeastTwo) {
  Editor& e = StartOnMap("{PgDn}{PgDn}{PgDn}{PgDn}");
  e.model.map.Header.DotsPerDegree = 240;
  RunAll(e);
  EXPECT_EQ(e.view.DisplayRange, 2);
}

// Up adds 4 pixels and keypad 8 adds 20, hence 24 in latitude. Left adds to the longitude because
// west is positive.
TEST_F(ViewRun, ArrowsMoveTheCursorFourUnitsAndTheKeypadTwenty) {
  Editor& e = StartOnMap("{Up}{Left}8");
  const float lat = e.view.CursorLat, lon = e.view.CursorLon;
  RunAll(e);
  const float scale = 10000 / e.view.DisplayRange;
  EXPECT_NEAR(e.view.CursorLat, lat + 24 / scale, 1e-5);
  EXPECT_NEAR(e.view.CursorLon, lon + 4 / scale, 1e-5);
  EXPECT_TRUE(Row(kTextRows - 1).starts_with("Cursor coordnts:") || Row(kTextRows - 1).substr(16, 2) == "60")
      << Row(kTextRows - 1);
}

TEST_F(ViewRun, HomeCentresOnTheCursorAndShowsItsDots) {
  Editor& e = StartOnMap("{Home}");
  RunAll(e);
  EXPECT_FLOAT_EQ(e.view.CentreLat, 39.5f);
  EXPECT_FLOAT_EQ(e.view.CentreLon, 105.4f);
  EXPECT_EQ(Row(kTextRows - 1).substr(0, 28), "Cursor coordnts:60    50    ");
  CursorDisplay(e);  // the readout, as after a cursor step
  EXPECT_TRUE(Row(kTextRows - 1).find("39 30.00 39.5  105 24.00 105.4") != std::string::npos) << Row(kTextRows - 1);
}

// With the centre at pixel (320, 175), the road runs from x = 132 to 257 and the railway on to
// 507, both along y = 175. The sampled spans stay clear of those ends.
TEST_F(ViewRun, RailwaysAreDashedAndRoadsSolid) {
  Editor& e = StartOnMap("");
  e.view.ShowEndpoints = false;
  DrawMap(e);
  int road = 0, rail = 0, gaps = 0;
  for (int x = 150; x < 240; ++x) road += screen().point(x, 175) == 4;
  for (int x = 270; x < 500; ++x) (screen().point(x, 175) == 8 ? rail : gaps) += 1;
  EXPECT_EQ(road, 90);
  EXPECT_GT(rail, 80);
  EXPECT_GT(gaps, 80);
  e.view.WhiteRails = true;
  DrawMap(e);
  // A single pixel may fall in a gap between dashes, so four neighbours are tried for colour 15.
  EXPECT_EQ(screen().point(300, 175) == 15 || screen().point(301, 175) == 15 || screen().point(302, 175) == 15 ||
                screen().point(303, 175) == 15,
            true);
}

TEST_F(ViewRun, EndPointsAndLabelsAreDrawn) {
  Editor& e = StartOnMap("");
  // Both labels lie on the view's centre, pixel (320, 175). The last value decides which is drawn:
  // at range 8 the label with 8 appears and the one with 4 does not.
  e.model.map.Labels = {{"TOWN", 39.5f, 105.35f, 8}, {"FAR", 39.5f, 105.35f, 4}};
  DrawMap(e);
  // The label's name ends just left of its point, at row 175 / 8.
  EXPECT_EQ(Row(175 / 8).substr(320 / 8 - 4 - 1, 4), "TOWN") << Rows();
  EXPECT_EQ(Rows().find("FAR"), std::string::npos);
  // The first point of the road has its blue circle of radius 2.
  bool blue = false;
  for (int x = 110; x < 135; ++x)
    for (int y = 172; y <= 178; ++y) blue |= screen().point(x, y) == 9;
  EXPECT_TRUE(blue);
}

// From point 3 the next entry is 4, the railway's start and not a point, so the second plus must
// go on to 5 and change the current feature too.
TEST_F(ViewRun, PlusAcrossAFeatureStartLandsOnTheNextFeature) {
  Editor& e = StartOnMap("++");
  e.view.CurrentPoint = 2;
  RunKey(e, WaitKey(e));
  EXPECT_EQ(e.view.CurrentPoint, 3);
  EXPECT_TRUE(Row(kTextRows - 3).starts_with("Fture#1    RED ROAD")) << Row(kTextRows - 3);
  RunKey(e, WaitKey(e));
  EXPECT_EQ(e.view.CurrentPoint, 5);
  EXPECT_EQ(e.view.CurrentFeature, 2);
  EXPECT_TRUE(Row(kTextRows - 3).starts_with("Fture#2    RAILWAY")) << Row(kTextRows - 3);
  EXPECT_TRUE(Row(kTextRows - 2).starts_with("MapPt#5    vals:60    50")) << Row(kTextRows - 2);
}

TEST_F(ViewRun, StepsStopAtTheEndsOfTheMap) {
  struct Case {
    int from;
    std::string keys;
    int to;
  };
  // Entry 1 starts a feature and entry 7 ends the map, so minus at 2 and plus at 6 stay put. N
  // goes to the next feature's first point, or in the last feature to its last point; P goes back
  // to the first point of the current feature, and R to the first point of the map.
  const Case cases[] = {{2, "-", 2}, {6, "+", 6}, {2, "N", 5}, {5, "N", 6}, {6, "P", 5}, {3, "P", 2}, {6, "R", 2}};
  for (const Case& c : cases) {
    Editor& e = StartOnMap(c.keys);
    e.view.CurrentPoint = c.from;
    RunAll(e);
    EXPECT_EQ(e.view.CurrentPoint, c.to) << c.from << " " << c.keys;
  }
}

// Entries 3 and 5 both hold dots (60, 50), where the cursor stands, so distance alone cannot
// choose between them.
TEST_F(ViewRun, EnterFindsTheFirstOfCoincidentPointsAndCtrlEnterTheSecond) {
  Editor& e = StartOnMap("{Enter}{Ctrl-Enter}");
  RunKey(e, WaitKey(e));
  EXPECT_EQ(e.view.CurrentPoint, 3);
  EXPECT_EQ(e.view.CurrentFeature, 1);
  RunKey(e, WaitKey(e));
  EXPECT_EQ(e.view.CurrentPoint, 5);
  EXPECT_EQ(e.view.CurrentFeature, 2);
}

// The cursor is on no point here; (80, 50) is under 4 dots away and the others at least 18.
TEST_F(ViewRun, EnterTakesTheNearestPoint) {
  Editor& e = StartOnMap("{Enter}");
  CursorTo(e, 78, 53);
  RunAll(e);
  EXPECT_EQ(e.view.CurrentPoint, 6);
}

TEST_F(ViewRun, GoToPointerCentresOnTheCurrentPoint) {
  Editor& e = StartOnMap("G");
  e.view.CurrentPoint = 6;
  RunAll(e);
  // Point 6 lies 20 dots east of the cursor's start at 105.4, which is 0.2 degrees less.
  EXPECT_NEAR(e.view.CentreLon, 105.2f, 1e-4);
  EXPECT_NEAR(e.view.CursorLon, 105.2f, 1e-4);
}

TEST_F(ViewRun, KeysOnAMapWithoutPointsDoNothingHarmful) {
  Editor& e = Start("{Enter}{Ctrl-Enter}+-NPGR{Up}{PgUp}{Home}{End}7");
  RunAll(e);
  EXPECT_FALSE(e.Quitting);
  // Without points, repeated plus still rests at 2, the lowest index a point can have after a
  // feature start.
  Editor& steps = Start("+++");
  RunAll(steps);
  EXPECT_EQ(steps.view.CurrentPoint, 2);
}

}  // namespace
}  // namespace etcher::testing
