// Weather station records decoded into weather reports: every record kind,
// its conversions, the wind smoothing and gust, and the rain history.
#include "kivu/model/weather_record.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/kivu/station_fixture.h"

namespace kivu {
namespace {

// An Ultimeter 2000 record: its three leading characters ("\n!!" as read
// from the own station, ":!!" relayed, "LTW" in the packet form), then the
// fields at their positions, zero-filled to length.
std::string U2k(const std::string& lead, const std::string& speed, const std::string& dir,
                const std::string& temp, const std::string& rain, const std::string& baro,
                const std::string& humidity, std::size_t length = 43, int humidity_at = 28) {
  // Counted from 1, speed is at 4 to 7, direction at 10 and 11, temperature at 12, rain at 16 and
  // the barometer at 20 to 23.
  std::string record = lead + speed + "00" + dir + temp + rain + baro;
  // Both fills subtract unsigned sizes, so the fields must fit before humidity_at and within
  // length; otherwise the count wraps to a huge value and the string constructor throws.
  record += std::string(static_cast<std::size_t>(humidity_at - 1) - record.size(), '0') + humidity;
  return record + std::string(length - record.size(), '0');
}

// A Davis record of 15 raw bytes.
std::string Davis(int temp_tenths, int speed, int dir, int baro, int humidity, int rain) {
  // Positions in put16 count from 1, low byte first. A temperature of -50 tenths is stored as CE
  // FF at bytes 3 and 4. Speed (byte 5) and humidity (byte 11) are single bytes.
  std::string r(15, '\0');
  auto put16 = [&](int pos, int value) {
    r[static_cast<std::size_t>(pos - 1)] = static_cast<char>(value & 0xFF);
    r[static_cast<std::size_t>(pos)] = static_cast<char>((value >> 8) & 0xFF);
  };
  put16(3, temp_tenths);
  r[4] = static_cast<char>(speed);
  put16(6, dir);
  put16(8, baro);
  r[10] = static_cast<char>(humidity);
  put16(12, rain);
  return r;
}

class WeatherRecordTest : public testing::StationTest {
 protected:
  // The wind and rain state in st() lives on between calls, so two calls in one test act as two
  // successive polls.
  std::string Own(const std::string& record) { return DecodeWeatherRecord(st(), record, kOwnStationRecord); }
};

// Speed 0040 is 64 tenths of a km/h, or 4 mph at 1.6 km/h to the mile. Direction 9C is 156 of 256
// steps, 219 degrees. 0302 is 770 tenths, 01F4 is 500 tenths, and 2794 is 10132, of which the
// report keeps the last four digits.
TEST_F(WeatherRecordTest, Ultimeter2000OwnRecordGivesTheFullReport) {
  st().settings.AuxWx = WxUnit::kUltimeter;
  const std::string record = U2k("\n!!", "0040", "9C", "0302", "0000", "2794", "01F4");
  EXPECT_EQ(Own(record), "_219/002/T077/R...p...b0132h50g004dU2k");
  // The wind is smoothed poll by poll; the gust holds the peak.
  EXPECT_EQ(Own(record), "_219/003/T077/R...p...b0132h50g004dU2k");
  // Each poll moves the smoothed wind 0.4 of the way to the new reading: 0 to 1.6 (shown 002),
  // then 1.6 + 0.4 * 2.4 = 2.56 (shown 003).
  EXPECT_FLOAT_EQ(st().wx.WindSmooth, 2.56f);
  EXPECT_FLOAT_EQ(st().wx.WindGust, 4.0f);
}

TEST_F(WeatherRecordTest, TemperaturesBelowZeroInSixteenBitForm) {
  st().settings.AuxWx = WxUnit::kUltimeter;
  // FFCE = 65486 tenths: 6549 rounded, less 6553.
  EXPECT_EQ(Own(U2k("\n!!", "0000", "00", "FFCE", "0000", "2794", "01F4")).substr(8, 5), "/T-04");
  // Direction 00 is reported as 360, not 000.
  EXPECT_EQ(Own(U2k("\n!!", "0000", "00", "FFCE", "0000", "2794", "01F4")).substr(0, 4), "_360");
}

TEST_F(WeatherRecordTest, GustDecaysWhenTheWindDrops) {
  st().settings.AuxWx = WxUnit::kUltimeter;
  // The report is dropped; this poll is made for the gust of 10 it leaves in st().wx.
  Own(U2k("\n!!", "00A0", "00", "0302", "0000", "2794", "01F4"));  // 10 mph
  const std::string calm = Own(U2k("\n!!", "0000", "00", "0302", "0000", "2794", "01F4"));
  EXPECT_FLOAT_EQ(st().wx.WindGust, 9.5f);
  EXPECT_EQ(calm.substr(calm.find('g'), 4), "g010");  // 9.5 rounds to the even 10
}

TEST_F(WeatherRecordTest, HexadecimalFieldsWithOtherBytesAreUnknown) {
  st().settings.AuxWx = WxUnit::kUltimeter;
  // One bad character spoils its whole field: the G in 03G2, the blank in "27 4". Wind and
  // temperature then show dots, while barometer and humidity vanish together with their letters.
  // The direction, which is good, is still decoded.
  const std::string report = Own(U2k("\n!!", "----", "9C", "03G2", "0000", "27 4", "--F4"));
  EXPECT_EQ(report, "_219/.../T.../R...p...g000dU2k");
  // An unknown speed is not fed into the smoothing as a reading.
  EXPECT_FLOAT_EQ(st().wx.WindSmooth, 0);
}

TEST_F(WeatherRecordTest, RelayedRecordsKeepTheirOwnWindAndLeaveTheOwnStationsAlone) {
  struct Case {
    std::string record;
    int code;
    std::string report;
  };
  // Relayed wind is shown unsmoothed, 004 where a first own poll shows 002, and the gust is dots.
  // The raw rain counter 0015 hex appears as 021. In the two short records the same speed byte 10
  // hex, 16, is km/h after ":#" (10 mph) but already mph after ":*" (16).
  const Case cases[] = {
      {U2k(":!!", "0040", "9C", "0302", "0015", "2794", "01F4"), kRelayedUltimeter2000,
       "_219/004/T077/R...x021b0132h50g...dU2kr"},
      {U2k(":!!", "0040", "9C", "0302", "0015", "2794", "01F4", 47), kRelayedUltimeter2000,
       "_219/004/T077/R...x021b0132h50g...dU2kr"},
      {U2k("LTW", "0040", "9C", "0302", "0015", "2794", "01F4", 47, 36), kRelayedUltimeterPacket,
       "_219/004/T077c021p...b0132h50g...dUpkm"},
      {":#A108500000012", kRelayedUltimeterII, "_225/010/T077#0018p...g...dUIIr"},
      {":*A108500000000", kRelayedUltimeterII, "_225/016/T077/R...p...g...dUIIr"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DecodeWeatherRecord(st(), c.record, c.code), c.report) << c.record;
  }
  // The smoothing state belongs to the own station; a relayed record that changed it would distort
  // the station's next own report.
  EXPECT_FLOAT_EQ(st().wx.WindSmooth, 0);
  EXPECT_FLOAT_EQ(st().wx.WindGust, 0);
}

// The record's length and the code passed must both fit: 43 characters suit the relayed Ultimeter
// 2000 code but not the Ultimeter II code, and an unknown code gives nothing even for a
// well-formed record.
TEST_F(WeatherRecordTest, RecordsOfLengthsNotKnownGiveNoReport) {
  st().settings.AuxWx = WxUnit::kUltimeter;
  EXPECT_EQ(Own(std::string(20, '0')), "");
  EXPECT_EQ(Own(""), "");
  EXPECT_EQ(DecodeWeatherRecord(st(), ":#A108500000001", 42), "");
  EXPECT_EQ(DecodeWeatherRecord(st(), std::string(43, '0'), kRelayedUltimeterII), "");
  EXPECT_EQ(DecodeWeatherRecord(st(), std::string(43, '0'), 7), "");
}

// The first poll smooths 10 mph to 4, while the gust takes the full 10. This record is 15
// characters long, as a Davis record is, so length alone does not tell the two apart.
TEST_F(WeatherRecordTest, UltimeterIIOwnRecord) {
  st().settings.AuxWx = WxUnit::kUltimeter;
  // Direction A = 225 deg, 16 km/h = 10 mph, 85 hex less 56 = 77 F, raw rain counter 18.
  EXPECT_EQ(Own("\n#A108500000012"), "_225/004/T077#0018p...g010dUII");
}

TEST_F(WeatherRecordTest, DavisRecords) {
  struct Case {
    int aux_wx;
    float ground_ft;
    int rain_res;
    std::string record;
    std::string report;
  };
  // Unit -5 leaves out the barometer field that -4 reports. A humidity of 100 is written h00, and
  // 101 is out of range and drops the field. An average ground level of 1000 ft moves the same
  // pressure reading from b0129 to b0536. Direction 0 again becomes 360.
  const Case cases[] = {
      {-4, 0, 10, Davis(-50, 4, 0, 29920, 100, 7), "_360/002/T-05/R000p000b0129h00g004dDvs"},
      {-5, 0, 10, Davis(-50, 4, 0, 29920, 100, 7), "_360/002/T-05/R000p000h00g004dDvs"},
      {-4, 1000, 0, Davis(771, 4, 220, 29920, 101, 7), "_220/002/T077/R...p...b0536g004dDvs"},
      {-5, 0, 100, Davis(0, 0, 90, 0, 55, 7), "_090/000/T000/R000p000h55g000dDvs"},
  };
  for (const Case& c : cases) {
    // Clearing the wind state and marking the rain history for a restart with 9 makes each row a
    // first poll; otherwise the wind of 4 would not smooth to 002, nor would rain start at 000.
    st().wx = {};
    st().tables.WxCounts[7] = 9;
    // The result is dereferenced unchecked, so a row may use only numbers that WxUnit knows.
    st().settings.AuxWx = *FromFileNumber<WxUnit>(c.aux_wx);
    st().settings.AvgGndLvl = c.ground_ft;
    st().settings.RainGaugeRes = c.rain_res;
    EXPECT_EQ(Own(c.record), c.report) << c.aux_wx << " " << c.ground_ft;
  }
}

TEST_F(WeatherRecordTest, RainCounterIsScaledByTheGaugeResolution) {
  st().settings.AuxWx = WxUnit::kDavis;
  st().settings.RainGaugeRes = 10;
  Own(Davis(700, 0, 90, 0, 50, 7));   // 7 tenths = 70 hundredths
  const std::string report = Own(Davis(700, 0, 90, 0, 50, 8));
  EXPECT_EQ(report.substr(13, 9), "/R010p010");
  // The first reading, 70 hundredths, stays in slot 0 as the base; the second, 80, is measured
  // against it.
  EXPECT_EQ(st().tables.WxCounts[0], 70);
}

// The rain history on the clock: the fixture's clock starts at 12:00:00.
class RainHistoryTest : public WeatherRecordTest {
 protected:
  RainHistoryTest() {
    st().settings.AuxWx = WxUnit::kUltimeter;
    // At this resolution one count is one hundredth, so the counters in these tests can be read
    // directly as rain.
    st().settings.RainGaugeRes = 100;
  }
  // The two rain fields of a poll at counter (hex) after minutes more.
  std::string Poll(double minutes, const std::string& counter) {
    devices().clock.advance(minutes * 60);
    const std::string report = Own(U2k("\n!!", "0000", "00", "0302", counter, "2794", "01F4"));
    // The rain fields start after the 13 characters of wind and temperature and end at the b of
    // the barometer, so the polled record must hold a valid pressure.
    return report.substr(13, report.find('b') - 13);
  }
};

TEST_F(RainHistoryTest, StartsAtThePresentCounter) {
  EXPECT_EQ(Poll(0, "0064"), "/R000p000");  // 100
  // The first poll fills all six ten-minute slots with the present counter, so rain that fell
  // before the start is not reported as new.
  for (int slot = 0; slot < 6; ++slot) EXPECT_EQ(st().tables.WxCounts[static_cast<std::size_t>(slot)], 100);
  EXPECT_EQ(st().tables.WxCounts[7], 0);
  EXPECT_EQ(st().tables.WxSamples[23], 100);
}

TEST_F(RainHistoryTest, MeasuresTheLastHourAndDayAcrossTheHour) {
  EXPECT_EQ(Poll(0, "0064"), "/R000p000");    // 12:00, 100
  EXPECT_EQ(Poll(10, "006E"), "/R010p010");   // 12:10, 110
  EXPECT_EQ(st().tables.WxCounts[1], 110);
  // Element 7 holds the current ten-minute slot, 1 at 12:10, or 9 when the history has to start
  // afresh.
  EXPECT_EQ(st().tables.WxCounts[7], 1);
  EXPECT_EQ(Poll(45, "0096"), "/R050p050");   // 12:55, 150
  EXPECT_EQ(Poll(5, "00A0"), "/R050p060");    // 13:00, 160: rain since 12:10
  EXPECT_EQ(st().tables.WxSamples[13], 160);
  // Element 26 of the samples holds the hour last stored, and the counter for that hour sits at
  // its own index, 13.
  EXPECT_EQ(st().tables.WxSamples[26], 13);
  // Five minutes on, the hour is still the last hour, not the last five minutes.
  EXPECT_EQ(Poll(5, "00A5"), "/R055p065");    // 13:05, 165
}

TEST_F(RainHistoryTest, ACounterGoingBackRestartsTheHistory) {
  Poll(0, "0064");
  // The counter fell from 100 to 5, so this poll has no valid base and reports dots. The next
  // poll's 7 becomes the new base, not the 5: at 9 the rain is 2.
  EXPECT_EQ(Poll(1, "0005"), "/R...p...");
  EXPECT_EQ(st().tables.WxCounts[7], 9);
  EXPECT_EQ(Poll(1, "0007"), "/R000p000");
  EXPECT_EQ(Poll(1, "0009"), "/R002p002");
}

TEST_F(RainHistoryTest, NoGaugeMeansNoRain) {
  st().settings.RainGaugeRes = 0;
  EXPECT_EQ(Poll(0, "0064"), "/R...p...");
  // The restart mark stays set, so no history is begun from a gauge that does not exist.
  EXPECT_EQ(st().tables.WxCounts[7], 9);
}

}  // namespace
}  // namespace kivu
