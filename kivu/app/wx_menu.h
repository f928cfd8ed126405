#pragma once
// The WX menu: the weather alarms, the weather display choices, the own
// weather typed by hand, the weather log, metric units, the weather query
// and the wind-flow plot.
#include <string>

namespace kivu {

struct Station;

inline constexpr const char* kWxPrompt = "WX:  Alarms, Displays>, Enter, GetNWSdata, Log, Metric, Query, Windflow";
inline constexpr const char* kWxDisplaysPrompt = "WX DISPLAYS:  JustWXalways, Calls, Baro, Temps, Winds";
inline constexpr const char* kWxAlarmsPrompt = "Change settings: HighT, LowT, Rain, Wind, rAnge, CLEAR-alarm, ZeroRn";

// W on the map; *redraw_map is set when the map is to be drawn again.
void WxMenu(Station& st, bool* redraw_map);

// WX "Alarms": the limits shown, one changed, the rain history restarted,
// or the alarm cleared.
void WeatherAlarmsDialogue(Station& st);

// WX "Enter": the own weather typed by hand into the own record and status,
// both then due at once.
void EnterOwnWeather(Station& st);

// " WEATHER ALARMS: " and the five limits.
std::string WeatherAlarmsLine(const Station& st);

}  // namespace kivu
