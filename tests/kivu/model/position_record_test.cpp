// A PosList record read through its typed view: call, kind, stamp, symbol,
// the position as plotted and as checked, course and speed.
#include "kivu/model/position_record.h"

#include <gtest/gtest.h>

namespace kivu {
namespace {

// Columns are counted from 1: call in 1-9, flag in 10, kind in 11, stamp in 12-18, latitude in
// 19-26, longitude in 28-36, symbol in 37. A text with one blank too few shifts all that follows.
Line80 Record(const std::string& text) {
  Line80 r;
  r.assign(text);
  return r;
}

TEST(PositionRecord, ReadsTheColumnsOfAMobileReport) {
  const Line80 r = Record("KB1ABC    @221200z4230.00N/07115.00W>090/045 mobile on the road");
  const PositionRecord p(r);
  // The call keeps its padding to nine columns.
  EXPECT_EQ(p.call(), "KB1ABC   ");
  EXPECT_EQ(p.flag(), ' ');
  EXPECT_EQ(p.kind(), '@');
  EXPECT_EQ(p.stamp(), "221200z");
  // The symbol code joins two separate columns: the "/" between latitude and longitude (27) and
  // the ">" after the longitude (37).
  EXPECT_EQ(p.symbol_code(), "/>");
  // 4230.00 is 42 degrees 30 minutes, so 42 + 30/60 = 42.5; likewise 07115.00 gives 71.25. West
  // counts as positive.
  EXPECT_NEAR(p.plotted().lat, 42.5f, 1e-4);
  EXPECT_NEAR(p.plotted().lon_west, 71.25f, 1e-4);
  ASSERT_TRUE(p.checked());
  EXPECT_NEAR(p.checked()->lat, 42.5f, 1e-4);
  ASSERT_TRUE(p.course_speed());
  EXPECT_EQ(p.course_speed()->course_deg, 90);
  EXPECT_EQ(p.course_speed()->speed, 45);
}

TEST(PositionRecord, SouthAndEastAreNegative) {
  const Line80 r = Record("VK2ABC    !221200z3352.00S/15112.00E-");
  EXPECT_NEAR(PositionRecord(r).plotted().lat, -33.8667f, 1e-3);
  EXPECT_NEAR(PositionRecord(r).checked()->lon_west, -151.2f, 1e-3);
  // The record ends at column 37, so there is no course and speed to read.
  EXPECT_FALSE(PositionRecord(r).course_speed());
}

TEST(PositionRecord, OnlyACompletePositionIsChecked) {
  // Each text breaks just one rule, so a failure names the check that was lost. The last one is
  // 181 degrees 15 minutes, beyond the half circle.
  for (const char* text : {"KB1ABC    !221200z4230.00X/07115.00W-",   // no hemisphere
                           "KB1ABC    !221200z42 0.00N/07115.00W-",   // a blank for a digit
                           "KB1ABC    !221200z4270.00N/07115.00W-",   // 70 minutes
                           "KB1ABC    !221200z9530.00N/07115.00W-",   // beyond the pole
                           "KB1ABC    !221200z4230.00N/18115.00W-"}) {
    EXPECT_FALSE(PositionRecord(Record(text)).checked()) << text;
  }
}

TEST(PositionRecord, ASpeedMarkedOneAddsAThousandAndPercentReadsAsNought) {
  // A "1" stands in column 41 where the slash would be, and "20" follows it: 1000 + 20 = 1020.
  EXPECT_EQ(PositionRecord(Record("KB1ABC    !221200z4230.00N/07115.00W>090120 fast")).course_speed()->speed, 1020);
  EXPECT_EQ(PositionRecord(Record("KB1ABC    !221200z4230.00N/07115.00W>%%%/045")).course_speed()->course_deg, 0);
}

TEST(PositionRecord, TheTextNumbersAreThePositionTextsAsTheyStand) {
  const struct {
    const char* text;
    float lat_ddmm, lon_dddmm;
  } cases[] = {
      {"KB1ABC    !221200z4230.00N/07115.00W-", 4230.0f, 7115.0f},
      {"VK2ABC    !221200z3352.25S/15112.50E-", 3352.25f, 15112.5f},  // hemisphere aside
      {"KB1ABC    !221200z42 0.00N/07115.00W-", 42.0f, 7115.0f},      // the number ends at the blank
      {"KB1ABC    !221200z", 0, 0},
  };
  // These are the digits read as one plain number, not degrees: 4230.0 stays 4230.0, and south or
  // east gives no minus sign. A record without position columns gives zeros.
  for (const auto& c : cases) {
    const Line80 r = Record(c.text);
    EXPECT_FLOAT_EQ(PositionRecord(r).text_numbers().lat_ddmm, c.lat_ddmm) << c.text;
    EXPECT_FLOAT_EQ(PositionRecord(r).text_numbers().lon_dddmm, c.lon_dddmm) << c.text;
  }
}

TEST(PositionRecord, ALetteredPositionNeedsBothHemisphereLetters) {
  const Line80 south_east = Record("VK2ABC    !221200z3352.00S/15112.00E-");
  ASSERT_TRUE(PositionRecord(south_east).lettered());
  EXPECT_NEAR(PositionRecord(south_east).lettered()->lat, -33.8667f, 1e-3);
  EXPECT_NEAR(PositionRecord(south_east).lettered()->lon_west, -151.2f, 1e-3);
  // The same 70 minutes that checked() refuses pass here, since just the letters decide.
  EXPECT_TRUE(PositionRecord(Record("KB1ABC    !221200z4270.00N/07115.00W-")).lettered()) << "digits unchecked";
  // In turn: a wrong latitude letter, a blank for the longitude letter, and no position at all.
  for (const char* text : {"KB1ABC    !221200z4230.00X/07115.00W-", "KB1ABC    !221200z4230.00N/07115.00 -",
                           "KB1ABC    !221200z garbled"}) {
    EXPECT_FALSE(PositionRecord(Record(text)).lettered()) << text;
  }
}

TEST(PositionRecord, TheTextFromColumn45LosesItsTrailingBlanks) {
  // Column 45 is the blank before "mobile", so a leading blank is kept while the trailing ones go.
  EXPECT_EQ(PositionRecord(Record("KB1ABC    @221200z4230.00N/07115.00W>090/045 mobile   ")).text_from_45(), " mobile");
  EXPECT_EQ(PositionRecord(Record("KB1ABC    @221200z4230.00N/07115.00W>")).text_from_45(), "");
}

// The numbers kept beside PosList follow the record's text: a record read
// again gives the same position, a changed position column the new one, and
// a slot whose record was swapped for another the other's.
TEST(PlottedPosition, FollowsTheRecordText) {
  // One set of tables serves all the calls, so slot 3 still holds the numbers of the record before
  // when the next one is asked for.
  StationTables t;
  const Line80 boston = Record("KB1ABC    @221200z4230.00N/07115.00W>090/045 mobile");
  const Line80 south = Record("KB1ABC    @221200z4230.00S/07115.00E>090/045 mobile");
  const Line80 denver = Record("KB0DEN    !221200z3944.40N/10459.40W-");
  for (int round = 0; round < 2; ++round) {
    // South has Boston's digits and differs in the hemisphere letters alone. Boston ends one round
    // and begins the next, which gives the unchanged record read twice in a row.
    for (const Line80* r : {&boston, &south, &denver, &boston}) {
      const LatLon got = PlottedPosition(t, 3, *r);
      const LatLon want = PositionRecord(*r).plotted();
      // Exact equality is meant: a kept number must be the very float that a fresh reading gives.
      EXPECT_EQ(got.lat, want.lat) << r->text();
      EXPECT_EQ(got.lon_west, want.lon_west) << r->text();
    }
  }
  Line80 moved = boston;
  // Columns 21-22 are the minutes of the latitude, so 42 30.00 becomes 42 31.00 while slot 3 still
  // holds Boston's numbers.
  moved.setCols(21, "31");
  EXPECT_EQ(PlottedPosition(t, 3, moved).lat, PositionRecord(moved).plotted().lat);
  EXPECT_NE(PlottedPosition(t, 3, moved).lat, PositionRecord(boston).plotted().lat);
  moved.setCol(10, 'A');  // the flag and the comment are no part of the position
  moved.setCols(45, "elsewhere");
  EXPECT_EQ(PlottedPosition(t, 3, moved).lat, PositionRecord(moved).plotted().lat);
  EXPECT_EQ(PlottedPosition(t, 200, denver).lat, PositionRecord(denver).plotted().lat);
  // A slot of -1 is no index into a list, so the position has to come from the record passed in.
  EXPECT_EQ(PlottedPosition(t, -1, denver).lon_west, PositionRecord(denver).plotted().lon_west);
}

}  // namespace
}  // namespace kivu
