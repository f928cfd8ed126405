// The map projection, its inverse, the tilted view, range limits, the zoom
// keys and F9.
#include "kivu/station/geometry.h"

#include <gtest/gtest.h>

#include <cmath>

#include "kivu/app/key_commands.h"
#include "shared/platform/keys.h"
#include "tests/kivu/station_fixture.h"

namespace kivu {
namespace {

namespace keys = platform::keys;

// Checks the arithmetic between degrees and screen pixels, and the keys that change the view.
// Tests set centre and range in st().view and let ComputeProjection derive the constants that
// projecting and unprojecting share, so a change of view or resolution counts only after it has
// run again. The perspective tilt is a separate step applied to a finished screen point. The
// fitting tests fill the position table with records built here, whose name is padded to nine
// characters so that the coordinates fall in fixed columns, and look at the view that
// FitAllStations leaves.
Line80 Entry(const std::string& name, const std::string& lat, const std::string& lon) {
  std::string padded = name;
  padded.resize(9, ' ');
  return Line80(padded + " @121212z" + lat + "/" + lon + ">");
}

class GeometryTest : public testing::StationTest {
 protected:
  // ComputeProjection may also write to the view: a range outside the limits is replaced there, so
  // st().view.range need not be the value passed in.
  void View(float lat, float lon, float range) {
    st().view = {lat, lon, range};
    ComputeProjection(st());
  }
  // Changes just the screen values. The projection keeps its old constants until View or
  // ComputeProjection runs. The scale is 200 / 350, the ratio of the two screen heights.
  void LowResolution() {  // modes 8 and 2
    st().screen.HalfHeight = 100;
    st().screen.YScale = 0.5714286f;
  }
};

TEST_F(GeometryTest, TheViewCentreIsTheScreenCentreInEveryMode) {
  View(40, 77, 64);
  EXPECT_FLOAT_EQ(ProjectX(st(), 77), 320);
  EXPECT_FLOAT_EQ(ProjectY(st(), 40), 175);
  LowResolution();
  ComputeProjection(st());
  EXPECT_FLOAT_EQ(ProjectX(st(), 77), 320);
  EXPECT_FLOAT_EQ(ProjectY(st(), 40), 100);
}

TEST_F(GeometryTest, ProjectionConstantsFollowCentreAndRange) {
  View(60, 10, 256);
  // A reference, so the checks after the second ComputeProjection see the new constants.
  const Projection& p = st().projection;
  EXPECT_NEAR(p.CosLat, 0.5f, 1e-4);
  EXPECT_FLOAT_EQ(p.Scale, 10000.0f / 256);
  // The cosine of 60 degrees halves the factor to about 0.686, since a degree of longitude is half
  // as wide there as on the equator.
  EXPECT_NEAR(p.XFactor, 1.3714286f * 0.5f, 1e-4);
  EXPECT_FLOAT_EQ(p.CursorStep, p.Scale);
  LowResolution();
  ComputeProjection(st());
  // CursorStep shrinks with the screen, from 39.06 to 22.32 pixels per degree, so a key moves the
  // cursor as far in degrees as its pixels show.
  EXPECT_FLOAT_EQ(p.CursorStep, p.Scale * 0.5714286f);
}

TEST_F(GeometryTest, EastIsRightAndNorthIsUp) {
  View(40, 77, 64);
  EXPECT_GT(ProjectX(st(), 76.9f), 320) << "longitude is positive west";
  EXPECT_LT(ProjectX(st(), 77.1f), 320);
  EXPECT_LT(ProjectY(st(), 40.1f), 175);
}

struct RoundTrip {
  float centre_lat, centre_lon, range, lat, lon;
  bool low_resolution;
};

class GeometryRoundTripTest : public GeometryTest, public ::testing::WithParamInterface<RoundTrip> {};

TEST_P(GeometryRoundTripTest, UnprojectUndoesTheProjection) {
  const RoundTrip& c = GetParam();
  // Has to come before View, which computes the projection from these screen values.
  if (c.low_resolution) LowResolution();
  View(c.centre_lat, c.centre_lon, c.range);
  float lat = 0;
  float lon = 0;
  Unproject(st(), ProjectX(st(), c.lon), ProjectY(st(), c.lat), &lat, &lon);
  // One pixel covers more degrees as the range grows, so the tolerance grows with it: 0.0001
  // degrees up to range 64, but 0.0128 at 8192.
  EXPECT_NEAR(lat, c.lat, 1e-4f * std::max(1.0f, c.range / 64));
  EXPECT_NEAR(lon, c.lon, 1e-4f * std::max(1.0f, c.range / 64));
}

// Each point lies within two ranges of its centre. Further out the projection returns a fixed far
// point, from which no position can be recovered.
INSTANTIATE_TEST_SUITE_P(Geometry, GeometryRoundTripTest,
                         ::testing::Values(RoundTrip{40, 77, 64, 40.3f, 76.2f, false},
                                           RoundTrip{40, 77, 64, 39.1f, 77.9f, true},
                                           RoundTrip{-33.9f, -151.2f, 8, -33.95f, -151.1f, false},
                                           RoundTrip{0, 0, 8192, 60, -120, false},
                                           RoundTrip{51.5f, 0.1f, 0.03125f, 51.5001f, 0.0999f, false},
                                           RoundTrip{10, -10, 1024, 12, -8, true}));

TEST_F(GeometryTest, UnprojectOfTheScreenCentreIsTheViewCentre) {
  View(45.5f, -7.25f, 32);
  float lat = 0;
  float lon = 0;
  Unproject(st(), 320, 175, &lat, &lon);
  EXPECT_FLOAT_EQ(lat, 45.5f);
  EXPECT_FLOAT_EQ(lon, -7.25f);
}

TEST_F(GeometryTest, PointsBeyondTwoRangesGoToTheFarPoint) {
  View(0, 0, 1);  // two ranges: 2 degrees of difference
  EXPECT_FLOAT_EQ(ProjectX(st(), -3), 20000) << "3 degrees east: right, far off";
  EXPECT_FLOAT_EQ(ProjectX(st(), 3), -20000) << "3 degrees west";
  EXPECT_FLOAT_EQ(ProjectY(st(), 3), -20000) << "north";
  EXPECT_FLOAT_EQ(ProjectY(st(), -3), 20000) << "south";
  // The result is about 26377, more than the far point's 20000. The cut is therefore made on the
  // difference in degrees, not on the pixel value.
  EXPECT_NEAR(ProjectX(st(), -1.9f), 320 + 1.9f * 10000 * 1.3714286f, 0.1f) << "within two ranges";
}

TEST_F(GeometryTest, TheWholeWorldFitsAtRange8192) {
  // At this range a degree is 1.22 pixels high and 1.67 wide on the equator, so 180 degrees reach
  // 301 pixels from the centre of 320 and 90 degrees reach 110 from the centre of 175.
  View(0, 0, 8192);
  for (float lon : {-180.0f, 180.0f}) {
    EXPECT_GE(ProjectX(st(), lon), 0);
    EXPECT_LT(ProjectX(st(), lon), 640);
  }
  for (float lat : {-90.0f, 90.0f}) {
    EXPECT_GE(ProjectY(st(), lat), 0);
    EXPECT_LT(ProjectY(st(), lat), 350);
  }
}

TEST_F(GeometryTest, ARangeBeyondTheLimitsIsCutBackBeforeProjecting) {
  View(0, 0, 16384);
  EXPECT_FLOAT_EQ(st().view.range, 8192);
  // A range of zero would divide 10000 by zero in the scale, so it is raised to the smallest range
  // first.
  View(0, 0, 0);
  EXPECT_FLOAT_EQ(st().view.range, 0.03125f);
  // Comparisons with NaN are false, so a plain test against the two limits would let it through
  // and spoil the scale.
  View(0, 0, std::nanf(""));
  EXPECT_TRUE(std::isfinite(st().projection.Scale));
}

struct Tilt {
  float x, y;
  bool low_resolution;
};

class GeometryPerspectiveTest : public GeometryTest, public ::testing::WithParamInterface<Tilt> {};

TEST_P(GeometryPerspectiveTest, TheBottomEdgeKeepsItsPlace) {
  const Tilt& c = GetParam();
  if (c.low_resolution) LowResolution();
  const ScreenPoint p = ApplyPerspective(st(), {c.x, c.y});
  EXPECT_NEAR(p.x_px, c.x, 1e-3);
  EXPECT_NEAR(p.y_px, c.y, 1e-3);
}

// The bottom edge is twice HalfHeight: 350 normally and 200 in low resolution. It must hold for
// points left of the screen too, or lines that cross the edge would bend.
INSTANTIATE_TEST_SUITE_P(Geometry, GeometryPerspectiveTest,
                         ::testing::Values(Tilt{0, 350, false}, Tilt{320, 350, false}, Tilt{639, 350, false},
                                           Tilt{-500, 350, false}, Tilt{100, 200, true}, Tilt{600, 200, true}));

TEST_F(GeometryTest, PerspectivePullsTheTopTowardsTheHorizon) {
  const ScreenPoint top = ApplyPerspective(st(), {320, 0});
  // The top row lands at 262.5, below the middle of the screen. 350 x 175 / (700 - y) + 175 fits
  // both this point and the fixed bottom edge, where it gives 350.
  EXPECT_NEAR(top.y_px, 61250.0f / 700 + 175, 1e-3);
  EXPECT_NEAR(top.x_px, 320, 1e-3) << "the centre column stays the centre column";
  const ScreenPoint left = ApplyPerspective(st(), {0, 0});
  EXPECT_GT(left.x_px, 0) << "the top row is narrowed";
  const ScreenPoint beyond = ApplyPerspective(st(), {100, 5000});
  const ScreenPoint limit = ApplyPerspective(st(), {100, 360});
  EXPECT_FLOAT_EQ(beyond.y_px, limit.y_px) << "y is limited to 360 first";
}

TEST_F(GeometryTest, ProjectPointTiltsOnlyInThePerspectiveView) {
  View(40, 77, 64);
  const ScreenPoint flat = ProjectPoint(st(), 40.5f, 77);
  // The flag takes effect on the next call, with no new ComputeProjection.
  st().Perspective = true;
  const ScreenPoint tilted = ProjectPoint(st(), 40.5f, 77);
  EXPECT_FLOAT_EQ(tilted.y_px, ApplyPerspective(st(), flat).y_px);
  // Without this check the test would also pass if the tilt changed nothing.
  EXPECT_NE(tilted.y_px, flat.y_px);
}

struct Limit {
  float range, resolution, limited;
};

class GeometryRangeLimitTest : public ::testing::TestWithParam<Limit> {};

TEST_P(GeometryRangeLimitTest, RangeIsKeptWithinTheLimitsOfTheMap) {
  EXPECT_FLOAT_EQ(LimitRange(GetParam().range, GetParam().resolution), GetParam().limited);
}

// The upper limit is 8192 whatever the resolution. The lower one is 0.125 below resolution 2400
// and 0.03125 from 2400 on, so 0.0625 is raised at 2399 but kept at 2400.
INSTANTIATE_TEST_SUITE_P(Geometry, GeometryRangeLimitTest,
                         ::testing::Values(Limit{16384, 0, 8192}, Limit{8192, 0, 8192}, Limit{64, 100, 64},
                                           Limit{0.125f, 100, 0.125f}, Limit{0.0625f, 100, 0.125f},
                                           Limit{0.0625f, 2399, 0.125f}, Limit{0.0625f, 2400, 0.0625f},
                                           Limit{0.01f, 6000, 0.03125f}, Limit{0, 6000, 0.03125f}));

struct PowerCase {
  float range, rounded;
};

class GeometryPowerOfTwoTest : public ::testing::TestWithParam<PowerCase> {};

TEST_P(GeometryPowerOfTwoTest, MapListRangesRoundDownToAPowerOfTwo) {
  EXPECT_FLOAT_EQ(PowerOfTwoRange(GetParam().range), GetParam().rounded);
}

// Rounding down allows for float error: 63.99999 counts as 64 and does not fall to 32, while 3
// still gives 2 and 1000 gives 512.
INSTANTIATE_TEST_SUITE_P(Geometry, GeometryPowerOfTwoTest,
                         ::testing::Values(PowerCase{1, 1}, PowerCase{3, 2}, PowerCase{4, 4}, PowerCase{1000, 512},
                                           PowerCase{8192, 8192}, PowerCase{0.3f, 0.25f}, PowerCase{0.125f, 0.125f},
                                           PowerCase{63.99999f, 64}));

struct ZoomCase {
  std::string key;
  float range;
};

class GeometryZoomKeyTest : public GeometryTest, public ::testing::WithParamInterface<ZoomCase> {};

TEST_P(GeometryZoomKeyTest, PageKeysZoomTheMapOnTheCursor) {
  st().screen.CurrentPage = Page::kMap;
  View(40, 77, 64);
  // The view's range and ZoomRange start out equal, and both must follow the key. The cursor is
  // set one degree off the centre so that the re-centring shows.
  st().ZoomRange = 64;
  st().CursorLat = 41;
  st().CursorLon = 78;
  keyboard().push(GetParam().key);
  DispatchKey(st());
  EXPECT_FLOAT_EQ(st().view.range, GetParam().range);
  EXPECT_FLOAT_EQ(st().ZoomRange, GetParam().range);
  EXPECT_EQ(st().view.lat, 41);
  EXPECT_EQ(st().view.lon, 78);
}

// The plain page keys change the range by a factor of 2, and with Ctrl by 8: 64 becomes 512 or 8.
// Home keeps 64 and just re-centres.
INSTANTIATE_TEST_SUITE_P(Geometry, GeometryZoomKeyTest,
                         ::testing::Values(ZoomCase{keys::Extended(keys::kPgUp), 128},
                                           ZoomCase{keys::Extended(keys::kPgDn), 32},
                                           ZoomCase{keys::Extended(keys::kCtrlPgUp), 512},
                                           ZoomCase{keys::Extended(keys::kCtrlPgDn), 8},
                                           ZoomCase{keys::Extended(keys::kHome), 64}));

class GeometryFitTest : public GeometryTest {
 protected:
  GeometryFitTest() {
    st().tables.PosList[0] = Entry("N0CALL", "1000.00N", "01000.00W");
    View(40, 77, 64);
  }
  // Fills the table from slot 1, as slot 0 holds the own station, so PosCount is both the number
  // of entries and the last slot used.
  void Stations(std::initializer_list<std::pair<const char*, const char*>> positions) {
    int slot = 0;
    for (const auto& [lat, lon] : positions) {
      ++slot;
      st().tables.PosList[static_cast<std::size_t>(slot)] = Entry("W" + std::to_string(slot), lat, lon);
    }
    st().tables.PosCount = slot;
  }
};

TEST_F(GeometryFitTest, FewerThanTwoEntriesLeaveTheView) {
  Stations({{"5000.00N", "00100.00E"}});
  FitAllStations(st());
  EXPECT_EQ(st().view.lat, 40);
  EXPECT_EQ(st().view.lon, 77);
  EXPECT_EQ(st().view.range, 64);
}

TEST_F(GeometryFitTest, EntriesAtOnePlaceGiveRange2) {
  Stations({{"5000.00N", "00100.00E"}, {"5000.00N", "00100.00E"}});
  FitAllStations(st());
  EXPECT_FLOAT_EQ(st().view.lat, 50);
  EXPECT_FLOAT_EQ(st().view.lon, -1);
  // A box without extent has size 1 + 0 = 1 and gets range 2, so the range is the power of two
  // above the size even when the size is a power itself.
  EXPECT_FLOAT_EQ(st().view.range, 2);
}

TEST_F(GeometryFitTest, TheBoxSetsCentreAndRange) {
  // Half-extents 1 degree north-south, 1 east-west: size 1 + 60 = 61, range 64.
  Stations({{"4000.00N", "07700.00W"}, {"4200.00N", "07900.00W"}});
  // The two half-extents are equal, but height counts 60 per degree and width 36, so the height
  // decides here.
  FitAllStations(st());
  EXPECT_FLOAT_EQ(st().view.lat, 41);
  EXPECT_FLOAT_EQ(st().view.lon, 78);
  EXPECT_FLOAT_EQ(st().view.range, 64);
}

TEST_F(GeometryFitTest, AWideBoxIsFittedByItsWidth) {
  // Half-extents 0.5 and 5 degrees: size 1 + 36 x 5 = 181, range 256.
  Stations({{"4000.00N", "00500.00E"}, {"4100.00N", "00500.00W"}});
  // The width gives 36 x 5 = 180 against 60 x 0.5 = 30 for the height. East and west have opposite
  // signs, so the centre falls on longitude 0.
  FitAllStations(st());
  EXPECT_FLOAT_EQ(st().view.lat, 40.5f);
  EXPECT_FLOAT_EQ(st().view.lon, 0);
  EXPECT_FLOAT_EQ(st().view.range, 256);
}

TEST_F(GeometryFitTest, EntriesWithoutAPositionAndTheOwnSlotAreLeftOut) {
  Stations({{"4000.00N", "07700.00W"}, {"0000.00N", "00000.00W"}, {"4000.00N", "07700.00W"}});
  // Range 2 is possible only if both this far southern record and the zero position are ignored;
  // either one would stretch the box over many degrees.
  st().tables.PosList[0] = Entry("N0CALL", "8000.00S", "17000.00E");
  FitAllStations(st());
  EXPECT_FLOAT_EQ(st().view.lat, 40);
  EXPECT_FLOAT_EQ(st().view.range, 2);
}

TEST_F(GeometryFitTest, EntriesWithNoPositionAtAllLeaveTheView) {
  // The count of two passes the minimum, but neither entry can be used. The words are as long as
  // real coordinates, so they fill the right columns without containing digits.
  Stations({{"0000.00N", "00000.00W"}, {"garbage!", "nonsense!"}});
  FitAllStations(st());
  EXPECT_EQ(st().view.range, 64);
  EXPECT_EQ(st().view.lat, 40);
}

TEST_F(GeometryFitTest, F9FitsFromTheKeyboard) {
  Stations({{"4000.00N", "07700.00W"}, {"4200.00N", "07900.00W"}});
  st().screen.CurrentPage = Page::kMap;
  keyboard().push(keys::Extended(keys::kF9));
  DispatchKey(st());
  EXPECT_FLOAT_EQ(st().view.range, 64);
  // The fixture's view already has range 64, so it is the centre moving from 40 to 41 that proves
  // the key did the fitting.
  EXPECT_FLOAT_EQ(st().view.lat, 41);
}

}  // namespace
}  // namespace kivu
