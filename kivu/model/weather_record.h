#pragma once
// The weather station's raw records turned into a weather report, the
// weather alarm test, and the texts a weather report shows on list pages,
// the message row and the map.
#include <string>

namespace kivu {

struct Station;

// Length codes: the own station's record, or the kind of a relayed one.
inline constexpr int kOwnStationRecord = 0;         // kind from AuxWx and the record length
inline constexpr int kRelayedUltimeterII = 14;      // "dUIIr"
inline constexpr int kRelayedUltimeter2000 = 42;    // "dU2kr"
inline constexpr int kRelayedUltimeterPacket = 49;  // "dUpkm"

// The report text ("_" + wind + temperature + rain + ... + station tag) of a
// raw record; "" when the record is of no kind known for this length code.
// Only the own station's record smooths the wind (WindSmooth), keeps the
// gust (WindGust) and the rain history and has its rain counter scaled by
// RainGaugeRes; a relayed record reports its own wind and no gust ("g...").
// A field that is not hex digits reads as unknown: dots, or left out.
std::string DecodeWeatherRecord(Station& st, const std::string& record, int length_code);

// The alarm colour (12) when the station of record -- a PosList record:
// latitude in columns 19-26, longitude 28-36, wind speed 42-44 after a "/"
// in 41, then the values -- lies within AlarmRange of the cursor and passes
// the temperature ("T" or "t"), wind or rain ("R", tenths of an inch) limit;
// otherwise colour unchanged.
int WeatherAlarmTest(Station& st, const std::string& record, int colour);

// The texts of a report that starts with the symbol character.
struct WeatherFields {
  std::string wind;         // "220:004 MPH " or "" when there is no wind
  std::string temperature;  // "077\xF8" "F "
  std::string rain;         // "0.12in " or seven blanks
  std::string barometer;    // "013.2"
  std::string gust;         // "006" or "..."
};
WeatherFields WeatherDisplayFields(const Station& st, const std::string& report);

// The text beside a weather station on the map while WxLabel is not 0.
std::string WeatherLabel(const Station& st, const std::string& record);

}  // namespace kivu
