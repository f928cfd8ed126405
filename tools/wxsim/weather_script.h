#pragma once
// The weather a simulated station measures, over time: a script of lines
//   SECONDS  DIRECTION  WIND  TEMPERATURE  BAROMETER  HUMIDITY  RAIN
// (seconds since the simulator started; degrees, mph, degrees F, millibars
// at sea level, percent, inches of rain since the start), "#" comments and
// blank lines ignored.  A value "-" is one the station does not have.  Each
// line holds from its time until the next line's.
#include <optional>
#include <string>
#include <vector>

namespace wxsim {

struct Weather {
  std::optional<double> direction_deg;
  std::optional<double> wind_mph;
  std::optional<double> temperature_f;
  std::optional<double> barometer_mb;
  std::optional<double> humidity_pct;
  std::optional<double> rain_in;
};

class WeatherScript {
 public:
  // The script of a text; false with the line that is wrong.
  static bool Parse(const std::string& text, WeatherScript* script, std::string* error);
  // One line of fixed weather, for a script of no file.
  static WeatherScript Steady(const Weather& weather);

  // The weather at seconds since the start (the first line's before it).
  const Weather& at(double seconds) const;

 private:
  struct Step {
    double from_s = 0;
    Weather weather;
  };
  std::vector<Step> steps_;
};

}  // namespace wxsim
