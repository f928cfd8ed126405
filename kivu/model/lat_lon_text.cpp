// A position as the cursor row and the position lists print it.
#include "kivu/model/lat_lon_text.h"

#include "shared/text/basic.h"

#include <algorithm>
#include <cmath>

namespace kivu {
namespace {

// Degrees and minutes of one coordinate, rounded to hundredths of a minute,
// written to text (room for 20 characters); its length.
std::size_t WriteDegreesMinutes(char* text, double value_deg, int degree_digits, char positive, char negative) {
  // Held to a million degrees so the rounding always has a long to give.
  const double magnitude =
      std::isnan(value_deg) ? 0.0 : std::min(std::fabs(value_deg), 1e6);
  const long hundredths = std::lround(magnitude * 6000);
  // Degrees zero-padded to degree_digits (more when larger), then MM.mm and the letter.
  char degrees[24];
  int count = 0;
  for (long d = hundredths / 6000; d > 0 || count == 0; d /= 10) degrees[count++] = static_cast<char>('0' + d % 10);
  std::size_t length = 0;
  for (int pad = degree_digits - count; pad > 0; --pad) text[length++] = '0';
  while (count > 0) text[length++] = degrees[--count];
  const long minutes = hundredths % 6000 / 100;
  const long fraction = hundredths % 100;
  text[length++] = static_cast<char>('0' + minutes / 10);
  text[length++] = static_cast<char>('0' + minutes % 10);
  text[length++] = '.';
  text[length++] = static_cast<char>('0' + fraction / 10);
  text[length++] = static_cast<char>('0' + fraction % 10);
  text[length++] = value_deg < 0 ? negative : positive;
  return length;
}

}  // namespace

std::string CursorText(float lat_deg, float lon_deg) {
  return DegreesText(static_cast<double>(lat_deg), static_cast<double>(lon_deg));
}

std::string DegreesText(double lat_deg, double lon_deg) {
  char text[kMostDegreesText];
  return std::string(text, WriteDegreesText(text, lat_deg, lon_deg));
}

std::size_t WriteDegreesText(char* out, double lat_deg, double lon_deg) {
  std::size_t length = WriteDegreesMinutes(out, lat_deg, 2, 'N', 'S');
  out[length++] = '/';
  return length + WriteDegreesMinutes(out + length, lon_deg, 3, 'W', 'E');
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
