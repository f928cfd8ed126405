#pragma once
// The simulated weather stations.  Each is a device of bytes: what the
// station program sends goes in, what the station says comes out.
//
// Davis: answers "LOOP", two bytes and a line end with an acknowledgement
// (6), the header byte 1, the 15-byte record and a 2-byte CRC-16 (CCITT,
// from 0, high byte first).  Record bytes (little-endian 16-bit values):
// 1-2 inside and 3-4 outside temperature in tenths of a degree F, 5 wind
// speed in mph, 6-7 direction in degrees, 8-9 barometer in thousandths of
// an inch of mercury (as the station measures it, at its own height),
// 10 inside and 11 outside humidity, 12-13 the rain counter in gauge tips.
// A value the station lacks comes as 32767 (255 for bytes).
//
// Ultimeter II: streams "*" (mph; "#" km/h), direction in sixteenths, speed,
// temperature + 56, four unused digits and the rain counter, in hex, one
// record a line ending CR LF.  Ultimeter 2000: "!!" and 4-digit hex fields:
// speed in sixteenths of a mph, 2 unused digits, direction in 256ths of a
// turn, temperature in tenths of a degree F, rain counter, barometer in
// tenths of a millibar, 4 unused digits, humidity in tenths of a percent,
// zeros to 42 characters (46 or 50 for the longer forms); "----" for a
// value the station lacks.
#include <cstdint>
#include <string>
#include <string_view>

#include "tools/wxsim/weather_script.h"

namespace wxsim {

// What a station does wrong on purpose, for the station program's tests.
enum class Fault { kNone, kSilent, kHalfRecord, kBadCheck };

struct StationSetup {
  int gauge_per_inch = 100;        // rain gauge tips per inch
  double ground_level_ft = 0;      // the Davis measures its barometer here
  bool kmh = false;                // Ultimeter II speed in km/h ("#")
  std::size_t ultimeter2000_length = 42;  // characters of the line: 42, 46 or 50
  Fault fault = Fault::kNone;
};

std::uint16_t Crc16(std::string_view bytes);

// The Davis record of the weather (15 bytes).
std::string DavisRecord(const Weather& weather, const StationSetup& setup);

class DavisStation {
 public:
  DavisStation(const WeatherScript& script, StationSetup setup) : script_(script), setup_(setup) {}
  // Takes what was sent at seconds since the start; the answer ("" none).
  std::string input(std::string_view bytes, double now_s);
  int requests() const { return requests_; }

 private:
  std::string answer(double now_s) const;
  const WeatherScript& script_;
  StationSetup setup_;
  std::string held_;
  int requests_ = 0;
};

// One Ultimeter line with its CR LF.
std::string UltimeterIILine(const Weather& weather, const StationSetup& setup);
std::string Ultimeter2000Line(const Weather& weather, const StationSetup& setup);

}  // namespace wxsim
