// Weather typed by hand: each answer's field in imperial and metric units,
// and the own record and status they make.
#include "kivu/decode/manual_weather.h"

#include <gtest/gtest.h>

namespace kivu {
namespace {

// Typed answers go through MakeManualWeatherFields into ready-made text fields, which
// WriteManualWeather then lays into the own position record; ManualWeatherStatus builds the status
// line separately. Unusable answers raise no error: direction, speed and temperature fall back to
// a filler of the same width, while dew point, rain and barometer become empty.
TEST(ManualWeatherTest, AnswersInImperialAndMetricUnits) {
  struct Case {
    const char* what;
    ManualWeatherAnswers answers;
    bool metric;
    ManualWeatherFields fields;
  };
  // Answers and fields share one order: direction, speed, temperature, dew point, rain, barometer.
  // In metric rows 16 km/h is 9.9 mph, written 010, and -20.6 C is -5.1 F, written " -5". The
  // barometer keeps its last four digits, so 10132 and 132 both give b0132. An S after the amount
  // turns rain into snow.
  const Case cases[] = {
      {"imperial", {"220", "4", "77", "50", "12", "10132"}, false, {"220", "004", "/t 77", "/D 50", "/R012", "b0132"}},
      {"metric: km/h and degrees C", {"220", "16", "25", "10", "", ""}, true, {"220", "010", "/t 77", "/D 50", "", ""}},
      {"below zero", {"90", "0", "-5", "-10", "", "132"}, false, {"090", "000", "/t -5", "/D-10", "", "b0132"}},
      {"metric below zero", {"90", "0", "-20.6", "", "", ""}, true, {"090", "000", "/t -5", "", "", ""}},
      {"dew point not below the temperature", {"0", "0", "50", "50", "", ""}, false, {"000", "000", "/t 50", "", "", ""}},
      {"dew point above it", {"0", "0", "10", "12", "", ""}, true, {"000", "000", "/t 50", "", "", ""}},
      {"snow", {"360", "5", "20", "", "12S", ""}, false, {"360", "005", "/t 20", "", "s012", ""}},
      {"a direction above 360", {"400", "5", "20", "", "", ""}, false, {"000", "005", "/t 20", "", "", ""}},
      {"nothing typed", {"", "", "", "", "", ""}, false, {"000", "...", "/t...", "", "", ""}},
      {"letters and nonsense", {"NE", "FAST", "WARM", "X", "LOTS", "HIGH"}, true, {"000", "...", "/t...", "", "", ""}},
      {"out of reach", {"-5", "5000", "1200", "", "-3", "-1"}, false, {"000", "...", "/t...", "", "", ""}},
  };
  for (const Case& c : cases) {
    const ManualWeatherFields f = MakeManualWeatherFields(c.answers, c.metric);
    EXPECT_EQ(f.direction, c.fields.direction) << c.what;
    EXPECT_EQ(f.speed, c.fields.speed) << c.what;
    EXPECT_EQ(f.temperature, c.fields.temperature) << c.what;
    EXPECT_EQ(f.dew_point, c.fields.dew_point) << c.what;
    EXPECT_EQ(f.rain, c.fields.rain) << c.what;
    EXPECT_EQ(f.barometer, c.fields.barometer) << c.what;
  }
}

TEST(ManualWeatherTest, TheOwnRecordFromColumn37AndColumn50) {
  textutil::Record<80> own("KI0OWN    !221200z4500.00N/09300.00W-PHG5130/old comment that runs on and on and on");
  const ManualWeatherFields f = MakeManualWeatherFields({"220", "4", "77", "50", "12", "10132"}, false);
  WriteManualWeather(&own, f, "221830z");
  // The new text replaces all from the symbol in column 37 on, and the barometer goes before the
  // rain. It ends in column 72, so the eight blanks up to column 80 prove that nothing of the old
  // comment is left.
  EXPECT_EQ(own.text(), "KI0OWN    @221830z4500.00N/09300.00W_220/004/t 77/D 50b0132/R012/WX rept" + std::string(8, ' '));
  textutil::Record<80> bare("KI0OWN    !221200z4500.00N/09300.00W-");
  WriteManualWeather(&bare, MakeManualWeatherFields({}, false), "221830z");
  // Empty fields take up no columns, so "/WX rept" moves up to column 50.
  EXPECT_EQ(bare.trimmed(), "KI0OWN    @221830z4500.00N/09300.00W_000/.../t.../WX rept");
}

TEST(ManualWeatherTest, TheOwnStatusCarriesTheConditions) {
  // The second argument is seven characters wide with its blank, which keeps the ">" in column 18.
  const textutil::Record<80> status("KI0OWN    221200 >own status");
  EXPECT_EQ(ManualWeatherStatus(status, "221830 ", "221830z", "LIGHT SNOW, ROADS ICY").trimmed(),
            "KI0OWN    221830 >221830zLIGHT SNOW, ROADS ICY");
}

}  // namespace
}  // namespace kivu
