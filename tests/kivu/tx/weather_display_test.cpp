// The weather alarm test, the display fields of a report and the map label.
#include <gtest/gtest.h>

#include <string>

#include "kivu/model/weather_record.h"
#include "tests/kivu/station_fixture.h"

namespace kivu {
namespace {

// A weather station's PosList record at 45 N 93 W with report from column 37.
std::string WxRecord(const std::string& report, const std::string& time = "221430z") {
  // The call is padded to ten columns, so '@' stands at 11, the time at 12 to 18, the latitude at
  // 19 to 26 and the longitude at 28 to 36. A time must be seven characters long, or the report no
  // longer starts at column 37.
  return "KC0WX     @" + time + "4500.00N/09300.00W" + report;
}

class WeatherAlarmsTest : public testing::StationTest {
 protected:
  // West longitude is positive here, so the cursor lies exactly on the station of WxRecord and the
  // distance is zero until a test moves it.
  WeatherAlarmsTest() {
    st().CursorLat = 45;
    st().CursorLon = 93;
  }
  // The 7 is the colour handed in, which comes back when nothing alarms; an alarm comes back as
  // 12.
  int Test(const std::string& report) { return WeatherAlarmTest(st(), WxRecord(report), 7); }
};

TEST_F(WeatherAlarmsTest, DefaultLimitsRaiseNothing) {
  EXPECT_EQ(Test("_220/004/T077/R012p030b0132h50g006dDvs"), 7);
  EXPECT_EQ(Test("_220/004/T.../R...p...g...dU2kr"), 7);
}

TEST_F(WeatherAlarmsTest, EachLimitRaisesTheAlarm) {
  struct Case {
    const char* name;
    float Settings::*limit;
    float value;
    const char* report;
    int colour;
  };
  // High temperature and wind alarm as soon as the value reaches the limit, low temperature only
  // below it. The rain limit is in tenths of an inch while the report holds hundredths: R012 is
  // 1.2 tenths, over a limit of 1 but under 2. Temperature dots read as 0 would fall below the
  // limit of 10, so that row shows they are not taken as a number.
  const Case cases[] = {
      {"high at the limit", &Settings::AlarmHighTemp, 77, "_220/004/T077/R000p000", 12},
      {"high above", &Settings::AlarmHighTemp, 78, "_220/004/T077/R000p000", 7},
      {"low below", &Settings::AlarmLowTemp, 78, "_220/004/T077/R000p000", 12},
      {"low at the limit", &Settings::AlarmLowTemp, 77, "_220/004/T077/R000p000", 7},
      {"low, below zero", &Settings::AlarmLowTemp, -4, "_220/004/T-05/R000p000", 12},
      {"lower case t", &Settings::AlarmHighTemp, 70, "_220/004g005t077", 12},
      {"unknown temperature", &Settings::AlarmLowTemp, 10, "_220/004/T.../R000p000", 7},
      {"rain in tenths", &Settings::AlarmRain, 1, "_220/004/T077/R012p000", 12},
      {"rain below", &Settings::AlarmRain, 2, "_220/004/T077/R012p000", 7},
      {"unknown rain", &Settings::AlarmRain, 0, "_220/004/T077/R...p...", 7},
      {"wind at the limit", &Settings::AlarmWind, 4, "_220/004/T077/R000p000", 12},
      {"wind below", &Settings::AlarmWind, 5, "_220/004/T077/R000p000", 7},
      {"wind limit 0 is off", &Settings::AlarmWind, 0, "_220/004/T077/R000p000", 7},
      {"no wind field", &Settings::AlarmWind, 4, "_Station 004 here", 7},
  };
  for (const Case& c : cases) {
    // Starting from default settings leaves one changed limit per row, so a colour of 12 can come
    // from that limit alone.
    st().settings = Settings{};
    st().settings.*c.limit = c.value;
    EXPECT_EQ(Test(c.report), c.colour) << c.name;
  }
}

TEST_F(WeatherAlarmsTest, OnlyStationsWithinRangeOfTheCursor) {
  st().settings.AlarmHighTemp = 50;
  st().settings.AlarmRange = 60;  // one degree
  const std::string hot = "_220/004/T077/R000p000";
  EXPECT_EQ(Test(hot), 12);
  // 1.5 degrees north is 90 in the units of AlarmRange, beyond the 60 allowed.
  st().CursorLat = 46.5f;
  EXPECT_EQ(Test(hot), 7);
  // The latitude goes back first, so that the next two checks depend on longitude alone.
  st().CursorLat = 45;
  st().CursorLon = -93;  // the same longitude east
  EXPECT_EQ(Test(hot), 7);
  st().CursorLon = 93.5f;
  EXPECT_EQ(Test(hot), 12);
  // A record without a readable position or report, or an empty one, gives back the colour passed
  // in.
  EXPECT_EQ(WeatherAlarmTest(st(), "KC0WX     @221430z garbled", 7), 7);
  EXPECT_EQ(WeatherAlarmTest(st(), "", 7), 7);
}

class WeatherTextTest : public testing::StationTest {};

TEST_F(WeatherTextTest, DisplayFieldsOfAReport) {
  const WeatherFields f = WeatherDisplayFields(st(), "_220/004/T077/R012p...b0132h50g006dDvs");
  EXPECT_EQ(f.wind, "220:004 MPH ");
  // The literal is split because a hex escape takes every hex digit that follows, and the F (or C)
  // of the unit is one.
  EXPECT_EQ(f.temperature, "077\xF8" "F ");
  EXPECT_EQ(f.rain, "0.12in ");
  EXPECT_EQ(f.barometer, "013.2");
  EXPECT_EQ(f.gust, "006");
}

TEST_F(WeatherTextTest, DisplayFieldsInMetricUnits) {
  st().settings.MetricUnits = true;
  const WeatherFields f = WeatherDisplayFields(st(), "_220/004/T077/R012p...b0132h50g006dDvs");
  // 4 mph is 6.4 km/h, shown as 6 and padded to three places.
  EXPECT_EQ(f.wind, "220:  6 KPH ");
  EXPECT_EQ(f.temperature, " 25\xF8" "C ");
}

// A temperature field holding an exponent ("9E9") is far beyond any int in
// Celsius: it is shown as the largest one instead of overflowing.
TEST_F(WeatherTextTest, AHugeTemperatureInMetricUnitsSaturates) {
  st().settings.MetricUnits = true;
  EXPECT_EQ(WeatherDisplayFields(st(), "_220/004/T9E9").temperature, "2147483647\xF8" "C ");
  // Celsius is (F - 32) * .555, which gives 554999982 here where 5/9 would give 555555538; 77 F
  // gives 24.975, shown as 25.
  EXPECT_EQ(WeatherDisplayFields(st(), "_220/004/T1E9").temperature, "554999982\xF8" "C ");
}

TEST_F(WeatherTextTest, DisplayFieldsWhenValuesAreMissing) {
  const WeatherFields f = WeatherDisplayFields(st(), "_Station at the school");
  EXPECT_EQ(f.wind, "");
  // Missing rain is seven blanks, the width of "0.12in ", whereas missing wind and barometer are
  // empty.
  EXPECT_EQ(f.rain, "       ");
  EXPECT_EQ(f.gust, "...");
  EXPECT_EQ(f.barometer, "");
  // The three characters after the letter are copied as typed, so the blank in "t 77" stays.
  const WeatherFields typed = WeatherDisplayFields(st(), "_220/004/t 77/b0132/WX rept");
  EXPECT_EQ(typed.temperature, " 77\xF8" "F ");
  EXPECT_EQ(WeatherDisplayFields(st(), "").wind, "");
  EXPECT_EQ(WeatherDisplayFields(st(), "_220/004/T07").temperature, "07\xF8" "F ");
}

TEST_F(WeatherTextTest, MapLabels) {
  const std::string record = WxRecord("_220/005/T077g010dDvs");
  const std::string rained = WxRecord("_220/005/T077/R012p030b0132g010dDvs");
  struct Case {
    int label;
    std::string record;
    std::string text;
  };
  // The time loses its two day digits: 221430z becomes 1430z. Rain keeps its place as four blanks
  // when the report has none. Label 0, or a report without weather fields, falls back to the call
  // padded to nine.
  const Case cases[] = {
      {1, record, "1430z/005g010/    \""},
      {9, record, "077\xF8" "F/    \""},
      {8, rained, "1430z/013.2/0.12\""},
      {1, rained, "1430z/005g010/0.12\""},
      {0, record, "KC0WX    "},
      {1, WxRecord("_Station at the school"), "KC0WX    "},
      {1, WxRecord("_220/005/T077g010", "2214///"), "14///005g010/    \""},
  };
  for (const Case& c : cases) {
    st().settings.WxLabel = c.label;
    EXPECT_EQ(WeatherLabel(st(), c.record), c.text) << c.label << " " << c.record;
  }
}

}  // namespace
}  // namespace kivu
