/*
 * Turns weather keys into changes on the shared Station. WxMenu reads one key and toggles a
 * setting, queues a query, or passes on to a dialogue that asks for more. The redraw flag is only
 * ever raised here, so the caller has to clear it beforehand and look at it afterwards.
 */
#include "kivu/app/wx_menu.h"

#include <cmath>

#include "kivu/decode/manual_weather.h"
#include "kivu/model/setting_ranges.h"
#include "kivu/model/station.h"
#include "kivu/model/time_stamps.h"
#include "kivu/station/display_routines.h"
#include "kivu/ui/nws_dialog.h"
#include "kivu/ui/map_list.h"
#include "kivu/ui/prompts.h"
#include "kivu/ui/wind_flow.h"

namespace kivu {
namespace {

constexpr int kNoteColour = 14;
constexpr float kManualBeaconPeriod_s = 15;
constexpr std::int16_t kRainHistoryUnstarted = 9;
constexpr char kWeatherSymbol = '_';

// A limit as the row shows it: a blank before positive numbers.
std::string Limit(float value) {
  // Rounds to the nearest whole number: 99.6 becomes " 100 " and -9.7 becomes "-10 ". The blanks
  // keep neighbouring limits apart in the joined line.
  const long whole = std::lround(value);
  return (whole >= 0 ? " " : "") + std::to_string(whole) + " ";
}

void DisplaysMenu(Station& st, bool* redraw_map) {
  Settings& s = st.settings;
  // An unlisted key returns before the flag is touched, so it causes no redraw.
  const std::string key = AskKey(st, kWxDisplaysPrompt);
  if (key == "J") s.WxShowAlways = Toggled(s.WxShowAlways);
  else if (key == "C") s.WxLabel = 0;
  else if (key == "W") s.WxLabel = 1;
  else if (key == "T") s.WxLabel = 9;
  else if (key == "B") s.WxLabel = 8;
  else return;
  *redraw_map = true;
}

}  // namespace

std::string WeatherAlarmsLine(const Station& st) {
  const Settings& s = st.settings;
  return " WEATHER ALARMS: " + Limit(s.AlarmHighTemp) + Limit(s.AlarmLowTemp) + Limit(s.AlarmRain) +
         Limit(s.AlarmWind) + Limit(s.AlarmRange);
}

void WeatherAlarmsDialogue(Station& st) {
  Settings& s = st.settings;
  ShowBottom(st, WeatherAlarmsLine(st), kNoteColour);
  const std::string key = AskKey(st, kWxAlarmsPrompt);
  // A key other than the six tested here reaches the last branch and sets AlarmStation to -1, the
  // value start-up gives it.
  if (key == "H") AskNumberIn(st, "High TEMP limit", kTemperatureRange, &s.AlarmHighTemp);
  else if (key == "L") AskNumberIn(st, "Low TEMP limit", kTemperatureRange, &s.AlarmLowTemp);
  else if (key == "R") AskNumberIn(st, "Rain limit in 10ths", kAlarmRange, &s.AlarmRain);
  else if (key == "W") AskNumberIn(st, "Wind alarm threshold", kAlarmRange, &s.AlarmWind);
  else if (key == "A") AskNumberIn(st, "Range in miles", kAlarmRange, &s.AlarmRange);
  else if (key == "Z") st.tables.WxCounts[7] = kRainHistoryUnstarted;
  else st.periodic.AlarmStation = -1;  // CLEAR-alarm
  ShowBottom(st, WeatherAlarmsLine(st), kNoteColour);
}

void EnterOwnWeather(Station& st) {
  ManualWeatherAnswers a;
  a.direction = AskLine(st, kWxDirectionPrompt).text;
  a.speed = AskLine(st, kWxSpeedPrompt).text;
  a.temperature = AskLine(st, kWxTemperaturePrompt).text;
  a.dew_point = AskLine(st, kWxDewPointPrompt).text;
  a.rain = AskLine(st, kWxRainPrompt).text;
  a.barometer = AskLine(st, kWxBarometerPrompt).text;
  const ManualWeatherFields fields = MakeManualWeatherFields(a, st.settings.MetricUnits);
  // The stamps are refreshed once the answers above are in, and before the two writers below take
  // their times from st.stamps.
  StampTime(st.stamps, st.platform.clock, st.settings.UtcOffset, st.settings.ClockIsUtc);
  Line80& own = st.tables.PosList[0];
  // Column 37 has to be tested before WriteManualWeather, which gets a pointer to this same record
  // and may change it. This one clock reading also becomes the due time of both the position and
  // the status.
  const float now = st.platform.clock.timer();
  // A station that is not a weather station shows the weather symbol for a while.
  if (own.col(37) != kWeatherSymbol && own.col(37) != 'W') st.tx.TempWxSymbolTime = now;
  WriteManualWeather(&own, fields, st.stamps.ZuluStamp);
  const std::string conditions = AskLine(st, kWxConditionsPrompt).text;
  // The new status is built from the old one, so slot 0 is both input and result.
  st.tables.LatestList[0] =
      ManualWeatherStatus(st.tables.LatestList[0], st.stamps.LocalStampSp, st.stamps.ZuluStamp, conditions);
  st.tx.PositPeriod = kManualBeaconPeriod_s;
  st.tx.NextPositTime = now;
  st.tx.StatusPeriod = kManualBeaconPeriod_s;
  st.tx.NextStatusTime = now;
}

void WxMenu(Station& st, bool* redraw_map) {
  Settings& s = st.settings;
  const std::string key = AskKey(st, kWxPrompt);
  // With InputLock on, E matches no branch and the menu ends without a change.
  if (key == "A") WeatherAlarmsDialogue(st);
  else if (key == "D") DisplaysMenu(st, redraw_map);
  else if (key == "E" && !s.InputLock) EnterOwnWeather(st);
  else if (key == "G") ImportNws(st);
  else if (key == "L") s.WxLog = Toggled(s.WxLog);
  else if (key == "M") {
    s.MetricUnits = Toggled(s.MetricUnits);
    *redraw_map = true;
  } else if (key == "Q") {
    st.tx.QueuedQuery = "?WX?";
    st.tx.QuerySends = 1;
  } else if (key == "W") {
    if (st.screen.CurrentPage != Page::kMap) ChooseAndDrawMap(st);  // the plot goes over the map
    WindFlowPlot(st);
  }
}

}  // namespace kivu
