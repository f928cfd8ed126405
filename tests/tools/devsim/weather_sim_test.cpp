// The simulated weather stations, read the way the station polls them and
// decoded: the reports carry the values the script gave.
#include <gtest/gtest.h>

#include <string>

#include "kivu/decode/weather_station.h"
#include "kivu/model/weather_record.h"
#include "tests/kivu/station_fixture.h"
#include "tests/tools/devsim/sim_run.h"
#include "tools/wxsim/stations.h"
#include "tools/wxsim/weather_script.h"

namespace kivu {
namespace {

using wxsim::DavisStation;
using wxsim::StationSetup;
using wxsim::WeatherScript;

// Each line is seconds, direction, mph, Fahrenheit, millibars, humidity and rain in inches. A "-"
// means the station lacks that value from then on, and "#" starts a comment even after data. Most
// expected reports below are worked out from these three lines.
constexpr const char* kScript =
    "# seconds dir mph  F    mb      %   rain\n"
    "0         220 6    77   1013.2  50  0.00\n"
    "300       250 12   -5   998.7   93  0.25   # a front comes through\n"
    "600       -   -    -    -       -   0.25\n";

WeatherScript Script() {
  WeatherScript script;
  std::string error;
  EXPECT_TRUE(WeatherScript::Parse(kScript, &script, &error)) << error;
  return script;
}

// What the station layer reads back after writing "LOOP".
DavisLoop::Result Exchange(const std::string& answer) {
  // Hands the answer over in pieces of the size the reader asks for, as a serial port would. Once
  // the answer is used up the pieces are empty, and DavisLoop must finish on those; otherwise this
  // would never end. The silent and half-record faults depend on that.
  DavisLoop loop;
  std::size_t at = 0;
  while (!loop.finished()) {
    const std::string got = answer.substr(std::min(at, answer.size()), loop.wanted());
    at += got.size();
    loop.take(got);
  }
  return loop.result();
}

TEST(WeatherScriptTest, ValuesHoldFromTheirTimeToTheNextLine) {
  const WeatherScript script = Script();
  EXPECT_EQ(script.at(0).direction_deg, 220);
  EXPECT_EQ(script.at(299.9).wind_mph, 6);
  EXPECT_EQ(script.at(300).temperature_f, -5);
  EXPECT_EQ(script.at(10000).rain_in, 0.25);
  // A "-" is no value at all; the 998.7 of the line before is not carried on.
  EXPECT_FALSE(script.at(600).barometer_mb);
}

TEST(WeatherScriptTest, ABadScriptSaysWhichLine) {
  struct Case {
    const char* text;
    const char* line;
  };
  // In order: six columns where seven are needed, a direction that is no number, a time earlier
  // than the one before, and no data line at all. The second case also shows that comment lines
  // count towards the line number.
  const Case cases[] = {
      {"0 220 6 77 1013 50\n", "line 1"},
      {"0 220 6 77 1013 50 0\n# c\n30 x 6 77 1013 50 0\n", "line 3"},
      {"30 220 6 77 1013 50 0\n0 220 6 77 1013 50 0\n", "line 2"},
      {"# nothing\n\n", "no weather"},
  };
  for (const Case& c : cases) {
    WeatherScript script;
    std::string error;
    EXPECT_FALSE(WeatherScript::Parse(c.text, &script, &error)) << c.text;
    EXPECT_NE(error.find(c.line), std::string::npos) << error;
  }
}

TEST(DavisSimTest, RecordCheckIsTheOneTheStationTests) {
  // The simulator and the station each have their own check function. If they drifted apart, the
  // records would stop passing as checked in all the Davis polls below.
  EXPECT_EQ(wxsim::Crc16("123456789"), DavisCrc("123456789"));
}

class WeatherSimTest : public testing::StationTest {
 protected:
  std::string Own(const std::string& record) { return DecodeWeatherRecord(st(), record, kOwnStationRecord); }
  // One whole poll as the station does it: request, answer read in pieces, range check, decoding,
  // masking of the bad fields. A bad wind speed ends it with "" before anything is decoded.
  // Decoding updates st(), so the result depends on the polls made before.
  std::string DavisPoll(DavisStation& davis, double now_s) {
    const DavisLoop::Result r = Exchange(davis.input(DavisLoop::Request(), now_s));
    EXPECT_EQ(r.outcome, DavisLoop::Outcome::kRecord);
    EXPECT_TRUE(r.checked);
    const WxFields bad = DavisOutOfRange(r.record, true, st().settings.AvgGndLvl);
    if (bad.has(WxField::kSpeed)) return "";
    return MaskReportFields(Own(r.record), bad);
  }
  // Feeds the stream to the reader and decodes the one record it then offers. The reader lives in
  // the fixture and keeps its state between calls, so a test that starts a new stream resets it
  // first.
  std::string UltimeterPoll(const std::string& lines) {
    reader_.take(lines);
    return Own(MarkUltimeterOutOfRange(reader_.poll()));
  }
  UltimeterLineReader reader_;
};

TEST_F(WeatherSimTest, DavisAnswersLoopWithTheScriptsWeather) {
  st().settings.AuxWx = WxUnit::kDavisBarometer;
  st().settings.RainGaugeRes = 100;
  const WeatherScript script = Script();
  DavisStation davis(script, {});
  // The mean wind builds up over the polls: a steady 6 mph reads 002 and then 004, while the gust
  // shows 006 at once. The barometer field is the last four digits of tenths of a millibar: 1013.2
  // is 10132, giving b0132, and 998.7 gives b9987. Rain is in hundredths of an inch, so 0.25 reads
  // 025.
  EXPECT_EQ(DavisPoll(davis, 0), "_220/002/T077/R000p000b0132h50g006dDvs");
  EXPECT_EQ(DavisPoll(davis, 10), "_220/004/T077/R000p000b0132h50g006dDvs");
  // The simulator gets its time as an argument, apart from the fixture's clock, so the clock is
  // moved by hand to match the poll at 300.
  devices().clock.advance(300);
  EXPECT_EQ(DavisPoll(davis, 300), "_250/007/T-05/R025p025b9987h93g012dDvs");
  // The station lacking every value: unknown, and no wind decoded at all.
  EXPECT_EQ(DavisPoll(davis, 600), "");
  // The poll that gave no report still counts as an answered request.
  EXPECT_EQ(davis.requests(), 4);
}

TEST_F(WeatherSimTest, TheDavisExampleFromTheSteadyWeather) {
  st().settings.AuxWx = WxUnit::kDavisBarometer;
  const WeatherScript script = WeatherScript::Steady({220, 6, 77, 1013.2, 50, 0});
  DavisStation davis(script, {});
  // Made only for its effect on the mean wind, which reaches 004 at the second poll.
  DavisPoll(davis, 0);
  EXPECT_EQ(DavisPoll(davis, 15), "_220/004/T077/R...p...b0132h50g006dDvs");
}

TEST_F(WeatherSimTest, DavisBarometerAtItsHeightComesBackToSeaLevel) {
  st().settings.AuxWx = WxUnit::kDavisBarometer;
  st().settings.AvgGndLvl = 5280;
  const WeatherScript script = WeatherScript::Steady({220, 6, 77, 1013.2, 50, 0});
  StationSetup setup;
  // Both sides need the same height: the simulator gives the pressure as read at 5280 feet, and
  // the station's AvgGndLvl brings it back to sea level. With only one of them set, the 1013.2
  // would not return.
  setup.ground_level_ft = 5280;
  DavisStation davis(script, setup);
  const std::string report = DavisPoll(davis, 0);
  EXPECT_EQ(report.substr(report.find('b'), 5), "b0132");
}

TEST_F(WeatherSimTest, DavisFaults) {
  const WeatherScript script = Script();
  struct Case {
    wxsim::Fault fault;
    DavisLoop::Outcome outcome;
  };
  const Case cases[] = {{wxsim::Fault::kSilent, DavisLoop::Outcome::kNoAnswer},
                        {wxsim::Fault::kHalfRecord, DavisLoop::Outcome::kHalfRecord},
                        {wxsim::Fault::kBadCheck, DavisLoop::Outcome::kBadCheck}};
  // A fresh station for each fault, since the setup is handed over at construction.
  for (const Case& c : cases) {
    StationSetup setup;
    setup.fault = c.fault;
    DavisStation davis(script, setup);
    EXPECT_EQ(Exchange(davis.input(DavisLoop::Request(), 0)).outcome, c.outcome);
  }
}

TEST_F(WeatherSimTest, DavisRequestsArriveInPieces) {
  const WeatherScript script = Script();
  DavisStation davis(script, {});
  // The request is LOOP, two 0xFF bytes and a carriage return. Stray bytes ahead of it are
  // skipped, and the parts gathered over several calls count as one request, answered only when
  // the last byte arrives.
  EXPECT_EQ(davis.input("xxLO", 0), "");
  EXPECT_EQ(davis.input("OP\xFF", 0), "");
  EXPECT_EQ(davis.input("\xFF\r", 0).size(), 2u + 15 + 2);
  EXPECT_EQ(davis.requests(), 1);
}

TEST_F(WeatherSimTest, UltimeterIIStreamsTheScriptsWeather) {
  st().settings.AuxWx = WxUnit::kUltimeter;
  const WeatherScript script = Script();
  StationSetup setup;
  std::string stream;
  for (double t : {0.0, 2.0, 4.0}) stream += wxsim::UltimeterIILine(script.at(t), setup);
  // 220 degrees is 9.8 sixteenths, rounded to 10, which is 225.
  EXPECT_EQ(UltimeterPoll(stream), "_225/002/T077/R...p...g006dUII");  // direction in sixteenths
  setup.kmh = true;
  // The second stream has to start from nothing: weather left in st() or in the reader would mix
  // into its mean wind.
  st().wx = {};
  reader_ = {};
  stream.clear();
  for (double t : {300.0, 302.0, 304.0}) stream += wxsim::UltimeterIILine(script.at(t), setup);
  // 250 degrees is nearest to 11 sixteenths, 247.5, told as 247. 12 mph is 19.3 km/h, sent as 19,
  // and that is 11.8 mph, told as 011.
  EXPECT_EQ(UltimeterPoll(stream), "_247/004/T-05#0025p...g011dUII");  // 12 mph as 19 km/h and back
}

TEST_F(WeatherSimTest, Ultimeter2000StreamsTheScriptsWeatherInEachLength) {
  st().settings.AuxWx = WxUnit::kUltimeter;
  st().settings.RainGaugeRes = 100;
  const WeatherScript script = Script();
  // The three record lengths must all lead to the same report, so state from the length before is
  // cleared on each pass.
  for (std::size_t length : {42u, 46u, 50u}) {
    st().wx = {};
    st().tables.WxCounts[7] = 9;
    reader_ = {};
    StationSetup setup;
    setup.ultimeter2000_length = length;
    std::string stream;
    for (double t : {300.0, 302.0, 304.0}) stream += wxsim::Ultimeter2000Line(script.at(t), setup);
    // -5.0 F in the station's 16-bit form reads -4 (65486 tenths round up before 6553 comes off).
    EXPECT_EQ(UltimeterPoll(stream), "_250/005/T-04/R000p000b9987h93g012dU2k") << length;
  }
  reader_ = {};
  std::string lacking;
  for (double t : {600.0, 602.0, 604.0}) lacking += wxsim::Ultimeter2000Line(script.at(t), {});
  // The first 13 characters are direction, speed and temperature, all dots when the script has no
  // value for them.
  EXPECT_EQ(UltimeterPoll(lacking).substr(0, 13), "_.../.../T...");
}

TEST(WeatherSimProgramTest, DavisOnStandardInputAndOutput) {
  int status = -1;
  // The doubled backslashes leave \377 for the shell's printf, which turns it into the byte 0xFF.
  const std::string answers =
      devsim::testing::RunSim("wxsim", "--davis --stdio --step 300", "LOOP\\377\\377\\rLOOP\\377\\377\\r", &status);
  EXPECT_EQ(status, 0);
  ASSERT_EQ(answers.size(), 2u * 19);
  const DavisLoop::Result first = Exchange(answers.substr(0, 19));
  EXPECT_TRUE(first.checked);
  // Without a script the program must use the same steady weather that is spelled out here.
  EXPECT_EQ(first.record, wxsim::DavisRecord({220, 6, 77, 1013.2, 50, 0}, {}));
}

TEST(WeatherSimProgramTest, UltimeterLinesAndBadUsage) {
  int status = -1;
  const std::string lines = devsim::testing::RunSim("wxsim", "--ultimeter2000 --stdio --count 3", "", &status);
  EXPECT_EQ(status, 0);
  std::string three;
  for (int i = 0; i < 3; ++i) three += wxsim::Ultimeter2000Line({220, 6, 77, 1013.2, 50, 0}, {});
  EXPECT_EQ(lines, three);
  // Refused because no station type is named; the run after it because the script cannot be read.
  devsim::testing::RunSim("wxsim", "--stdio 2>/dev/null", "", &status);
  EXPECT_NE(status, 0);
  devsim::testing::RunSim("wxsim", "--davis --script /nonexistent 2>/dev/null", "", &status);
  EXPECT_NE(status, 0);
}

}  // namespace
}  // namespace kivu
