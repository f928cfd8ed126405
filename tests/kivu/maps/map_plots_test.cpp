/*
 * Checks the two grids drawn over a map, the sector grid of DrawCapGrid and the grid squares of
 * DrawGridSquares, and the locator text of Maidenhead. The tests set a view, draw, then read
 * single pixels or text back from the screen, finding the place with the same projection and
 * rounding helpers the map code offers. Longitudes are positive to the west. The sector table is
 * read into CapGrid on first use and kept there.
 */
#include "kivu/ui/map_plots.h"

#include <filesystem>
#include <limits>

#include "kivu/station/geometry.h"
#include "kivu/ui/map_pixels.h"
#include "tests/kivu/maps/map_test_fixture.h"

namespace kivu::testing {
namespace {

// The demo station's view around Denver with the bundled sector table.
class MapPlotsTest : public MapStationTest {
 protected:
  MapPlotsTest() {
    std::filesystem::create_directories(dir() / "SYSTEM");
    std::filesystem::copy_file(std::filesystem::path(KIVU_SOURCE_DIR) / "data/station/SYSTEM/CAPGRID.dat",
                               dir() / "SYSTEM" / "CAPGRID.dat");
    st().screen.CurrentPage = Page::kMap;
    View(39.74f, 104.99f, 64);
  }
  // The cursor moves along with the view because the sector under the cursor is the one whose
  // cells are numbered. ComputeProjection comes last, since X and Y depend on the new view.
  void View(float lat, float lon, float range) {
    st().view = {lat, lon, range};
    st().CursorLat = lat;
    st().CursorLon = lon;
    ComputeProjection(st());
  }
  int X(float lon) { return ToPixel(ProjectX(st(), lon)); }
  int Y(float lat) { return ToPixel(ProjectY(st(), lat)); }
  // Pixels of colour along 64 pixels of a screen row from x, skipping crossings.
  int RowCount(int y, int x, int colour) {
    int n = 0;
    for (int i = 0; i < 64; ++i) n += screen().point(x + i, y) == colour ? 1 : 0;
    return n;
  }
};

TEST_F(MapPlotsTest, TheBundledTableHasTheDenverSector) {
  DrawCapGrid(st());
  EXPECT_TRUE(st().maps.CapGrid[1].starts_with("ALB"));
  EXPECT_EQ(st().maps.CapGrid[1].size(), 24U);
  // DENVER: north 41, west 105, 16 columns and 8 rows; its west edge crosses the view.
  EXPECT_EQ(screen().point(X(105), Y(39.9f)), 14);
}

// Cells are a quarter of a degree: (41 - 39.74) / 0.25 is 5.04, hence row 6, and five full rows of
// 16 plus 1 make 81. The corner is at 41 - 6 * 0.25 = 39.5 and 105 - 0.25 = 104.75.
TEST_F(MapPlotsTest, CellsOfTheCursorSectorAreNumberedRowByRow) {
  DrawCapGrid(st());
  // The cursor at 39.74 N 104.99 W is in row 6, column 1 of DENVER: cell 81,
  // printed to end at the cell's south-east corner.
  const int row = static_cast<int>(ProjectY(st(), 39.5f)) / screen().row_px();
  // Text columns count from 1, so the plain division gives the last column before the corner; the
  // two digits start one column earlier.
  const int col = static_cast<int>(ProjectX(st(), 104.75f)) / 8;
  EXPECT_EQ(screen().text_at(row, col - 1, 2), "81");
}

TEST_F(MapPlotsTest, WideViewsNameTheSectors) {
  View(39.74f, 104.99f, 256);
  DrawCapGrid(st());
  bool named = false;
  for (int r = 1; r <= st().screen.Lines; ++r) named = named || screen().text_row(r).find("DENVER") != std::string::npos;
  EXPECT_TRUE(named);
}

// A filled first record marks the table as loaded. The planted one describes a single cell, north
// 40 and west 105.5, so its west edge passes 39.9 N; record 2 staying empty shows that the file
// was not read.
TEST_F(MapPlotsTest, ATableAlreadyLoadedIsNotReadAgain) {
  st().maps.CapGrid[1] = "ALBOWN 40.00 105.5  1  1";
  for (int i = 2; i <= kCapGridRecords; ++i) st().maps.CapGrid[static_cast<std::size_t>(i)].clear();
  DrawCapGrid(st());
  EXPECT_EQ(st().maps.CapGrid[2], "");
  EXPECT_EQ(screen().point(X(105.5f), Y(39.9f)), 14);
  EXPECT_NE(screen().point(X(105), Y(39.9f)), 14);  // no DENVER box
}

// At range 16 about one pixel in four of the eighth-degree line is lit, 16 of 64; at range 32 that
// line is gone. The margin of 3 leaves room for a crossing line and for where the dashes begin.
TEST_F(MapPlotsTest, GridLinesEveryEighthDegreeDashedOnlyAtShortRanges) {
  struct Case {
    float range;
    int dashed_pixels;  // of 64 along the 39.875 line (not a quarter degree)
  };
  for (const Case c : {Case{16, 16}, Case{32, 0}}) {
    screen().cls();
    View(39.9f, 105.1f, c.range);
    DrawCapGrid(st());
    EXPECT_EQ(RowCount(Y(39.75f), 8, 13), 64) << c.range;  // quarter degrees solid
    const int dashed = RowCount(Y(39.875f), 500, 13);
    EXPECT_NEAR(dashed, c.dashed_pixels, 3) << c.range;
  }
}

TEST_F(MapPlotsTest, NoGridLinesBeyondRange64) {
  View(39.74f, 104.99f, 128);
  DrawCapGrid(st());
  EXPECT_NE(screen().point(300, Y(39.75f)), 13);
}

// Fields are 20 degrees wide and 10 high, so 100 W and 40 N are edges but 110 W and 45 N are not.
// Squares are 2 by 1 degrees, which puts edges at 104 W and 39 N. The offsets of 3 and 5 pixels
// step away from the crossing, so each check meets one line alone.
TEST_F(MapPlotsTest, GridSquaresFieldsAtWideRangesSquaresOtherwise) {
  struct Case {
    float range;
    float lat_on, lat_off, lon_on, lon_off;
  };
  for (const Case c : {Case{1024, 40, 45, 100, 110}, Case{200, 39, 39.5f, 104, 103}}) {
    screen().cls();
    View(39.74f, 104.99f, c.range);
    DrawGridSquares(st());
    EXPECT_EQ(screen().point(X(c.lon_on), Y(c.lat_on) + 3), 1) << c.range;
    EXPECT_NE(screen().point(X(c.lon_off), Y(c.lat_on) + 3), 1) << c.range;
    EXPECT_EQ(screen().point(X(c.lon_on) + 5, Y(c.lat_on)), 1) << c.range;
    EXPECT_NE(screen().point(X(c.lon_on) + 5, Y(c.lat_off)), 1) << c.range;
  }
  EXPECT_EQ(screen().text_at(4, 2, 9), "GS DM79mr");
}

// For the first, 180 - 104.99 = 75.01 degrees from the date line: 3 fields (D), 7 squares, and
// 1.01 degrees left, or 12 steps of 1/12 degree (m). East longitudes go in negative, and NaN gives
// the very first locator.
TEST(MaidenheadTest, Locators) {
  EXPECT_EQ(Maidenhead(39.74f, 104.99f), "DM79mr");
  EXPECT_EQ(Maidenhead(51.4778f, 0.0f), "JO01al");
  EXPECT_EQ(Maidenhead(-33.86f, -151.21f), "QF56od");
  EXPECT_EQ(Maidenhead(std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::quiet_NaN()), "AA00aa");
}

}  // namespace
}  // namespace kivu::testing
