#pragma once
// The weather typed by hand (WX menu "Enter"): each answer made into its
// field of the own weather report, and the own record and status built
// from them.  An answer holding no number leaves its value unknown ("..."),
// or its field out where the report allows one to be missing.
#include <string>
#include <string_view>

#include "shared/text/record.h"

namespace kivu {

inline constexpr const char* kWxDirectionPrompt = "Enter Wind direction";
inline constexpr const char* kWxSpeedPrompt = "Enter Wind speed";
inline constexpr const char* kWxTemperaturePrompt = "Enter Temperature";
inline constexpr const char* kWxDewPointPrompt = "Enter DewPoint";
inline constexpr const char* kWxRainPrompt = "Rain (100ths) in last hour (If SNOW then INCHES(CM) & end with S)";
inline constexpr const char* kWxBarometerPrompt = "Barometric Pressure in tenths of Millibars (last 4 digits)";
inline constexpr const char* kWxConditionsPrompt = "Enter any other WX conditions: ";

// The answers as typed (upper-cased by the prompt), in the order asked.
struct ManualWeatherAnswers {
  std::string direction;    // degrees
  std::string speed;        // mph, km/h with metric units
  std::string temperature;  // degrees F, C with metric units
  std::string dew_point;    // as the temperature
  std::string rain;         // hundredths of an inch; snow in inches ending in "S"
  std::string barometer;    // tenths of a millibar
};

// The report's texts of those answers.
struct ManualWeatherFields {
  std::string direction;    // "220"; "000" when empty or above 360
  std::string speed;        // "004" mph
  std::string temperature;  // "/t 77", "/t -5"
  std::string dew_point;    // "/D 50", or "" when empty or not below the temperature
  std::string rain;         // "/R012", snow "s012", or ""
  std::string barometer;    // "b0132", or ""
};

ManualWeatherFields MakeManualWeatherFields(const ManualWeatherAnswers& answers, bool metric_units);

// The own record (PosList slot 0): kind "@" and the Zulu stamp in columns
// 11-18; from column 37 "_", direction, "/", speed and the temperature;
// from column 50 the dew point, barometer and rain, then "/WX rept" and
// blanks to the end.
void WriteManualWeather(textutil::Record<80>* own, const ManualWeatherFields& fields, std::string_view zulu_stamp);

// The own status (LatestList slot 0) after the last question: its first 10
// columns, the local stamp with its blank, ">", the Zulu stamp and the
// conditions typed.
textutil::Record<80> ManualWeatherStatus(const textutil::Record<80>& own_status, std::string_view local_stamp_sp,
                                         std::string_view zulu_stamp, std::string_view conditions);

}  // namespace kivu
