/*
 * Checks the way from a grid locator to a position, its comment text and its record columns, first
 * by direct calls and then through whole decoded lines. A six-character fix is shifted by the call
 * sign, so the tests ask for a point inside the square and not for one exact value. The line tests
 * read the record handed to PlotLine, whose columns count from 1.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "kivu/model/station.h"
#include "kivu/station/position_report.h"
#include "shared/text/basic.h"
#include "tests/kivu/link/decode_harness.h"

namespace kivu {
namespace {

using textutil::Mid;

struct SquareCase {
  std::string locator;  // from the opening character on
  std::string call;
  // West is positive, so the west edge is the larger number, and eastern longitudes such as JO62
  // are negative.
  double west_edge_deg, east_edge_deg;  // longitude, positive west
  double south_edge_deg, north_edge_deg;
};

class GridSquareTest : public ::testing::TestWithParam<SquareCase> {};

TEST_P(GridSquareTest, GivesAPositionInsideTheSquare) {
  const SquareCase& c = GetParam();
  const GridFix fix = GridToDegrees(c.locator, c.call);
  ASSERT_TRUE(fix.valid);
  EXPECT_LT(fix.lon_deg, c.west_edge_deg);
  EXPECT_GT(fix.lon_deg, c.east_edge_deg);
  EXPECT_GT(fix.lat_deg, c.south_edge_deg);
  EXPECT_LT(fix.lat_deg, c.north_edge_deg);
}

// In FN42ab, F and 4 give 80 - 8 = 72 degrees west, N and 2 give 40 + 2 = 42 north. The letter a
// is the first 5' step eastward and b the second 2.5' step northward, so the latitude starts at 42
// + 2.5 / 60.
INSTANTIATE_TEST_SUITE_P(
    Position, GridSquareTest,
    ::testing::Values(
        // Six characters: the 5' x 2.5' sub-square.
        SquareCase{"[FN42ab]", "KB1ABC   ", 72, 72 - 5.0 / 60, 42 + 2.5 / 60, 42 + 5.0 / 60},
        SquareCase{"[fn42AB]", "W1AW     ", 72, 72 - 5.0 / 60, 42 + 2.5 / 60, 42 + 5.0 / 60},
        SquareCase{">JO62qm,", "DL1XYZ   ", -12 - 16 * 5.0 / 60, -12 - 17 * 5.0 / 60, 52 + 12 * 2.5 / 60,
                   52 + 13 * 2.5 / 60},
        SquareCase{"[QF56od]", "VK2ABC   ", -150 - 14 * 5.0 / 60, -150 - 15 * 5.0 / 60, -34 + 3 * 2.5 / 60,
                   -34 + 4 * 2.5 / 60},
        // Four characters: the 2 x 1 degree square.
        SquareCase{"[FN42]", "KB1ABC   ", 72, 70, 42, 43}, SquareCase{"[EM12]", "N5AB     ", 98, 96, 32, 33}));

TEST(GridSquare, ASixCharacterFixIsSpreadByTheCallSign) {
  const GridFix a = GridToDegrees("[FN42ab]", "KB1ABC   ");
  const GridFix b = GridToDegrees("[FN42ab]", "WA9ZZZ   ");
  EXPECT_EQ(a.precision, 8);
  EXPECT_NE(a.lat_deg, b.lat_deg);
  EXPECT_NE(a.lon_deg, b.lon_deg);
  EXPECT_EQ(GridToDegrees("[FN42]", "KB1ABC   ").precision, 128);
}

TEST(GridSquare, ALocatorWithoutItsDigitsOrOutsideTheGlobeGivesNoPosition) {
  // These cover a letter in place of either digit, locators cut short, field letters beyond the
  // globe and bytes above 0x7f.
  for (const char* locator : {"[FNA2ab]", "[FN4Xab]", "[", "", "[FN", "[ZZ42ab]", "[\xff\xff\x34\x32]"}) {
    EXPECT_FALSE(GridToDegrees(locator, "KB1ABC   ").valid) << locator;
  }
  EXPECT_EQ(GridComment(GridToDegrees("[FNA2ab]", "KB1ABC"), "[FNA2ab]"), "c");
}

// After the ^ come the beam and the power. The beam counts in tens of degrees, 9 for 090 and A for
// 100, while ~ gives 000. The power doubles from 100 watts, so 3 is 100 * 8 = 800 and 9 is 100 *
// 512 = 51200, but 0 is 000. The first letter is G for six characters and q for four.
TEST(GridSquare, TheDxNoteCarriesTheMeteorScatterBeamAndPower) {
  const GridFix six = GridToDegrees("[FN42ab]", "KB1ABC   ");
  const std::string dots(36, '.');
  EXPECT_EQ(GridComment(six, "[FN42ab]xyz^A3"), "G100/800 watts Meteor Scatter!" + dots);
  EXPECT_EQ(GridComment(six, "[FN42ab]xyz^90"), "G090/000 watts Meteor Scatter!" + dots);
  EXPECT_EQ(GridComment(six, "[FN42ab]xyz^~9"), "G000/51200 watts Meteor Scatter!" + dots);
  EXPECT_EQ(GridComment(six, "[FN42ab] hello"), "Ghello" + dots);
  EXPECT_EQ(GridComment(GridToDegrees("[FN42]", "KB1ABC"), "[FN42]hello"), "qhello" + dots);
}

struct TextCase {
  double lat_deg, lon_deg;
  std::string text;
};
class DegreesTextTest : public ::testing::TestWithParam<TextCase> {};
TEST_P(DegreesTextTest, WritesTheRecordColumns) {
  EXPECT_EQ(DegreesToText(GetParam().lat_deg, GetParam().lon_deg), GetParam().text);
}
// 350 west wraps to 10 east, and 45.99999 carries its rounded 60.00 minutes into the next degree.
// A latitude that is not a number zeroes the longitude too.
INSTANTIATE_TEST_SUITE_P(Position, DegreesTextTest,
                         ::testing::Values(TextCase{42.5, 71.25, "4230.00N/07115.00W"},
                                           TextCase{-33.875, -151.2, "3352.50S/15112.00E"},
                                           TextCase{0, 0, "0000.00N/00000.00W"},
                                           TextCase{10.0, 350.0, "1000.00N/01000.00E"},
                                           TextCase{45.99999, 180, "4600.00N/18000.00W"},
                                           TextCase{std::nan(""), 12.5, "0000.00N/00000.00W"}));

class GridReportTest : public testing::DecodeStationTest {
 protected:
  std::string Plotted() {
    for (const std::string& route : routes) {
      if (route.rfind("PlotLine ", 0) == 0) return route.substr(9);
    }
    return "";
  }
};

TEST_F(GridReportTest, ASixCharacterSquareLosesItsLastMinutesDigit) {
  Decode("KB1ABC>KIVU,WIDE:[FN42ab]on 20 metres");
  const std::string plotted = Plotted();
  ASSERT_FALSE(plotted.empty());
  EXPECT_EQ(Mid(plotted, 1, 18), "KB1ABC    [FN42ab]");
  // The blank stands where the second decimal was, so N keeps its column. 42 degrees 03.8 lies
  // within the sub-square's 02.5 to 05.0 minutes.
  EXPECT_EQ(Mid(plotted, 19, 7), "4203.8 ");
  EXPECT_EQ(Mid(plotted, 26, 11), "N/07158.6 W");
  EXPECT_EQ(Mid(plotted, 37, 30), "/[FN42ab]on 20 metres");
  EXPECT_EQ(st().decode.LastLabel.substr(0, 3), "New") << "the first report is the status line";
  EXPECT_EQ(st().tables.LatestList[1].trimmed(), "KB1ABC    221200 on 20 metres");
}

TEST_F(GridReportTest, AFourCharacterSquareHasNoDecimals) {
  Decode("KB1ABC>KIVU,WIDE:[FN42]on 40");
  const std::string plotted = Plotted();
  EXPECT_EQ(Mid(plotted, 19, 8), "4219.  N");
  EXPECT_EQ(Mid(plotted, 28, 9), "07056.  W");
}

TEST_F(GridReportTest, TheBracketedSymbolFormReadsTheDestination) {
  // The destination holds the locator here, and the K after the ] is the symbol, which lands in
  // column 37.
  Decode("KB1ABC>FN42AB:]K[xx] hello");
  const std::string plotted = Plotted();
  ASSERT_FALSE(plotted.empty());
  EXPECT_EQ(Mid(plotted, 11, 8), ">FN42AB:");
  EXPECT_EQ(Mid(plotted, 37, 1), "K");
  EXPECT_EQ(Mid(plotted, 38, 10), "xx] hello");
}

TEST_F(GridReportTest, SpaceModeTakesTheSquareFromTheDestination) {
  st().settings.SpaceMode = true;
  Decode("KB1ABC>FN42AB:any text at all");
  EXPECT_EQ(Mid(Plotted(), 19, 4), "4203");
  routes.clear();
  // HELLO1 has letters in its third and fourth places, where a locator needs digits.
  Decode("KB2XYZ>HELLO1:any text at all");
  EXPECT_TRUE(Plotted().empty()) << "no digits, no position";
}

// The status keeps the bracketed text, whereas a valid locator is cut off before the status is
// stored.
TEST_F(GridReportTest, AnInvalidLocatorIsKeptAsStatusText) {
  Decode("KB1ABC>KIVU,WIDE:[FNA2ab]bad square");
  EXPECT_TRUE(Plotted().empty());
  EXPECT_EQ(FindPos(st().tables, "KB1ABC"), -1);
  EXPECT_EQ(st().tables.LatestList[1].trimmed(), "KB1ABC    221200 [FNA2ab]bad square");
}

}  // namespace
}  // namespace kivu
