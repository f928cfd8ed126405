// One P-list entry on the map: the window test, the colour rules, precision
// hiding, grey-out, dead reckoning and areas, seen as pixels.
#include <gtest/gtest.h>

#include "kivu/ui/plotting.h"
#include "tests/kivu/display/plot_fixture.h"
#include "tests/platform/screen_patch.h"

namespace kivu::testing {
namespace {

using Set = std::set<int>;

// Middle of the 640 by 350 pixel screen. An entry at 40N 105W lands here in the default view and
// in each SetView(40, 105, ...), so checks can be written as offsets from this point.
constexpr int kCentreX = 320;
constexpr int kCentreY = 175;

class DrawUnitTest : public PlotTest {};

// FAR lies five degrees of latitude, about 300 nautical miles, north of the view's centre. The
// area has the same position, so the differing results come from its kind alone: Draw reports it
// as plotted although it leaves no pixel behind.
TEST_F(DrawUnitTest, AnEntryOutsideTheWindowIsNotPlottedButAnAreaAlwaysIs) {
  Put(1, Rec("FAR", "@221200z", "4500.00N", '/', "10500.00W", '>'));
  EXPECT_FALSE(Draw(1));
  Put(2, Rec("AREA", "*221200z", "4500.00N", '\\', "10500.00W", 'l', "516/210"));
  EXPECT_TRUE(Draw(2));
  EXPECT_TRUE(AllColours().empty()) << "the window test comes before any drawing";
}

// The view is centred on 0/0 so that the window test passes; an empty screen therefore comes from
// the zero position itself.
TEST_F(DrawUnitTest, AnEntryAtZeroZeroCountsAsPlottedButIsNeverDrawn) {
  SetView(0, 0, 64);
  Put(1, Rec("NULL", "@221200z", "0000.00N", '/', "00000.00W", '>'));
  EXPECT_TRUE(Draw(1));
  EXPECT_TRUE(AllColours().empty());
}

// Draw returns true for hidden entries too, so only the pixels tell the cases apart. Ranges 16 and
// 4 lie on either side of the 8 mile limit, 1024 and 256 on either side of 512.
TEST_F(DrawUnitTest, ReducedPrecisionDisappearsBelowItsRange) {
  struct Case {
    std::string lon;
    float range;
    bool drawn;
  } cases[] = {
      {"10500.0 W", 16, true}, {"10500.0 W", 4, false},   // one hundredths digit blank: below 8 miles
      {"105  .  W", 1024, true}, {"105  .  W", 256, false},  // blank minutes: below 512 miles
      {"10500.00W", 2, true},
  };
  for (const Case& c : cases) {
    screen().cls();
    SetView(40, 105, c.range);
    Put(1, Rec("N0PREC", "@221200z", "4000.00N", '/', c.lon, '>'));
    EXPECT_TRUE(Draw(1)) << c.lon << " at " << c.range;
    EXPECT_EQ(!ColoursNear(kCentreX, kCentreY).empty(), c.drawn) << c.lon << " at " << c.range;
  }
}

// The first character of the stamp selects the kind, and a marker in the text overrides it: "W-R"
// turns an object from 13 to 10. The stamps equal the clock's 12:00, so age cannot grey anything.
// Comparing whole sets also rules out a second colour near the symbol.
TEST_F(DrawUnitTest, KindsAndMarkersGiveTheStationColour) {
  struct Case {
    std::string stamp;
    std::string rest;
    int colour;
  } cases[] = {
      {"@221200z", "", 15}, {"!221200z", "", 15}, {"*221200z", "", 13}, {"/221200z", "", 7},
      {"+221200z", "", 14}, {"?221200z", "", 12}, {"@221200z", "       WIDE-R via", 10},
      {"*221200z", "xx W-R", 10}, {"@221200z", "             /M6/", 4},
  };
  for (const Case& c : cases) {
    screen().cls();
    Put(1, Rec("N0KIND", c.stamp, "4000.00N", '/', "10500.00W", '-', c.rest));
    Draw(1);
    EXPECT_EQ(ColoursNear(kCentreX, kCentreY, 8), Set{c.colour}) << c.stamp << c.rest;
  }
}

// With the clock at 12:00 on the 22nd, 09:54 is 2 h 6 min old and grey, while 10:00 is exactly two
// hours old and is not. The object is two days old and still keeps colour 13.
TEST_F(DrawUnitTest, GreyOutAfterTwoHoursTakesLabelAndVectorButSparesObjects) {
  Put(1, Rec("N0OLD", "@220954z", "4000.00N", '/', "10500.00W", '>', "090/030"));
  Draw(1);
  EXPECT_EQ(AllColours(), Set{8});
  EXPECT_EQ(textutil::Trim(screen().text_row(13)), "");
  screen().cls();
  // At 30 mph for two hours the entry would be projected 60 miles on, within twice the range of
  // 64, and its symbol would leave the centre recoloured. Switching this off keeps the symbol
  // where the colour is checked.
  st().settings.DeadReckoning = false;
  Put(1, Rec("N0OLDER", "@221000z", "4000.00N", '/', "10500.00W", '>', "090/030"));
  Draw(1);
  EXPECT_EQ(ColoursNear(kCentreX, kCentreY, 8).count(15), 1u) << "2 hours is not yet grey";
  screen().cls();
  Put(1, Rec("OBJECT", "*201200z", "4000.00N", '/', "10500.00W", '-'));
  Draw(1);
  EXPECT_EQ(ColoursNear(kCentreX, kCentreY, 8), Set{13}) << "an object never turns grey";
}

TEST_F(DrawUnitTest, AGreyPoliceCarKeepsItsStripe) {
  Put(1, Rec("N0COP", "@220900z", "4000.00N", '/', "10500.00W", 'P'));
  Draw(1);
  screen_test::ExpectPatch(screen(), "plot_grey_police", "an old \"/P\" station in colour 8", kCentreX - 10,
                           kCentreY - 8, 21, 17);
}

TEST_F(DrawUnitTest, DeadReckoningMovesThirtyMilesOnlyWhenTheRangeAllows) {
  // 60 mph heading east, heard 30 minutes ago: 30 miles is 0.6527 degrees of longitude at 40N.
  const std::string rec = Rec("N0MOB", "@221130z", "4000.00N", '/', "10500.00W", '>', "090/060");
  Put(1, rec);
  Draw(1);
  // West longitude counts as positive, so moving east subtracts. A degree of longitude is 60
  // nautical miles times the cosine of the latitude.
  const int moved_x = static_cast<int>(ProjectX(st(), 105 - 30 / (60 * st().projection.CosLat)));
  EXPECT_EQ(screen().point(kCentreX - 3, kCentreY), 15) << "the ring at the reported place";
  EXPECT_EQ(screen().point((kCentreX + moved_x) / 2, kCentreY), 7) << "the line to the projected place";
  EXPECT_EQ(ColoursNear(moved_x, kCentreY, 6).count(11), 1u) << "the symbol, recoloured 11";
  screen_test::ExpectPatch(screen(), "plot_dead_reckoning", "60 mph, 30 minutes, range 64", kCentreX - 6,
                           kCentreY - 10, moved_x - kCentreX + 40, 21);

  screen().cls();
  // Twice 15 is exactly the 30 miles travelled, so this view sits on the limit itself. Draw reuses
  // the record still in slot 1.
  SetView(40, 105, 15);
  Draw(1);
  EXPECT_EQ(Colours(0, 0, 639, 349).count(7), 0u) << "30 miles is not less than 2R at range 15";
  EXPECT_EQ(ColoursNear(kCentreX, kCentreY, 6).count(15), 1u) << "the symbol stays at its place, in white";
}

// Kind "/" alone would give colour 7. The patch checks the shape; the set then shows that no 7 is
// left around the symbol.
TEST_F(DrawUnitTest, WideRIsGreenWhateverTheKind) {
  Put(1, Rec("N0DIGI", "/221200z", "4000.00N", '/', "10500.00W", '#', " via WIDE-R"));
  Draw(1);
  screen_test::ExpectPatch(screen(), "plot_wide_r", "a \"WIDE-R\" digipeater in green", kCentreX - 10,
                           kCentreY - 8, 21, 17);
  EXPECT_EQ(ColoursNear(kCentreX, kCentreY, 8), Set{10});
}

TEST_F(DrawUnitTest, TheCourseVectorStartsAtTheSymbolAndPointsAlongTheCourse) {
  // Otherwise the symbol could be projected away from its reported place, and the vector would not
  // start at the centre.
  st().settings.DeadReckoning = false;
  Put(1, Rec("N0CAR", "@221200z", "4000.00N", '/', "10500.00W", '>', "000/034"));
  Draw(1);
  // Course 0 draws no vector; course 180 at 34 mph draws SQR(36) x 9 = 54 pixels down.
  EXPECT_EQ(screen().point(kCentreX, kCentreY + 40), 0);
  Put(1, Rec("N0CAR", "@221200z", "4000.00N", '/', "10500.00W", '>', "180/034"));
  Draw(1);
  EXPECT_EQ(screen().point(kCentreX, kCentreY + 40), 15);
  EXPECT_EQ(screen().point(kCentreX, kCentreY + 53), 15);
  EXPECT_EQ(screen().point(kCentreX, kCentreY + 60), 0);
  // The end is kept in the shared plot state as well as drawn: 175 + 54 = 229. The pixels 53 and
  // 60 below the centre bracket that end.
  EXPECT_EQ(st().plot.VectorEndY_px, kCentreY + 54);
}

TEST_F(DrawUnitTest, AnAreaCircleHasTheRadiusOfItsLongitudeCode) {
  // Course 516, speed 1210: type 5 (circle), colour 12, second corner 10^2/1500 degrees of longitude away.
  Put(1, Rec("AREA", "*221200z", "4000.00N", '\\', "10500.00W", 'l', "5161210"));
  Draw(1);
  const float radius_px = kCentreX - ProjectX(st(), 105 + 100.0f / 1500);
  // Guards the next check: with the outline more than 5 pixels out to the side, colour 12 within 2
  // pixels of the centre must come from the filling.
  EXPECT_GT(radius_px, 5);
  EXPECT_EQ(ColoursNear(kCentreX, kCentreY, 2), Set{12}) << "filled";
  EXPECT_TRUE(ColoursNear(kCentreX + static_cast<int>(radius_px) + 4, kCentreY, 1).empty());
}

// By its kind this entry would be white, 15. The draw mode passed to Draw decides the blue; the
// red needs DX mode, set here together with kDrawReceived.
TEST_F(DrawUnitTest, BlueMarkAtTheOldPlaceAndRedInDxMode) {
  Put(1, Rec("N0MARK", "@221200z", "4000.00N", '/', "10500.00W", '-'));
  Draw(1, kDrawOldPlace);
  EXPECT_EQ(ColoursNear(kCentreX, kCentreY, 8), Set{1});
  screen().cls();
  st().settings.DxClusterMode = true;
  Draw(1, kDrawReceived);
  EXPECT_EQ(ColoursNear(kCentreX, kCentreY, 8), Set{12});
}

}  // namespace
}  // namespace kivu::testing
