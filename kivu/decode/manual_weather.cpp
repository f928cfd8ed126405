// Typed weather into the own report.  Conversions: km/h to mph by
// INT(v / 1.61 + 0.5), degrees C to F by INT(v x 1.8 + 32.5).
#include "kivu/decode/manual_weather.h"

#include <optional>

#include "kivu/decode/answer_number.h"
#include "shared/text/basic.h"

namespace kivu {
namespace {

using textutil::FloorInt;
using textutil::Right;

std::string ThreeDigits(int value) { return Right("000" + std::to_string(value), 3); }

// A typed temperature (or dew point) in whole degrees F; nothing when no
// number was typed or it does not fit the three characters of the field.
std::optional<int> Fahrenheit(const std::string& answer, bool metric_units) {
  const std::optional<double> value = AnswerNumber(answer);
  if (!value) return std::nullopt;
  const int f = metric_units ? FloorInt(*value * 1.8 + 32.5) : FloorInt(*value);
  if (f < -99 || f > 999) return std::nullopt;
  return f;
}

std::string RightInThree(std::optional<int> value) {
  return value ? Right("   " + std::to_string(*value), 3) : "...";
}

std::string Direction(const std::string& answer) {
  const std::optional<double> deg = AnswerNumber(answer);
  if (!deg || *deg < 0 || *deg > 360) return "000";
  return ThreeDigits(FloorInt(*deg));
}

std::string Speed(const std::string& answer, bool metric_units) {
  const std::optional<double> value = AnswerNumber(answer);
  if (!value) return "...";
  const int mph = metric_units ? FloorInt(*value / 1.61 + 0.5) : FloorInt(*value);
  return mph < 0 || mph > 999 ? "..." : ThreeDigits(mph);
}

std::string Rain(const std::string& answer) {
  const std::string typed = textutil::Trim(answer);
  const std::optional<double> value = AnswerNumber(typed);
  if (!value || *value < 0 || *value >= 1000) return "";
  const bool snow = !typed.empty() && (typed.back() == 'S' || typed.back() == 's');
  return (snow ? "s" : "/R") + ThreeDigits(FloorInt(*value));
}

std::string Barometer(const std::string& answer) {
  const std::optional<double> value = AnswerNumber(answer);
  if (!value || *value < 0) return "";
  return "b" + Right("0000" + std::to_string(FloorInt(*value) % 10000), 4);
}

}  // namespace

ManualWeatherFields MakeManualWeatherFields(const ManualWeatherAnswers& answers, bool metric_units) {
  ManualWeatherFields f;
  f.direction = Direction(answers.direction);
  f.speed = Speed(answers.speed, metric_units);
  const std::optional<int> temperature = Fahrenheit(answers.temperature, metric_units);
  f.temperature = "/t" + RightInThree(temperature);
  const std::optional<int> dew_point = Fahrenheit(answers.dew_point, metric_units);
  if (dew_point && temperature && *dew_point < *temperature) f.dew_point = "/D" + RightInThree(dew_point);
  f.rain = Rain(answers.rain);
  f.barometer = Barometer(answers.barometer);
  return f;
}

void WriteManualWeather(textutil::Record<80>* own, const ManualWeatherFields& fields, std::string_view zulu_stamp) {
  own->setCol(11, '@');
  own->setCols(12, 18, zulu_stamp);
  own->setCols(37, 49, "_" + fields.direction + "/" + fields.speed + fields.temperature);
  own->setCols(50, 80, fields.dew_point + fields.barometer + fields.rain + "/WX rept");
}

textutil::Record<80> ManualWeatherStatus(const textutil::Record<80>& own_status, std::string_view local_stamp_sp,
                                         std::string_view zulu_stamp, std::string_view conditions) {
  textutil::Record<80> status;
  status.assign(own_status.cols(1, 10) + std::string(local_stamp_sp) + ">" + std::string(zulu_stamp) +
                std::string(conditions));
  return status;
}

}  // namespace kivu
