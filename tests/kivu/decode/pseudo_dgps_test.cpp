// The pseudo-differential correction's arithmetic.
#include "kivu/decode/pseudo_dgps.h"

#include <gtest/gtest.h>

namespace kivu {
namespace {

TEST(PseudoDgps, PositionTextsGoBothWays) {
  const auto position = LatLonOfText("4807.03N/01131.00W");
  ASSERT_TRUE(position);
  // The text holds degrees and minutes run together: "4807.03" is 48 degrees and 7.03 minutes,
  // hence the division by 60.
  EXPECT_NEAR(position->lat, 48 + 7.03 / 60, 1e-9);
  EXPECT_NEAR(position->lon, 11 + 31.0 / 60, 1e-9);
  EXPECT_EQ(LatLonText(*position), "4807.03N/01131.00W");
  // 0.999999 degrees is 59.99994 minutes, which rounds to 60.00 and must carry into the degrees,
  // giving 3400.00 and not 3360.00. Longitude counts positive to the west, so -151.5 is E.
  EXPECT_EQ(LatLonText({-33.999999, -151.5}), "3400.00S/15130.00E");
  EXPECT_FALSE(LatLonOfText("4807.03N/01131.00"));
  EXPECT_FALSE(LatLonOfText("48x7.03N/01131.00W"));
  EXPECT_FALSE(LatLonOfText("9907.03N/01131.00W"));
}

TEST(PseudoDgps, TheErrorIsSmoothedByHalves) {
  PseudoDgps pdc;
  const Degrees2 surveyed{48.0, 11.0};
  pdc.OwnFix({48.0004, 11.0002}, surveyed, 0.67);
  // The error is surveyed minus measured, averaged with the previous error: (0 - 0.0004) / 2 =
  // -0.0002, then (-0.0002 - 0.0004) / 2 = -0.0003 after the same fix again.
  EXPECT_NEAR(pdc.error().lat, -0.0002, 1e-12);
  EXPECT_NEAR(pdc.error().lon, -0.0001, 1e-12);
  const PdcOwnFix fix = pdc.OwnFix({48.0004, 11.0002}, surveyed, 0.67);
  EXPECT_NEAR(pdc.error().lat, -0.0003, 1e-12);
  EXPECT_FALSE(fix.warning);
  EXPECT_EQ(fix.cross_y_px, -2);
  EXPECT_EQ(fix.cross_x_px, -1);
}

TEST(PseudoDgps, ALargeErrorWarnsAndAHugeComponentIsReset) {
  PseudoDgps pdc;
  const PdcOwnFix warn = pdc.OwnFix({48.0, 11.0}, {48.0018, 11.0}, 1.0);
  EXPECT_TRUE(warn.warning);
  EXPECT_NEAR(pdc.error().lat, 0.0009, 1e-12);
  EXPECT_EQ(warn.cross_y_px, 6);
  PseudoDgps far;
  EXPECT_FALSE(far.OwnFix({48.0, 11.0}, {48.0036, 11.0}, 1.0).cross_y_px)
      << "past 10 pixels the components are printed instead";
  // This fix follows the 0.0009 left above, so the average would be (0.0009 + 0.005) / 2 =
  // 0.00295; that is dropped to zero, with the warning still given.
  const PdcOwnFix reset = pdc.OwnFix({48.0, 11.0}, {48.005, 11.0}, 1.0);
  EXPECT_TRUE(reset.warning);
  EXPECT_EQ(pdc.error().lat, 0.0);
  // At a high latitude a longitude error is worth fewer yards.
  PseudoDgps north;
  // The halved error is 0.0009 degrees as in the warning case, but scaled by 0.342 it counts as
  // about 0.0003.
  EXPECT_FALSE(north.OwnFix({70.0, 11.0}, {70.0, 11.0018}, 0.342).warning);
}

TEST(PseudoDgps, OtherStationsGetTheErrorAdded) {
  PseudoDgps pdc;
  // One fix from a fresh start stores half the offset: 0.01 minutes of latitude and -0.02 of
  // longitude, which are the changes expected below.
  pdc.OwnFix({48.0, 11.0}, {48.0 + 0.02 / 60, 11.0 - 0.04 / 60}, 0.67);
  EXPECT_EQ(pdc.Correct("4810.00N/01120.00W"), "4810.01N/01119.98W");
  EXPECT_EQ(pdc.Correct("not a position"), "not a position");
}

}  // namespace
}  // namespace kivu
