#pragma once
// The values a setting may take, wherever it comes from (the configuration
// file, a menu, the first-run questions).  A number outside its range is
// refused with a message; none is ever taken to a place where it breaks a
// timer or overflows a conversion.
#include <string>
#include <string_view>

namespace kivu {

struct NumberRange {
  float lo = 0;
  float hi = 0;
  // False for NaN too.
  constexpr bool holds(float value) const { return value >= lo && value <= hi; }
};

inline constexpr NumberRange kFlagRange{-1, 1};
inline constexpr NumberRange kLatitudeRange{-90, 90};
inline constexpr NumberRange kLongitudeRange{-180, 180};        // positive west
inline constexpr NumberRange kMapRange{0.03125f, 8192};         // miles, as the map can show
inline constexpr NumberRange kMaxSecsRange{60, 86400};          // one minute to a day
inline constexpr NumberRange kDeviceRefreshRange{1, 3600};      // seconds
inline constexpr NumberRange kDeviceTxPeriodRange{10, 86400};   // seconds
inline constexpr NumberRange kUtcOffsetRange{-12, 14};          // hours
inline constexpr NumberRange kMorseSpeedRange{5, 99};           // words per minute
inline constexpr NumberRange kPeriodRange{0, 86400};            // re-draw, network update (s)
inline constexpr NumberRange kMagVarRange{-180, 180};           // degrees
inline constexpr NumberRange kGroundLevelRange{-1500, 30000};   // feet
inline constexpr NumberRange kTemperatureRange{-999, 9999};     // alarm thresholds
inline constexpr NumberRange kAlarmRange{0, 99999};             // rain, wind, distance
inline constexpr NumberRange kPercentRange{0, 100};
inline constexpr NumberRange kPrinterFlagsRange{0, 127};        // seven selections
inline constexpr NumberRange kBaudRange{50, 115200};

// A baud-rate text: digits only, in kBaudRange.
bool IsBaudText(std::string_view text);
// A call sign or alias as the TNC takes it: 1-9 letters, digits or "-".
bool IsCallText(std::string_view text);
// "COM1:" ... "COM4:" (the colon may be left out) or "NONE".
bool IsPortText(std::string_view text);
// Text that may go to the TNC: printable ASCII only.
bool IsTncText(std::string_view text);
// Text that keeps a file's line structure: no control character.
bool HasNoControl(std::string_view text);

// "lo to hi" for messages.
std::string RangeText(const NumberRange& range);

}  // namespace kivu
