/*
 * Computes ring radii, the great-circle distance and bearing to the cursor, their readout text and
 * the end of the bearing line. RangeToCursor works in sixtieths of a degree; RangeReadout passes
 * its result through ShownDistance for the unit. The functions keep no state.
 */
#include "kivu/decode/range_rings.h"

#include <algorithm>
#include <cmath>

#include "shared/text/basic.h"

namespace kivu {
namespace {

constexpr double kDegPerRad = 57.29583;
constexpr double kStatuteMilesPerNm = 1.1508;
constexpr double kKmPerMile = 1.609;

double Rad(double deg) { return deg / kDegPerRad; }
double Deg(double rad) { return rad * kDegPerRad; }
// Rounding can push a cosine just past 1, where acos would give NaN.
double Limited(double x) { return std::clamp(x, -1.0, 1.0); }

}  // namespace

float RingRadiusPx(int k, float scale, float range_miles) { return k * scale * range_miles / 204; }

CursorRange RangeToCursor(double centre_lat, double centre_lon, double cursor_lat, double cursor_lon) {
  CursorRange r;
  if (centre_lon == cursor_lon) {
    r.distance = std::fabs(centre_lat - cursor_lat) * 60;
    r.bearing_deg = cursor_lat >= centre_lat ? 0 : 180;
    return r;
  }
  const double p1 = Rad(centre_lat);
  const double p2 = Rad(cursor_lat);
  const double c = Limited(std::sin(p1) * std::sin(p2) + std::cos(p1) * std::cos(p2) * std::cos(Rad(cursor_lon - centre_lon)));
  const double s = std::sqrt(1 - c * c);
  // On the centre or opposite it no direction is defined, and the quotient below would divide by
  // zero.
  if (s == 0) return {c < 0 ? 180.0 * 60 : 0.0, 0.0};
  r.distance = Deg(std::acos(c)) * 60;
  const double across = std::cos(p1) * s;
  // At a pole every way is south (or north); the quotient would divide by 0.
  const double a = across == 0 ? (centre_lat > 0 ? -1.0 : 1.0) : Limited((std::sin(p2) - std::sin(p1) * c) / across);
  const double theta = Deg(std::acos(a));
  // The arccos gives only 0 to 180. West is positive, so a larger cursor longitude mirrors the
  // angle: 90 becomes 270.
  r.bearing_deg = cursor_lon > centre_lon ? 360 - theta : theta;
  return r;
}

double ShownDistance(const CursorRange& range, bool metric_units) {
  const double miles = range.distance * kStatuteMilesPerNm;
  // One degree, 60, shows as 69.05 miles or 111.1 km.
  return metric_units ? miles * kKmPerMile : miles;
}

std::string RangeReadout(const CursorRange& range, bool metric_units) {
  const int bearing = textutil::Cint(range.bearing_deg);
  const std::string distance = std::to_string(textutil::FixInt(ShownDistance(range, metric_units)));
  return textutil::Right("000" + std::to_string(bearing), 3) + "\xF8" +
         (distance.size() < 4 ? std::string(4 - distance.size(), ' ') : std::string()) + distance;
}

std::optional<BearingEnd> BearingLineEnd(double centre_lat, double centre_lon, double bearing_deg, float range_miles,
                                     float cos_lat) {
  if (bearing_deg == 0) return std::nullopt;
  // Turns a compass bearing into an angle counted from east: bearing 90 gives 0, so the line runs
  // along decreasing longitude.
  const double a = (90 - bearing_deg) / 57.3;
  const double length = range_miles / 4.0;
  // Avoids dividing by zero below.
  const double cos_factor = cos_lat == 0 ? 1.0 : cos_lat;
  return BearingEnd{centre_lat + std::sin(a) * length / 60, centre_lon - std::cos(a) * length / (60 * cos_factor)};
}

}  // namespace kivu
