// Distance and bearing from the view centre to the cursor, the readout, the
// rings' radii and the bearing line's end.
#include "kivu/decode/range_rings.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kivu {
namespace {

TEST(RangeRingsTest, ReadoutToTheCursor) {
  struct Case {
    const char* what;
    double lat1, lon1, lat2, lon2;
    bool metric;
    const char* readout;
  };
  // Longitudes count positive to the west, so going from 0 to -1 is east. The distance is
  // right-aligned in four places and cut, not rounded: half a degree is 30 nautical miles, 30 *
  // 1.1508 = 34.52, shown as 34. The bearing is rounded, 171.7 to 172. The blank after \xF8 also
  // ends the hex escape; a digit there would be taken into it.
  const Case cases[] = {
      {"on the centre", 40, 105, 40, 105, false, "000\xF8   0"},
      {"due south on the meridian", 40, 105, 39.5, 105, false, "180\xF8  34"},
      {"due north on the meridian", 40, 105, 41, 105, false, "000\xF8  69"},
      {"east at the equator", 0, 0, 0, -1, false, "090\xF8  69"},
      {"east at the equator, km", 0, 0, 0, -1, true, "090\xF8 111"},
      {"west at the equator", 0, 0, 0, 1, false, "270\xF8  69"},
      // Denver to Colorado Springs: 63 miles, initial great-circle bearing 171.7.
      {"Denver to Colorado Springs", 39.7392, 104.9903, 38.8339, 104.8214, false, "172\xF8  63"},
      {"north-east", 45, 93, 45.5, 92.3, false, "044\xF8  48"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RangeReadout(RangeToCursor(c.lat1, c.lon1, c.lat2, c.lon2), c.metric), c.readout) << c.what;
  }
}

TEST(RangeRingsTest, HalfWayRoundTheEarth) {
  const CursorRange r = RangeToCursor(0, 0, 0, 180);
  // Half the circle is 180 * 60 = 10800 nautical miles, or 12428.6 statute miles. substr(4) skips
  // the three bearing digits and the \xF8 byte, leaving a distance wider than its usual four
  // places.
  EXPECT_NEAR(r.distance, 10800, 0.1);
  EXPECT_EQ(RangeReadout(r, false).substr(4), "12428");  // five digits, none lost
}

TEST(RangeRingsTest, DistanceOnTheMeridianIsTheLatitudeDifference) {
  const CursorRange r = RangeToCursor(40, 105, 39.5, 105);
  EXPECT_DOUBLE_EQ(r.distance, 30);
  EXPECT_NEAR(ShownDistance(r, false), 30 * 1.1508, 1e-9);
}

TEST(RangeRingsTest, AtThePoleAndBesideItNothingDividesByZero) {
  const CursorRange pole = RangeToCursor(90, 0, 89, 10);
  // The cosine of the latitude vanishes at the pole, and the distance nearly vanishes in the
  // second pair. isfinite catches both an infinity and a NaN from either.
  EXPECT_TRUE(std::isfinite(pole.bearing_deg));
  EXPECT_NEAR(pole.distance, 60, 0.01);
  const CursorRange close = RangeToCursor(40, 105, 40, 105.0000001);
  EXPECT_TRUE(std::isfinite(close.bearing_deg));
}

TEST(RangeRingsTest, RingsAreAbout49PixelsApartAtEveryRange) {
  for (float range : {1.0f, 64.0f, 1024.0f}) {
    // The scale shrinks as the range grows, so scale times range stays 10000 and the radii must
    // not change with the range. Ring 4 lies at four times ring 1's radius.
    const float scale = 10000 / range;
    EXPECT_NEAR(RingRadiusPx(1, scale, range), 49.02f, 0.01f);
    EXPECT_NEAR(RingRadiusPx(4, scale, range), 196.08f, 0.01f);
  }
}

TEST(RangeRingsTest, TheBearingLineRunsAQuarterOfTheRange) {
  // A bearing of 0 means no line, so the result is empty; the calls below dereference theirs
  // because their bearings are not 0.
  EXPECT_FALSE(BearingLineEnd(40, 105, 0, 64, 0.766f));
  const BearingEnd east = *BearingLineEnd(40, 105, 90, 64, 0.766f);
  EXPECT_NEAR(east.lat, 40, 1e-3);
  // A quarter of 64 is 16 nautical miles, or 16/60 degree of latitude. In longitude that is
  // divided by 0.766, the cosine of latitude 40, and subtracted because west is positive.
  EXPECT_NEAR(east.lon, 105 - 16.0 / 60 / 0.766, 1e-3);
  const BearingEnd south = *BearingLineEnd(40, 105, 180, 64, 0.766f);
  EXPECT_NEAR(south.lat, 40 - 16.0 / 60, 1e-3);
}

}  // namespace
}  // namespace kivu
