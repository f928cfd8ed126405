// The weather alarm test and the texts a weather report shows.
#include <cmath>
#include <optional>

#include "kivu/model/position_record.h"
#include "kivu/model/station.h"
#include "kivu/model/weather_record.h"
#include "shared/text/basic.h"

namespace kivu {
namespace {

using textutil::Cint;
using textutil::Left;
using textutil::Mid;
using textutil::Ucase;
using textutil::Val;

constexpr int kAlarmColour = 12;
constexpr int kFirstValueColumn = 45;     // the first column after the wind field
constexpr char kDegreeSign = '\xF8';      // character 248
constexpr char kInchSign = '"';           // character 34

// Whether the record's position (both hemisphere letters in place) is within
// the alarm range of the cursor.
bool NearCursor(const Station& st, const std::string& record) {
  const Line80 line(record);
  const std::optional<LatLon> at = PositionRecord(line).lettered();
  if (!at) return false;
  // AlarmRange counts sixtieths of a degree, so 30 gives half a degree. The same limit serves both
  // axes, which makes the area a box in degrees, not a circle.
  const float range_deg = st.settings.AlarmRange / 60;
  return std::fabs(at->lat - st.CursorLat) <= range_deg && std::fabs(at->lon_west - st.CursorLon) <= range_deg;
}

// Asked before Val wherever an alarm value is read, so that a placeholder such as "..." counts as
// no value and not as a number.
bool HasDigit(const std::string& text) { return text.find_first_of("0123456789") != std::string::npos; }

// The count characters after the first letter (upper-cased text) from
// column first on, when they hold a number.
std::optional<double> NumberAfter(const std::string& text, char letter, int first, int count) {
  // A start beyond the end of text finds nothing, so a short record simply gives no value. Only
  // the first such letter is tried; when no digit follows it, no later one is looked for.
  const std::size_t at = text.find(letter, static_cast<std::size_t>(first - 1));
  if (at == std::string::npos) return std::nullopt;
  const std::string digits = text.substr(at + 1, static_cast<std::size_t>(count));
  if (!HasDigit(digits)) return std::nullopt;
  return Val(digits);
}

// 1-based position of the first of letters in text from column from on
// and before column before; 0 when none.
int Find(const std::string& text, const std::string& letters, int from, int before) {
  const std::size_t at = text.find_first_of(letters, static_cast<std::size_t>(from - 1));
  // before itself is excluded: a limit of 77 accepts columns up to 76. The result counts from 1 so
  // that it can go straight into Mid.
  if (at == std::string::npos || static_cast<int>(at) + 1 >= before) return 0;
  return static_cast<int>(at) + 1;
}

std::string RightAligned(int value, int width) {
  const std::string text = std::to_string(value);
  return static_cast<int>(text.size()) >= width ? text : std::string(width - text.size(), ' ') + text;
}

std::string WindText(const Station& st, const std::string& report) {
  // The "/" in column 5 is what marks a wind field: "_225/016" becomes "225:016 MPH ". In metric
  // units 16 x 1.61 = 25.76 is rounded to 26 and padded to three columns, because WeatherLabel
  // cuts the speed out of columns 5-7 in either unit.
  if (Mid(report, 5, 1) != "/") return "";
  if (!st.settings.MetricUnits) return Mid(report, 2, 3) + ":" + Mid(report, 6, 3) + " MPH ";
  return Mid(report, 2, 3) + ":" + RightAligned(Cint(Val(Mid(report, 6, 3)) * 1.61), 3) + " KPH ";
}

std::string TemperatureText(const Station& st, const std::string& report) {
  // Column 9 is the first after the symbol character and the seven columns of wind.
  const int at = Find(report, "Tt", 9, static_cast<int>(report.size()) + 1);
  if (at == 0) return "";
  const std::string value = Mid(report, at + 1, 3);
  if (!st.settings.MetricUnits) return value + kDegreeSign + "F ";
  // Rounded down: 77 gives 42.735 - 17.26 = 25.475 and shows as " 25". The Fahrenheit text above
  // keeps the report's own characters, dots included.
  const int celsius = textutil::FloorInt(Val(value) * 0.555 - 17.26);
  return RightAligned(celsius, 3) + kDegreeSign + "C ";
}

std::string RainText(const std::string& report) {
  const int at = Find(report, "R", 9, 77);
  // As wide as a real value, "0.12in " from "R012", so the text keeps its width without rain.
  if (at == 0) return textutil::Space(7);
  return Mid(report, at + 1, 1) + "." + Mid(report, at + 2, 2) + "in ";
}

std::string BarometerText(const std::string& report) {
  const int at = Find(report, "Bb", 9, 77);
  if (at == 0) return "";
  const std::string fourth = Mid(report, at + 4, 1);
  // The point goes before the fourth digit, so "b0132" reads "013.2"; a "/" in that place shows as
  // 0.
  return Mid(report, at + 1, 3) + "." + (fourth == "/" ? "0" : fourth);
}

std::string GustText(const std::string& report) {
  const int at = Find(report, "Gg", 9, static_cast<int>(report.size()) + 1);
  return at == 0 ? "..." : Mid(report, at + 1, 3);
}

}  // namespace

int WeatherAlarmTest(Station& st, const std::string& record, int colour) {
  if (!NearCursor(st, record)) return colour;
  const Settings& cfg = st.settings;
  // Upper-casing lets one search find both "T" and "t". The rain test below reads record itself,
  // so there only a capital "R" counts.
  const std::string values = Ucase(Left(record, 80));
  const auto temperature = NumberAfter(values, 'T', kFirstValueColumn, 3);
  // The upper limit itself alarms, the lower one does not: with limits of 95 and 20, 95 and 19
  // alarm but 20 stays quiet.
  if (temperature && (*temperature >= cfg.AlarmHighTemp || *temperature < cfg.AlarmLowTemp)) return kAlarmColour;
  // An AlarmWind of 0 turns the wind test off.
  if (Mid(record, 41, 1) == "/" && cfg.AlarmWind != 0 && HasDigit(Mid(record, 42, 3)) &&
      Val(Mid(record, 42, 3)) >= cfg.AlarmWind) {
    return kAlarmColour;
  }
  const std::size_t rain_at = record.find('R', kFirstValueColumn - 1);
  if (rain_at != std::string::npos && rain_at < 80) {
    // Two digits after the "R" are whole tenths of an inch: "R057" gives 05, five tenths, and the
    // hundredths are dropped.
    const std::string tenths = record.substr(rain_at + 1, 2);
    if (HasDigit(tenths) && Val(tenths) >= cfg.AlarmRain) return kAlarmColour;
  }
  return colour;
}

WeatherFields WeatherDisplayFields(const Station& st, const std::string& report) {
  return {WindText(st, report), TemperatureText(st, report), RainText(report), BarometerText(report),
          GustText(report)};
}

std::string WeatherLabel(const Station& st, const std::string& record) {
  const std::string call = Left(record, 9);
  const int label = st.settings.WxLabel;
  // The report starts with its symbol character in column 37, which puts the "/" of the wind field
  // in record column 41, where WeatherAlarmTest looks for it too.
  const WeatherFields f = WeatherDisplayFields(st, Mid(record, 37));
  if (label == 0 || f.wind.empty()) return call;
  // Five characters take in the number, the degree sign and the unit letter, leaving off the
  // trailing blank.
  std::string lead = label == 9 ? Left(f.temperature, 5) : Mid(record, 14, 5);
  if (lead.empty() || lead.back() != '/') lead += "/";
  const std::string rain = Left(f.rain, 4) + kInchSign;
  // With wind "220:004 MPH ", gust "006" and rain "0.12in " this adds 004g006/0.12 and the inch
  // sign to lead.
  if (label == 1) return lead + Mid(f.wind, 5, 3) + "g" + f.gust + "/" + rain;
  if (label == 9) return lead + rain;
  if (label == 8) return lead + f.barometer + "/" + rain;
  return call;
}

}  // namespace kivu
