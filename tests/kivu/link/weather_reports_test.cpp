// Weather reports heard on the air: relayed raw records, positionless
// reports, and position reports that keep the stored weather.
#include "kivu/station/weather_reports.h"

#include <gtest/gtest.h>

#include <string>

#include "kivu/decode/packet_line.h"
#include "kivu/model/weather_record.h"
#include "shared/text/basic.h"
#include "tests/kivu/link/decode_harness.h"

namespace kivu {
namespace {

// Feeds weather reports to the decoding functions and checks the line each one prepares for
// plotting, together with the stored position record. Most tests call a function directly with
// their own DecoderResult; others send a whole packet through Decode and read the calls recorded
// in routes. Both ways share the position table in st(), so whether a station was added beforehand
// decides which position, if any, the report gets. A raw record from an unknown station creates an
// entry, while a positionless report from one produces no plot line.
class WeatherReportsTest : public testing::DecodeStationTest {
 protected:
  const Line80& Pos(int slot) { return st().tables.PosList[static_cast<std::size_t>(slot)]; }
  // The record must begin with the name padded to nine characters, because just that part goes to
  // AddPos. The slot it returns is then overwritten with the whole record, which puts the test's
  // own stamp, position and symbol in the table.
  int Add(const std::string& record) {
    const int slot = AddPos(st().tables, record.substr(0, 9), st().PendingSlot, st().Hooked);
    st().tables.PosList[static_cast<std::size_t>(slot)].assign(record);
    return slot;
  }
};

TEST_F(WeatherReportsTest, ARawRecordFromANewStationAddsItWithTheWeatherSymbol) {
  DecoderResult result;
  // 14 equals the length of the record after the colon, and 11 is the length of the header
  // "KB6WX>KIVU:" with its colon.
  DecodeRawWeather(st(), "KB6WX    ", "KB6WX>KIVU:#A108500000012", 14, 11, &result);
  const int slot = FindPos(st().tables, "KB6WX");
  ASSERT_EQ(slot, 1);
  EXPECT_EQ(Pos(slot).trimmed(), "KB6WX     @******/0000.00N/00000.00W_000/000");
  EXPECT_EQ(textutil::Rtrim(result.PlotLine),
            "KB6WX     @" + st().stamps.ZuluStamp + "0000.00N/00000.00W_225/010/T077#0018p...g...dUIIr");
  EXPECT_EQ(result.CurPos, slot);
  EXPECT_TRUE(result.PlotRequest);
  EXPECT_EQ(result.BottomLabel, "WX:");
  EXPECT_EQ(st().errors.TraceText, "rawuii");
}

TEST_F(WeatherReportsTest, ARawRecordKeepsTheKnownStationsPosition) {
  const int slot = Add("KB6WX     @221000z4500.00N/09300.00W-old comment");
  DecoderResult result;
  const std::string info = "LTW0040009C03020015279400000000000001F400000000";
  DecodeRawWeather(st(), "KB6WX    ", "KB6WX>KIVU:$U" + info, 49, 11, &result);
  // Just the symbol changes, from - to _. The old stamp and comment stay in the table, while the
  // plot line takes the current ZuluStamp and the new weather.
  EXPECT_EQ(Pos(slot).trimmed(), "KB6WX     @221000z4500.00N/09300.00W_old comment");
  EXPECT_EQ(textutil::Rtrim(result.PlotLine), "KB6WX     @" + st().stamps.ZuluStamp +
                                                  "4500.00N/09300.00W_219/004/T077c021p...b0132h50g...dUpkm");
  EXPECT_EQ(st().tables.PosCount, 1);
}

TEST_F(WeatherReportsTest, RawRecordsThroughTheDecoder) {
  struct Case {
    std::string info;
    std::string report;
  };
  // Speed, direction, temperature, rain, barometer, humidity: 40 hex digits.
  const std::string hex = "0040" "00" "9C" "0302" "0015" "2794" "0000" "01F4" "000000000000";
  // In the hex records 0302 is 770 and reads T077, 0015 is 21 and reads 021, 2794 is 10132 and
  // keeps its last four digits as b0132, and 01F4 is 500 and reads h50. Direction 9C is 156 of 256
  // parts of a circle, 219 degrees. Eight more digits after the 40 must not alter the report.
  const Case cases[] = {
      {"*A108500000012", "_225/016/T077#0018p...g...dUIIr"},
      {"#A108500000012", "_225/010/T077#0018p...g...dUIIr"},
      {"!!" + hex, "_219/004/T077/R...x021b0132h50g...dU2kr"},
      {"!!" + hex + "0000" + "0000", "_219/004/T077/R...x021b0132h50g...dU2kr"},
      {"$ULTW" + hex.substr(0, 20) + std::string(12, '0') + "01F4" + std::string(8, '0'), "_219/004/T077c021p...b0132h50g...dUpkm"},
  };
  for (const Case& c : cases) {
    // The station stays in the table from one case to the next, but its position remains zero, so
    // the expected prefix holds for each case.
    routes.clear();
    Decode("KB6WX>KIVU:" + c.info);
    ASSERT_EQ(routes.size(), 2u) << c.info;
    EXPECT_EQ(routes[0], "DecodeRawWeather KB6WX>KIVU:" + c.info);
    EXPECT_EQ(textutil::Rtrim(routes[1]), "PlotLine KB6WX     @" + st().stamps.ZuluStamp +
                                              "0000.00N/00000.00W" + c.report)
        << c.info;
    EXPECT_EQ(Label(), "WX:");
  }
}

TEST_F(WeatherReportsTest, PositionlessReportFromAKnownStation) {
  const int slot = Add("KC2WXS    @211000/4500.00N/09300.00W_180/002/T050 old values");
  DecoderResult result;
  DecodePositionlessWeather(st(), "KC2WXS>KIVU:_12221200c220s004g005t077", 12, &result);
  // From 12221200 the leading month is dropped, leaving 221200 for the stamp. The slash after it
  // comes from the stored record, as does the position. c220s004 becomes 220/004, the rest is
  // copied as sent, and the old values behind the symbol are gone.
  EXPECT_EQ(textutil::Rtrim(result.PlotLine), "KC2WXS    @221200/4500.00N/09300.00W_220/004g005t077");
  EXPECT_EQ(result.CurPos, slot);
  EXPECT_TRUE(result.PlotRequest);
}

TEST_F(WeatherReportsTest, PositionlessReportsCutShortOrFromUnknownStations) {
  Add("KC2WXS    @211000z4500.00N/09300.00W_");
  // The first text ends inside the time, the second inside the three digits of the direction;
  // neither may yield a partial line.
  for (const char* info : {"_1222", "_12221200c22"}) {
    DecoderResult cut;
    DecodePositionlessWeather(st(), std::string("KC2WXS>KIVU:") + info, 12, &cut);
    EXPECT_EQ(cut.PlotLine, "") << info;
  }
  DecoderResult no_speed;
  DecodePositionlessWeather(st(), "KC2WXS>KIVU:_12221200c220", 12, &no_speed);
  EXPECT_EQ(textutil::Rtrim(no_speed.PlotLine), "KC2WXS    @221200z4500.00N/09300.00W_220/");
  DecoderResult unknown;
  DecodePositionlessWeather(st(), "KC9NEW>KIVU:_12221200c220s004g005t077", 12, &unknown);
  EXPECT_EQ(unknown.PlotLine, "");
  DecoderResult junk;
  DecodePositionlessWeather(st(), "", 0, &junk);
  // The header length of 40 lies far beyond this two-character packet, so it must be checked
  // before it is used as an index.
  DecodePositionlessWeather(st(), ">>", 40, &junk);
  EXPECT_EQ(junk.PlotLine, "");
}

TEST_F(WeatherReportsTest, PositionlessReportThroughTheDecoder) {
  Decode("KC2WXS>KIVU:_12221200c220s004g005t077");
  EXPECT_EQ(st().tables.PosCount, 0);  // never heard with a position: not stored as weather
  Add("KC2WXS    @211000z4500.00N/09300.00W_");
  routes.clear();
  Decode("KC2WXS>KIVU:_12221200c220s004g005t077");
  ASSERT_EQ(routes.size(), 2u);
  EXPECT_EQ(textutil::Rtrim(routes[1]), "PlotLine KC2WXS    @221200z4500.00N/09300.00W_220/004g005t077");
}

TEST_F(WeatherReportsTest, PositionReportsKeepStoredWeatherUnlessTheyCarryATemperature) {
  const std::string plain = "KC2WXS    @221200z4500.00N/09300.00W_station at the school";
  const std::string weather = "KC2WXS    @221200z4500.00N/09300.00W_220/004/T077/R000p000";
  std::string line = plain;
  EXPECT_EQ(WeatherPositionReport(st(), true, &line), 0);
  // With true, a report without a temperature is cut right behind the symbol; with false the same
  // text stays whole.
  EXPECT_EQ(line, "KC2WXS    @221200z4500.00N/09300.00W_");
  line = plain;
  EXPECT_EQ(WeatherPositionReport(st(), false, &line), 0);
  EXPECT_EQ(line, plain);
  line = weather;
  EXPECT_EQ(WeatherPositionReport(st(), true, &line), 0);
  EXPECT_EQ(line, weather);
  // The report's 77 degrees now exceeds the limit, and the cursor is put on the station's own 45 N
  // 93 W. The result changes from 0 to 12 but the line does not.
  st().settings.AlarmHighTemp = 70;
  st().CursorLat = 45;
  st().CursorLon = 93;
  EXPECT_EQ(WeatherPositionReport(st(), true, &line), 12);
  EXPECT_EQ(line, weather);
}

TEST_F(WeatherReportsTest, NoBytesBreakTheDecoders) {
  std::string bytes;
  // Values from 128 up become negative where char is signed, which catches code that uses a
  // character as an index.
  for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
  for (std::size_t length : {0u, 1u, 14u, 15u, 42u, 43u, 47u, 49u, 51u, 55u, 60u}) {
    for (std::size_t at = 0; at + length <= bytes.size(); at += 37) {
      const std::string chunk = bytes.substr(at, length);
      // The code is passed whatever the chunk's length, so 49 may promise far more characters than
      // there are, down to none at all.
      for (int code : {0, 14, 42, 49}) DecodeWeatherRecord(st(), chunk, code);
      DecoderResult result;
      DecodeRawWeather(st(), "KB6WX    ", "KB6WX>KIVU:" + chunk, 49, 11, &result);
      DecodePositionlessWeather(st(), "KB6WX>KIVU:_" + chunk, 11, &result);
      std::string line = chunk;
      WeatherPositionReport(st(), true, &line);
      WeatherDisplayFields(st(), chunk);
      WeatherLabel(st(), chunk);
    }
  }
  // The name is the same in every call, so repeated records may fill one slot at most.
  EXPECT_LE(st().tables.PosCount, 1);
}

}  // namespace
}  // namespace kivu
