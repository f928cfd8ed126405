// The satellite page ("SATS"): the receiver's sentences on their rows, the
// satellites of its GSV sentences placed on the sky by elevation and
// azimuth, their signal bars, and the lines that reach it from port 1 and
// port 2 instead of the decoder.
#include "kivu/ui/sats_page.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "kivu/app/main_loop.h"
#include "kivu/decode/gps_output.h"
#include "kivu/model/station.h"
#include "kivu/station/gps_input.h"
#include "kivu/station/tnc_lines.h"
#include "tests/kivu/link/scripted_port.h"
#include "tests/kivu/station_fixture.h"

namespace kivu {
namespace {

using testing::ScriptedPort;

// A checked sentence without its line end.
std::string Sentence(const std::string& text) {
  // The last two characters, the carriage return and line feed, are cut. A test that feeds a port
  // must put them back, as the port 1 test does with "\r\n".
  std::string line = NmeaLine(text);
  return line.substr(0, line.size() - 2);
}

// Overhead with signal, low in the east without, and half-way up in the south-west.
const std::string kGsv = Sentence("GPGSV,1,1,03,07,90,000,44,13,00,090,,19,30,225,38");

class SatsPageTest : public testing::StationTest {
 protected:
  // Each test starts with its own record in slot 0 and the page already drawn, so a test that
  // wants another page has to switch away and clear the screen itself.
  SatsPageTest() {
    st().tables.PosList[0].assign("N0CALL    @221200z3944.50N/10459.20W-KIVU demo station");
    ShowSatsPage(st());
  }
  // The geometry is worked out anew on each call from the current screen fields, so the expected
  // spot follows the layout instead of fixed pixels. The position is rounded to the nearest pixel.
  int PixelAt(int elevation_deg, int azimuth_deg) {
    const SkyPixel at = SkyPoint(SkyGeometryOf(st()), elevation_deg, azimuth_deg);
    return screen().point(static_cast<int>(std::lround(at.x_px)), static_cast<int>(std::lround(at.y_px)));
  }
  // The reference is taken before the pointer is moved, because the device table owns the port
  // afterwards. It stays valid until that slot is given another port. Index 0 is port 1 and index
  // 1 is port 2.
  ScriptedPort& Attach(int index, std::vector<ScriptedPort::Chunk> script) {
    auto port = std::make_unique<ScriptedPort>(devices().clock, std::move(script));
    ScriptedPort& ref = *port;
    devices().ports[static_cast<std::size_t>(index)] = std::move(port);
    return ref;
  }
  std::string Own() { return st().tables.PosList[0].trimmed(); }
};

// The distance from the centre is (90 - elevation) / 90, with north up and east to the right.
// Elevation 30 at azimuth 180 gives 60 / 90, so 2/3 of a radius straight down. At elevation 90 the
// distance is 0, and an azimuth of 123 makes no difference.
struct PointCase {
  int elevation_deg, azimuth_deg;
  double dx, dy;  // from the centre, in horizon radii across and down
};
class SkyPointTest : public ::testing::TestWithParam<PointCase> {};
TEST_P(SkyPointTest, PlacesBy) {
  const SkyGeometry sky{100, 200, 90};
  const SkyPixel at = SkyPoint(sky, GetParam().elevation_deg, GetParam().azimuth_deg);
  EXPECT_NEAR(at.x_px, 100 + 90 * GetParam().dx, 1e-9);
  // Only the vertical offset is scaled by the aspect, since the pixels are not square: the circle
  // is 90 pixels wide from its centre but 90 times the aspect high.
  EXPECT_NEAR(at.y_px, 200 + 90 * platform::Screen::kDefaultAspect * GetParam().dy, 1e-9);
}
INSTANTIATE_TEST_SUITE_P(ElevationAndAzimuth, SkyPointTest,
                         ::testing::Values(PointCase{90, 123, 0, 0}, PointCase{0, 0, 0, -1}, PointCase{0, 90, 1, 0},
                                           PointCase{0, 270, -1, 0}, PointCase{30, 180, 0, 2.0 / 3},
                                           PointCase{60, 0, 0, -1.0 / 3}));

TEST_F(SatsPageTest, TheSkyFitsBetweenTheSentencesTheBarsAndTheStatusRows) {
  for (const int lines : {25, 43}) {
    st().screen.Lines = lines;
    // The line count and row height belong together: 25 rows of 14 pixels make 350, 43 rows of 8
    // make 344.
    st().screen.RowPixels = lines == 25 ? 14 : 8;
    const SkyGeometry sky = SkyGeometryOf(st());
    const double height = sky.radius_px * platform::Screen::kDefaultAspect;
    // Text rows count from 1, so 8 rows end at pixel 112 with 14-pixel rows and at 64 with 8-pixel
    // rows. Text columns are 8 pixels wide, which puts the right limit below at 41 * 8 = 328.
    EXPECT_GE(sky.centre_y_px - height, 8 * st().screen.RowPixels) << lines << " lines: below row 8";
    EXPECT_LE(sky.centre_y_px + height, (lines - 3) * st().screen.RowPixels) << lines << " lines: above the status rows";
    EXPECT_LE(sky.centre_x_px + sky.radius_px, 41 * 8) << lines << " lines: left of the signal bars";
    EXPECT_GE(sky.centre_x_px - sky.radius_px, 16) << lines << " lines: room for the W";
  }
}

TEST_F(SatsPageTest, GsvSatellitesArePlacedWithTheirSignal) {
  EXPECT_EQ(st().screen.CurrentPage, Page::kSatellites);
  SatsPageLine(st(), kGsv);
  EXPECT_EQ(PixelAt(90, 0), 12) << "overhead, with signal";
  EXPECT_EQ(PixelAt(0, 90), 14) << "on the horizon, not tracked";
  EXPECT_EQ(PixelAt(30, 225), 12);
  EXPECT_EQ(screen().text_row(7).substr(0, kGsv.size()), kGsv);
  // The bars: 44 dB and 38 dB tall in colour 12, none for satellite 13.
  const int label_row = st().screen.Lines - 3;
  // The labels stand three columns apart, at 43, 46 and 49, and the bar checks below use the
  // middle pixel of each of those columns.
  EXPECT_EQ(screen().text_at(label_row, 43, 8), "7  13 19");
  // With 25 lines the label row is 22 and begins at pixel 21 * 14 = 294. The foot is two pixels
  // higher, at 292, and the checks look one pixel above it.
  const int foot_px = static_cast<int>(std::lround(st().screen.RowPixels * (label_row - 1))) - 2;
  EXPECT_EQ(screen().point(43 * 8 - 4, foot_px - 1), 12);
  EXPECT_EQ(screen().point(46 * 8 - 4, foot_px - 1), 0);
  EXPECT_EQ(screen().point(49 * 8 - 4, foot_px - 1), 12);
}

TEST_F(SatsPageTest, EachKnownSentenceHasItsRowAndOthersAreNotShown) {
  const std::string gsa = Sentence("GPGSA,A,3,07,19,,,,,,,,,,,1.8,0.9,1.5");
  const std::string gga = Sentence("GPGGA,190000.00,3945.4100,N,10459.7900,W,1,08,0.9,37.6,M,0.0,M,,");
  SatsPageLine(st(), gsa);
  SatsPageLine(st(), gga);
  SatsPageLine(st(), Sentence("GPGLL,3948.25,N,10502.75,W,191540,A"));
  // This line has no checksum and carries three control bytes, which take up three blank columns
  // in row 5.
  SatsPageLine(st(), "$GPRMC,\x01\x07\x1b[2J");
  EXPECT_EQ(screen().text_row(2).substr(0, gsa.size()), gsa);
  EXPECT_EQ(screen().text_row(6).substr(0, gga.size()), gga);
  EXPECT_EQ(screen().text_row(5).substr(0, 15), "$GPRMC,   [2J  ") << "control characters shown as blanks";
  EXPECT_EQ(Own(), "N0CALL    @221200z3944.50N/10459.20W-KIVU demo station") << "nothing decoded";
}

TEST_F(SatsPageTest, ALaterCycleReplacesTheSatellites) {
  SatsPageLine(st(), kGsv);
  // Message 1 of 1 is a whole cycle in itself, so the set from the first sentence is dropped at
  // once; satellite 19 is in both and stays.
  SatsPageLine(st(), Sentence("GPGSV,1,1,01,19,30,225,38"));
  EXPECT_EQ(PixelAt(90, 0), 8) << "satellite 7 gone: the north-south line shows again";
  EXPECT_EQ(PixelAt(30, 225), 12);
}

TEST_F(SatsPageTest, OffThePageTheLinesDrawNothing) {
  st().screen.CurrentPage = Page::kMap;
  // The constructor has already drawn the page, so without clearing the screen the old sky would
  // be read as new drawing.
  screen().cls();
  SatsPageLine(st(), kGsv);
  EXPECT_EQ(PixelAt(90, 0), 0);
  EXPECT_EQ(screen().text_row(7), std::string(80, ' '));
}

TEST_F(SatsPageTest, TheMainLoopShowsThePort2LinesAndDecodesNone) {
  st().settings.AuxGps = true;
  st().settings.AuxPortName = "COM2:";
  st().periodic.LastDeviceRead = devices().clock.timer();
  // NmeaLine adds the "$" and the checksum itself, so the first character and the last three ("*"
  // and two digits) are taken off: size - 4 characters from index 1.
  Attach(1, {{0, NmeaLine("GPGGA,190000.00,3945.4100,N,10459.7900,W,1,08,0.9,37.6,M,0.0,M,,") + NmeaLine(kGsv.substr(1, kGsv.size() - 4))}});
  MainLoopPass(st());
  EXPECT_EQ(screen().text_row(7).substr(0, 6), "$GPGSV");
  EXPECT_EQ(PixelAt(90, 0), 12);
  // The call field, "@" and time stamp fill the first 18 characters, so the position starts at
  // index 18. A decoded GGA sentence would have put 3945.41 there.
  EXPECT_EQ(Own().substr(18, 18), "3944.50N/10459.20W") << "shown, not decoded";
}

TEST_F(SatsPageTest, WithTheGpsOnTheTncPortItsLinesComeThroughTheReceivePass) {
  st().settings.GpsOnTnc = true;
  Attach(0, {{0, kGsv + "\r\n"}});
  ReceiveTncLines(st());
  EXPECT_EQ(PixelAt(90, 0), 12);
  // The line reaches the page without being counted as a line heard on the channel.
  EXPECT_EQ(st().periodic.ChannelLines, 0);
}

TEST_F(SatsPageTest, AnyKeyLeavesThePageForTheMap) {
  type("Z");
  MainLoopPass(st());
  EXPECT_EQ(st().screen.CurrentPage, Page::kMap);
}

}  // namespace
}  // namespace kivu
