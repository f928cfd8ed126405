// gpssim's vehicle and its sentences: valid checksums (checked by the
// station's own decoder), positions along the route, course, speed,
// altitude and time as the route gives them.
#include "tools/gpssim/route.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>

#include "kivu/decode/nmea_sentence.h"
#include "kivu/decode/sats_page.h"
#include "tools/gpssim/replay.h"

namespace gpssim {
namespace {

// The fields of a sentence (without "$" and checksum).
std::vector<std::string> Fields(const std::string& sentence) {
  // Index 0 is the sentence type, so the latitude of a GGA is field 2 and the longitude field 4.
  // Empty fields between commas are kept, but getline yields none after a final comma.
  std::vector<std::string> fields;
  std::stringstream in(sentence.substr(1, sentence.find('*') - 1));
  for (std::string field; std::getline(in, field, ',');) fields.push_back(field);
  return fields;
}

// "DDMM.MMMM" + hemisphere to signed degrees.
double Degrees(const std::string& text, const std::string& hemisphere, int degree_digits) {
  // The degree part has two digits in a latitude and three in a longitude, so the caller gives the
  // width. 15112.9180 with 3 is 151 + 12.9180 / 60.
  const double value = std::stod(text.substr(0, degree_digits)) + std::stod(text.substr(degree_digits)) / 60;
  return hemisphere == "S" || hemisphere == "W" ? -value : value;
}

// About 2.2 km due north climbing from 500 to 520 m, then 2.2 km due east down to 480 m. The text
// also holds the things a route may contain besides waypoints: a comment line, a comment after
// data and a blank line.
Route TwoLegs() {
  Route route;
  std::string error;
  EXPECT_TRUE(route.Load("# a corner\n48.1000 11.5000 500\n48.1200 11.5000 520 # north\n\n48.1200 11.5300 480\n",
                         &error))
      << error;
  return route;
}

TEST(GpssimSentences, CarryChecksumsTheStationAccepts) {
  const Route route = TwoLegs();
  // At 40 knots the corner comes after about 108 seconds and the end after about 216, so the
  // samples cover both legs while still moving.
  for (double t = 0; t < 200; t += 7) {
    for (const std::string& line : FixSentences(route.At(t, 40, false), AddSeconds(UtcTime{}, t))) {
      ASSERT_TRUE(line.ends_with("\r\n"));
      const kivu::NmeaSentence s = kivu::ParseNmea(line);
      EXPECT_EQ(s.check, kivu::NmeaCheck::kGood) << line;
      // VTG carries only course and speed, so there is no position to check in it.
      if (s.kind != kivu::NmeaKind::kVtg) {
        EXPECT_TRUE(s.position.ok) << line;
      }
      EXPECT_TRUE(s.kind == kivu::NmeaKind::kGga || s.kind == kivu::NmeaKind::kRmc || s.kind == kivu::NmeaKind::kVtg);
    }
  }
}

TEST(GpssimSentences, TellTheFixAndTheTime) {
  const Fix fix{48.117300, -11.516700, 545.4, 84.4, 22.4};
  UtcTime when;
  ASSERT_TRUE(ParseUtc("1994-03-23T12:35:19", &when));
  const std::vector<std::string> lines = FixSentences(fix, when);
  ASSERT_EQ(lines.size(), 3u);
  // 0.1173 degree is 7.038 minutes, and the negative longitude becomes W with 0.5167 degree as
  // 31.002 minutes. In the VTG, 22.4 knots times 1.852 is 41.5 km/h.
  EXPECT_EQ(lines[0], Sentence("GPGGA,123519.00,4807.0380,N,01131.0020,W,1,08,0.9,545.4,M,0.0,M,,"));
  EXPECT_EQ(lines[1], Sentence("GPRMC,123519.00,A,4807.0380,N,01131.0020,W,022.4,084.4,230394,,,A"));
  EXPECT_EQ(lines[2], Sentence("GPVTG,084.4,T,,M,022.4,N,041.5,K,A"));
  // The checksum is written out here. The three lines above build their expected text with
  // Sentence itself, so they would not notice if it computed a wrong one.
  EXPECT_EQ(Sentence("GPVTG,054.7,T,034.4,M,005.5,N,010.2,K"), "$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K*48\r\n");
}

// --satellites: a GSA of the tracked satellites and GSV sentences of four
// satellites each, as the station's satellite page reads them.
TEST(GpssimSky, GsaAndGsvSentencesOfTheSatellitesInView) {
  for (double t = 0; t < 7200; t += 613) {
    const std::vector<SkySatellite> sky = SkyAt(t);
    ASSERT_GE(sky.size(), 6u) << t;
    ASSERT_LE(sky.size(), 10u);
    const std::vector<std::string> lines = SkySentences(sky);
    // One GSA, and one GSV for every four satellites or part of four: 6 satellites need two, 10
    // need three.
    ASSERT_EQ(lines.size(), 1 + (sky.size() + 3) / 4);
    EXPECT_TRUE(lines[0].starts_with("$GPGSA,A,3,")) << lines[0];
    std::vector<kivu::SatelliteInView> seen;
    kivu::SatsSky heard;
    for (std::size_t i = 1; i < lines.size(); ++i) {
      const auto part = kivu::ReadGsv(lines[i]);
      ASSERT_TRUE(part) << lines[i];
      EXPECT_EQ(part->sentence, static_cast<int>(i));
      EXPECT_EQ(part->total, static_cast<int>(lines.size() - 1));
      heard.Take(*part);
    }
    seen = heard.satellites();
    ASSERT_EQ(seen.size(), sky.size());
    for (std::size_t i = 0; i < sky.size(); ++i) {
      EXPECT_EQ(seen[i].number, sky[i].number);
      EXPECT_EQ(seen[i].elevation_deg, sky[i].elevation_deg);
      EXPECT_EQ(seen[i].azimuth_deg, sky[i].azimuth_deg);
      // A satellite without a signal value in the sentence compares as 0, which is how the
      // simulated sky marks one that is not tracked.
      EXPECT_EQ(seen[i].signal_db.value_or(0), sky[i].signal_db);
      EXPECT_EQ(sky[i].signal_db > 0, sky[i].elevation_deg >= 10) << "low satellites are seen, not tracked";
    }
  }
}

TEST(GpssimSky, TheSatellitesMoveSlowly) {
  const std::vector<SkySatellite> now = SkyAt(0), later = SkyAt(240);
  ASSERT_EQ(now[0].number, later[0].number);
  // Adding 360 before the remainder keeps the difference right when the azimuth passes north
  // between the two times: 1 - 359 + 360 is 2.
  EXPECT_EQ((later[0].azimuth_deg - now[0].azimuth_deg + 360) % 360, 2) << "a degree in two minutes";
}

TEST(GpssimRoute, DrivesAlongTheLegsAtItsSpeed) {
  const Route route = TwoLegs();
  // 60 knots in metres per second, about 30.9, which is also the distance between two samples of
  // the loop.
  const double speed_kn = 60, step_m = 60 * 1852.0 / 3600;
  const double leg1 = DistanceM(route.points()[0], route.points()[1]);
  const double leg2 = DistanceM(route.points()[1], route.points()[2]);
  EXPECT_NEAR(route.Duration(speed_kn), (leg1 + leg2) / step_m, 1e-6);
  Waypoint previous = route.points()[0];
  for (double t = 1; t < route.Duration(speed_kn); t += 1) {
    const Fix fix = route.At(t, speed_kn, false);
    const Waypoint here{fix.lat_deg, fix.lon_deg, fix.alt_m};
    const bool first_leg = t * step_m < leg1;
    // True for the one step that starts on the first leg and ends on the second, about 72 seconds
    // in. Its straight line is shorter than the way driven, so its length is not checked.
    const bool turned = first_leg != ((t - 1) * step_m < leg1);  // the step that cuts the corner
    if (!turned) {
      EXPECT_NEAR(DistanceM(previous, here), step_m, 0.5) << t;
    }
    const Waypoint& from = route.points()[first_leg ? 0 : 1];
    const Waypoint& to = route.points()[first_leg ? 1 : 2];
    // A point lies on the leg when its distances to both ends add up to the leg's length; off the
    // line the sum is larger.
    EXPECT_NEAR(DistanceM(from, here) + DistanceM(here, to), DistanceM(from, to), 0.5) << "on its leg at " << t;
    // remainder folds the difference to between -180 and 180, so a course of 359.9 on the
    // northward leg counts as 0.1 off.
    EXPECT_NEAR(std::remainder(fix.course_deg - (first_leg ? 0 : 90), 360), 0, 1) << t;
    EXPECT_EQ(fix.speed_kn, speed_kn);
    EXPECT_GE(fix.alt_m, 480);
    EXPECT_LE(fix.alt_m, 520);
    previous = here;
  }
}

TEST(GpssimRoute, StandsAtTheEndOrLoops) {
  const Route route = TwoLegs();
  const double end_s = route.Duration(30);
  // Past the end without looping, the vehicle has the last waypoint's position and altitude and no
  // speed.
  const Fix parked = route.At(end_s + 100, 30, false);
  EXPECT_NEAR(parked.lat_deg, 48.12, 1e-9);
  EXPECT_NEAR(parked.lon_deg, 11.53, 1e-9);
  EXPECT_EQ(parked.speed_kn, 0);
  EXPECT_EQ(parked.alt_m, 480);
  const Fix back = route.At(end_s + 10, 30, true);
  EXPECT_GT(back.speed_kn, 0) << "looping, it drives back to the first waypoint";
  // The way back runs from the last waypoint straight to the first, which lies south and west of
  // it, so the course is between 180 and 270.
  EXPECT_GT(back.course_deg, 180);
  EXPECT_LT(back.course_deg, 270);
  const Fix start = route.At(0, 30, false);
  EXPECT_NEAR(start.lat_deg, 48.1, 1e-9);
  EXPECT_NEAR(start.course_deg, 0, 1e-6);
}

TEST(GpssimRoute, OneWaypointIsAParkedReceiver) {
  Route route;
  std::string error;
  // Also shows that the altitude may be left out and that the last line needs no line feed. With a
  // single point there is no distance to drive, so looping at 30 knots must still give speed 0.
  ASSERT_TRUE(route.Load("-33.8568 151.2153", &error));
  const Fix fix = route.At(50, 30, true);
  EXPECT_EQ(fix.speed_kn, 0);
  const std::vector<std::string> lines = FixSentences(fix, UtcTime{});
  // 0.8568 degree is 51.408 minutes; the sign moves into the hemisphere letter.
  EXPECT_EQ(Fields(lines[0])[2], "3351.4080");
  EXPECT_EQ(Fields(lines[0])[3], "S");
  EXPECT_EQ(Fields(lines[0])[5], "E");
  EXPECT_NEAR(Degrees(Fields(lines[0])[4], Fields(lines[0])[5], 3), 151.2153, 1e-6);
}

TEST(GpssimRoute, AFileThatIsNoRouteIsRefusedWithItsLine) {
  // Covers an empty text, comments only, a word for a number, a missing longitude, a latitude
  // beyond 90, an altitude that is no number and a fourth column. The whole message is compared,
  // line number included.
  for (const auto& [text, message] : std::vector<std::pair<std::string, std::string>>{
           {"", "the route has no waypoint"},
           {"# nothing\n\n", "the route has no waypoint"},
           {"48.1 11.5\nnorth 11.5\n", "line 2: give LAT LON [ALTITUDE_M] in decimal degrees"},
           {"48.1\n", "line 1: give LAT LON [ALTITUDE_M] in decimal degrees"},
           {"91 11.5\n", "line 1: give LAT LON [ALTITUDE_M] in decimal degrees"},
           {"48.1 11.5 high\n", "line 1: give LAT LON [ALTITUDE_M] in decimal degrees"},
           {"48.1 11.5 500 7\n", "line 1: give LAT LON [ALTITUDE_M] in decimal degrees"}}) {
    Route route;
    std::string error;
    EXPECT_FALSE(route.Load(text, &error)) << text;
    EXPECT_EQ(error, message) << text;
  }
}

TEST(GpssimRoute, TheDemoRouteStartsAndEndsAtTheDemoStation) {
  std::ifstream in(std::string(KIVU_SOURCE_DIR) + "/tools/gpssim/demo_route.txt");
  // A file that cannot be opened gives an empty text, which Load refuses, so the test stops there
  // with a message.
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Route route;
  std::string error;
  ASSERT_TRUE(route.Load(text, &error)) << error;
  // Longitudes are negative to the west in this program's routes.
  const Waypoint station{39 + 44.50 / 60, -(104 + 59.20 / 60), 0};  // the demo configuration's own position
  EXPECT_LT(DistanceM(route.points().front(), station), 50);
  EXPECT_LT(DistanceM(route.points().back(), station), 50);
  // 1800 seconds at 40 knots is 20 nautical miles.
  EXPECT_GT(route.Duration(40), 1800) << "a drive worth watching";
}

TEST(GpssimTime, RunsAcrossMidnightAndMonths) {
  UtcTime start;
  ASSERT_TRUE(ParseUtc("2026-12-31T23:59:58", &start));
  // 58 + 3.5 is 61.5 seconds, so the carry runs through minute, hour, day and month into the year.
  const UtcTime later = AddSeconds(start, 3.5);
  EXPECT_EQ(later.year, 2027);
  EXPECT_EQ(later.month, 1);
  EXPECT_EQ(later.day, 1);
  EXPECT_EQ(later.hour, 0);
  EXPECT_EQ(later.minute, 0);
  EXPECT_DOUBLE_EQ(later.second, 1.5);
  // Refused in turn: a month past 12, a text that is no date, and a good time with a letter after
  // it.
  EXPECT_FALSE(ParseUtc("2026-13-01T00:00:00", &start));
  EXPECT_FALSE(ParseUtc("yesterday", &start));
  EXPECT_FALSE(ParseUtc("2026-12-01T00:00:00Z", &start));
}

TEST(GpssimReplay, ALogWithoutTimesGoesOutOneCycleASecond) {
  const std::vector<TimedLine> lines = ParseNmeaLog(
      "# captured\n$GPGGA,1\r\n$GPGSA,1\r\n$GPRMC,1\n\n$GPGGA,2\n$GPRMC,2\n$GPGGA,3\n");
  ASSERT_EQ(lines.size(), 6u);
  // A new second starts where GPGGA comes round again, not at a blank line: the third one follows
  // without a blank and still gets 2. The comment and the blank line give no entry.
  const double expected[] = {0, 0, 0, 1, 1, 2};
  for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].at_s, expected[i]) << lines[i].line;
  // Lines come out ending in CR LF whichever ending the log had.
  EXPECT_EQ(lines[0].line, "$GPGGA,1\r\n");
}

TEST(GpssimReplay, LeadingTimesAreKept) {
  const std::vector<TimedLine> lines = ParseNmeaLog("@0.5 $GPGGA,1\n@2 $GPRMC,1\n@x $GPRMC,2\n");
  ASSERT_EQ(lines.size(), 3u);
  // The time is taken off the line and kept as written, so the first sentence stays at 0.5 and is
  // not moved to 0.
  EXPECT_EQ(lines[0].at_s, 0.5);
  EXPECT_EQ(lines[1].at_s, 2);
  EXPECT_EQ(lines[1].line, "$GPRMC,1\r\n");
  EXPECT_EQ(lines[2].line, "@x $GPRMC,2\r\n") << "not a time: the line as it stands";
}

}  // namespace
}  // namespace gpssim
