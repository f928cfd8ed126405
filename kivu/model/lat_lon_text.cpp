// A position as the cursor row and the position lists print it.
#include "kivu/model/lat_lon_text.h"

#include "shared/text/basic.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kivu {
namespace {

// Degrees and minutes of one coordinate, rounded to hundredths of a minute.
std::string DegreesMinutes(float value_deg, int degree_digits, char positive, char negative) {
  // Held to a million degrees so the rounding always has a long to give.
  const double magnitude =
      std::isnan(value_deg) ? 0.0 : std::min(std::fabs(static_cast<double>(value_deg)), 1e6);
  const long hundredths = std::lround(magnitude * 6000);
  char text[32];
  std::snprintf(text, sizeof text, "%0*ld%02ld.%02ld%c", degree_digits, hundredths / 6000,
                hundredths % 6000 / 100, hundredths % 100, value_deg < 0 ? negative : positive);
  return text;
}

}  // namespace

std::string CursorText(float lat_deg, float lon_deg) {
  return DegreesMinutes(lat_deg, 2, 'N', 'S') + "/" + DegreesMinutes(lon_deg, 3, 'W', 'E');
}

std::string Maidenhead(float lat_deg, float lon_deg) {
  const double lon = std::clamp(180.0 - lon_deg, 0.0, 359.9999);  // east positive from 180 W
  const double lat = std::clamp(90.0 + lat_deg, 0.0, 179.9999);
  std::string out;
  out += static_cast<char>('A' + textutil::FixInt(lon / 20));
  out += static_cast<char>('A' + textutil::FixInt(lat / 10));
  out += static_cast<char>('0' + textutil::FixInt(std::fmod(lon, 20) / 2));
  out += static_cast<char>('0' + textutil::FixInt(std::fmod(lat, 10)));
  out += static_cast<char>('a' + textutil::FixInt(std::fmod(lon, 2) * 12));
  out += static_cast<char>('a' + textutil::FixInt(std::fmod(lat, 1) * 24));
  return out;
}

}  // namespace kivu
