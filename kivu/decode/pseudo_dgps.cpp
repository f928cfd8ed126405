/*
 * Parses position text into signed degrees, west positive, and keeps a running GPS error that is
 * added to other stations' positions. OwnFix updates that error from the surveyed spot. Correct
 * reads text with LatLonOfText, adds the error OwnFix last left (zero before the first fix) and
 * writes it back with LatLonText.
 */
#include "kivu/decode/pseudo_dgps.h"

#include <cmath>

#include "kivu/model/lat_lon_text.h"

namespace kivu {
namespace {

// "DDMM.mm" + hemisphere (degree_digits 2) or "DDDMM.mm" + hemisphere (3).
std::optional<double> Angle(std::string_view text, int degree_digits, char positive, char negative) {
  const std::size_t width = static_cast<std::size_t>(degree_digits) + 6;
  if (text.size() != width) return std::nullopt;
  // Checking the characters first keeps stoi and stod below from throwing: "4530.00N" gives 45 +
  // 30/60 = 45.5.
  for (std::size_t i = 0; i + 1 < width; ++i) {
    const bool point = i == static_cast<std::size_t>(degree_digits) + 2;
    if (point ? text[i] != '.' : (text[i] < '0' || text[i] > '9')) return std::nullopt;
  }
  const char hemisphere = text[width - 1];
  if (hemisphere != positive && hemisphere != negative) return std::nullopt;
  const double degrees = std::stoi(std::string(text.substr(0, static_cast<std::size_t>(degree_digits))));
  const double minutes = std::stod(std::string(text.substr(static_cast<std::size_t>(degree_digits), 5)));
  const double value = degrees + minutes / 60.0;
  return hemisphere == positive ? value : -value;
}

}  // namespace

std::optional<Degrees2> LatLonOfText(std::string_view text) {
  if (text.size() != 18 || text[8] != '/') return std::nullopt;
  const auto lat = Angle(text.substr(0, 8), 2, 'N', 'S');
  const auto lon = Angle(text.substr(9, 9), 3, 'W', 'E');
  if (!lat || !lon || std::fabs(*lat) > 90 || std::fabs(*lon) > 180) return std::nullopt;
  return Degrees2{*lat, *lon};
}

std::string LatLonText(const Degrees2& position) {
  double lon = position.lon;
  // An added error can carry a longitude across the 180 line: 180.001 becomes -179.999.
  if (lon > 180) lon -= 360;
  if (lon < -180) lon += 360;
  const double lat = std::fmax(-90.0, std::fmin(90.0, position.lat));
  return DegreesText(lat, lon);
}

PdcOwnFix PseudoDgps::OwnFix(const Degrees2& measured, const Degrees2& surveyed, double cos_lat) {
  // A steady difference of 0.0010 gives 0.0005, then 0.00075, closing on 0.0010.
  error_.lat = error_.lat / 2 + (surveyed.lat - measured.lat) / 2;
  error_.lon = error_.lon / 2 + (surveyed.lon - measured.lon) / 2;
  PdcOwnFix fix;
  const double lon_limit = cos_lat > 0 ? kWarnDeg / cos_lat : kWarnDeg;
  if (std::fabs(error_.lat) > kWarnDeg || std::fabs(error_.lon) > lon_limit) {
    fix.warning = true;
    // Each component is dropped on its own; the warning stays set although smoothing restarts from
    // zero.
    if (std::fabs(error_.lat) > kResetDeg) error_.lat = 0;
    if (std::fabs(error_.lon) > kResetDeg) error_.lon = 0;
  }
  const long x = std::lround(error_.lon / kDegPerPixel);
  const long y = std::lround(error_.lat / kDegPerPixel);
  // Sees the error after any reset: 0.0016 degrees is 10 pixels and passes, 0.0018 rounds to 11
  // and leaves both offsets absent.
  if (std::labs(x) <= kMaxCrossPx && std::labs(y) <= kMaxCrossPx) {
    fix.cross_x_px = static_cast<int>(x);
    fix.cross_y_px = static_cast<int>(y);
  }
  fix.error = error_;
  return fix;
}

std::string PseudoDgps::Correct(std::string_view position_text) const {
  const auto position = LatLonOfText(position_text);
  if (!position) return std::string(position_text);
  return LatLonText({position->lat + error_.lat, position->lon + error_.lon});
}

}  // namespace kivu
