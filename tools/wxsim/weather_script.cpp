/*
 * Reads a weather script into steps in order of time and looks up the one in force at a given
 * moment. Parse or Steady must fill a script before at() is called, because at() relies on there
 * being at least one step.
 */
#include "tools/wxsim/weather_script.h"

#include <charconv>
#include <sstream>

namespace wxsim {
namespace {

bool Number(const std::string& word, std::optional<double>* value) {
  if (word == "-") {
    value->reset();
    return true;
  }
  double v = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), v);
  // The whole word must be a number, so "12x" is refused.
  if (error != std::errc() || end != word.data() + word.size()) return false;
  *value = v;
  return true;
}

}  // namespace

bool WeatherScript::Parse(const std::string& text, WeatherScript* script, std::string* error) {
  std::istringstream in(text);
  std::string line;
  int number = 0;
  script->steps_.clear();
  while (std::getline(in, line)) {
    ++number;
    if (const std::size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    if (w.empty()) continue;
    Step step;
    std::optional<double> from;
    // The time itself may not be "-", hence the test of from.
    const bool ok = w.size() == 7 && Number(w[0], &from) && from && Number(w[1], &step.weather.direction_deg) &&
                    Number(w[2], &step.weather.wind_mph) && Number(w[3], &step.weather.temperature_f) &&
                    Number(w[4], &step.weather.barometer_mb) && Number(w[5], &step.weather.humidity_pct) &&
                    Number(w[6], &step.weather.rain_in);
    // Equal times pass, and the later line then wins in at().
    if (!ok || (!script->steps_.empty() && *from < script->steps_.back().from_s)) {
      *error = "line " + std::to_string(number) +
               ": want SECONDS DIRECTION WIND TEMPERATURE BAROMETER HUMIDITY RAIN, times rising";
      return false;
    }
    step.from_s = *from;
    script->steps_.push_back(step);
  }
  if (script->steps_.empty()) {
    *error = "the script has no weather lines";
    return false;
  }
  return true;
}

WeatherScript WeatherScript::Steady(const Weather& weather) {
  WeatherScript script;
  script.steps_.push_back({0, weather});
  return script;
}

const Weather& WeatherScript::at(double seconds) const {
  // With lines at 0 and 60, 59.9 gives the first and 60 the second; the last line holds for good.
  std::size_t i = 0;
  while (i + 1 < steps_.size() && steps_[i + 1].from_s <= seconds) ++i;
  return steps_[i].weather;
}

}  // namespace wxsim
