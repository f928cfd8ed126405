/*
 * Drives a point along great-circle legs and prints receiver sentences for it. Route::Load fills
 * the waypoints, Route::At walks the legs to a position, course and speed, and FixSentences prints
 * that fix with a UtcTime. SkyAt works out the satellites from the elapsed time alone, apart from
 * the route, and SkySentences prints them. Both printers frame their text with Sentence. Only the
 * waypoints are kept between calls, so times can be asked for in any order.
 */
#include "tools/gpssim/route.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <sstream>

namespace gpssim {
namespace {

constexpr double kEarthRadiusM = 6371000.0;
constexpr double kMetresPerNauticalMile = 1852.0;
constexpr double kKmhPerKnot = 1.852;
constexpr double kPi = 3.14159265358979323846;

double Rad(double deg) { return deg * kPi / 180.0; }
double Deg(double rad) { return rad * 180.0 / kPi; }

double MetresPerSecond(double speed_kn) { return speed_kn * kMetresPerNauticalMile / 3600.0; }

// The point a fraction f of the way along the great circle from a to b.
Waypoint Between(const Waypoint& a, const Waypoint& b, double f) {
  const double d = DistanceM(a, b) / kEarthRadiusM;
  Waypoint p;
  p.alt_m = a.alt_m + (b.alt_m - a.alt_m) * f;
  // Ends within 1e-12 of a radian (about 6 micrometres) would divide by a sine near zero, so the
  // start stands for the whole leg.
  if (d < 1e-12) {
    p.lat_deg = a.lat_deg;
    p.lon_deg = a.lon_deg;
    return p;
  }
  // The ends become unit vectors, weighted so that the angle from a grows evenly with f: at f = 0
  // the weights are 1 and 0, at f = 1 they are 0 and 1.
  const double wa = std::sin((1 - f) * d) / std::sin(d), wb = std::sin(f * d) / std::sin(d);
  const double la = Rad(a.lat_deg), oa = Rad(a.lon_deg), lb = Rad(b.lat_deg), ob = Rad(b.lon_deg);
  const double x = wa * std::cos(la) * std::cos(oa) + wb * std::cos(lb) * std::cos(ob);
  const double y = wa * std::cos(la) * std::sin(oa) + wb * std::cos(lb) * std::sin(ob);
  const double z = wa * std::sin(la) + wb * std::sin(lb);
  p.lat_deg = Deg(std::atan2(z, std::sqrt(x * x + y * y)));
  p.lon_deg = Deg(std::atan2(y, x));
  return p;
}

// "DDMM.MMMM,N" or "DDDMM.MMMM,E".
std::string Angle(double value, int degree_digits, char positive, char negative) {
  const double magnitude = std::fabs(value);
  int degrees = static_cast<int>(magnitude);
  // A degree is 600000 ten-thousandths of a minute, so rounding happens once, in whole units.
  // 48.1173 leaves 0.1173, that is 70380, printed as 07.0380 minutes: "4807.0380,N".
  long tenthousandths = std::lround((magnitude - degrees) * 600000.0);
  // Rounding can reach a full degree: 10.99999999 gives 600000, which must carry to 11 degrees
  // 00.0000 instead of printing 60 minutes.
  if (tenthousandths >= 600000) {
    ++degrees;
    tenthousandths -= 600000;
  }
  char text[48];
  std::snprintf(text, sizeof text, "%0*d%02d.%04d,%c", degree_digits, degrees % 1000,
                static_cast<int>(tenthousandths / 10000), static_cast<int>(tenthousandths % 10000),
                value < 0 ? negative : positive);
  return text;
}

}  // namespace

double DistanceM(const Waypoint& from, const Waypoint& to) {
  const double la = Rad(from.lat_deg), lb = Rad(to.lat_deg);
  const double dlat = lb - la, dlon = Rad(to.lon_deg - from.lon_deg);
  const double h = std::sin(dlat / 2) * std::sin(dlat / 2) + std::cos(la) * std::cos(lb) * std::sin(dlon / 2) * std::sin(dlon / 2);
  // The haversine form stays precise for waypoints close together; fmin stops rounding from
  // pushing the argument of asin past 1.
  return 2 * kEarthRadiusM * std::asin(std::sqrt(std::fmin(1.0, h)));
}

double CourseDeg(const Waypoint& from, const Waypoint& to) {
  const double la = Rad(from.lat_deg), lb = Rad(to.lat_deg), dlon = Rad(to.lon_deg - from.lon_deg);
  const double y = std::sin(dlon) * std::cos(lb);
  const double x = std::cos(la) * std::sin(lb) - std::sin(la) * std::cos(lb) * std::cos(dlon);
  // atan2 gives -180 to 180, so 360 is added before fmod: due west, -90, becomes 270.
  const double course = std::fmod(Deg(std::atan2(y, x)) + 360.0, 360.0);
  return course;
}

// Replaces the points held before. After a failure the points read ahead of the bad line are still
// there, so the result decides whether the route counts.
bool Route::Load(const std::string& text, std::string* error) {
  points_.clear();
  std::istringstream in(text);
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (const std::size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream fields(line);
    Waypoint point;
    if (!(fields >> point.lat_deg)) {
      // A missing latitude is accepted only when nothing but blanks is left once the comment is
      // cut off.
      if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
      *error = "line " + std::to_string(number) + ": give LAT LON [ALTITUDE_M] in decimal degrees";
      return false;
    }
    std::string rest;
    // A missing altitude fails at the end of the line, with fail and eof both set, and stays 0. A
    // word such as "high" fails before the end and is refused, as is anything that follows the
    // altitude.
    if (!(fields >> point.lon_deg) || (fields >> point.alt_m, fields.fail() && !fields.eof()) ||
        (fields >> rest, !rest.empty()) || std::fabs(point.lat_deg) > 90 || std::fabs(point.lon_deg) > 180 ||
        !std::isfinite(point.alt_m)) {
      *error = "line " + std::to_string(number) + ": give LAT LON [ALTITUDE_M] in decimal degrees";
      return false;
    }
    points_.push_back(point);
  }
  if (points_.empty()) {
    *error = "the route has no waypoint";
    return false;
  }
  return true;
}

// Sums the open route only, without the closing leg that At adds for a loop.
double Route::Duration(double speed_kn) const {
  double metres = 0;
  for (std::size_t i = 1; i < points_.size(); ++i) metres += DistanceM(points_[i - 1], points_[i]);
  return speed_kn > 0 ? metres / MetresPerSecond(speed_kn) : 0;
}

// Takes the length of each leg off the metres driven until the rest falls inside a leg. With loop,
// a leg back to the first point is added and whole rounds are dropped: 2300 m driven on a round of
// 1000 m is the point at 300 m.
Fix Route::At(double t_s, double speed_kn, bool loop) const {
  Fix fix;
  if (points_.empty()) return fix;
  std::vector<Waypoint> legs = points_;
  if (loop && points_.size() > 1) legs.push_back(points_.front());
  double left_m = std::fmax(0.0, t_s) * MetresPerSecond(speed_kn);
  if (loop) {
    double round_m = 0;
    for (std::size_t i = 1; i < legs.size(); ++i) round_m += DistanceM(legs[i - 1], legs[i]);
    if (round_m > 0) left_m = std::fmod(left_m, round_m);
  }
  for (std::size_t i = 1; i < legs.size(); ++i) {
    const double leg_m = DistanceM(legs[i - 1], legs[i]);
    // Exactly on a waypoint counts as the start of the next leg, hence the strict comparison. Legs
    // of length 0, from a repeated waypoint, are passed over, which keeps the division below
    // valid.
    if (left_m < leg_m && leg_m > 0) {
      const Waypoint here = Between(legs[i - 1], legs[i], left_m / leg_m);
      // The course is taken afresh from the present point because it changes along a great circle.
      fix = {here.lat_deg, here.lon_deg, here.alt_m, CourseDeg(here, legs[i]), speed_kn};
      if (left_m == 0) fix.course_deg = CourseDeg(legs[i - 1], legs[i]);
      return fix;
    }
    left_m -= leg_m;
  }
  // Reached past the end, or when no leg has any length: the vehicle stands with speed 0 and keeps
  // the course of the last leg.
  const Waypoint& last = legs.back();
  fix = {last.lat_deg, last.lon_deg, last.alt_m, 0, 0};
  if (legs.size() > 1) fix.course_deg = CourseDeg(legs[legs.size() - 2], last);
  return fix;
}

UtcTime UtcOfEpoch(std::time_t seconds) {
  std::tm out{};
  gmtime_r(&seconds, &out);
  UtcTime t;
  t.year = out.tm_year + 1900;
  t.month = out.tm_mon + 1;
  t.day = out.tm_mday;
  t.hour = out.tm_hour;
  t.minute = out.tm_min;
  t.second = out.tm_sec;
  return t;
}

UtcTime AddSeconds(const UtcTime& start, double seconds) {
  std::tm tm{};
  tm.tm_year = start.year - 1900;
  tm.tm_mon = start.month - 1;
  tm.tm_mday = start.day;
  tm.tm_hour = start.hour;
  tm.tm_min = start.minute;
  // timegm carries whole seconds into minutes, days and months; the fraction is put back
  // afterwards because time_t counts whole seconds here. 59.5 + 0.75 is 60.25: 60 goes through
  // timegm and 0.25 is added to the result. tm_sec stays 0, as start.second is already in the sum.
  const double whole = std::floor(start.second + seconds);
  UtcTime t = UtcOfEpoch(timegm(&tm) + static_cast<std::time_t>(whole));
  t.second += start.second + seconds - whole;
  return t;
}

bool ParseUtc(const std::string& text, UtcTime* time) {
  UtcTime t;
  int second = 0;
  char tail = 0;
  // Exactly 6 conversions means that nothing follows the seconds: a trailing "Z" lands in tail,
  // makes 7 and is refused.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &t.year, &t.month, &t.day, &t.hour, &t.minute, &second,
                  &tail) != 6)
    return false;
  if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31 || t.hour > 23 || t.minute > 59 || second > 59 ||
      t.year < 1970)
    return false;
  t.second = second;
  *time = t;
  return true;
}

std::string Sentence(const std::string& text) {
  unsigned sum = 0;
  for (char ch : text) sum ^= static_cast<unsigned char>(ch);
  char tail[8];
  std::snprintf(tail, sizeof tail, "*%02X\r\n", sum & 0xFFu);
  return "$" + text + tail;
}

std::vector<std::string> FixSentences(const Fix& fix_in, const UtcTime& when) {
  Fix fix = fix_in;
  fix.course_deg = std::fmod(std::round(fix.course_deg * 10) / 10, 360.0);  // 359.99 is "000.0"
  char time[16], date[16], motion[64], altitude[32];
  // Cut to hundredths, not rounded: 59.996 would otherwise print as "60.00".
  std::snprintf(time, sizeof time, "%02d%02d%05.2f", when.hour, when.minute, std::floor(when.second * 100) / 100);
  std::snprintf(date, sizeof date, "%02d%02d%02d", when.day, when.month, when.year % 100);
  std::snprintf(altitude, sizeof altitude, "%.1f", fix.alt_m);
  const std::string position = Angle(fix.lat_deg, 2, 'N', 'S') + "," + Angle(fix.lon_deg, 3, 'E', 'W');
  std::snprintf(motion, sizeof motion, "%05.1f,%05.1f", fix.speed_kn, fix.course_deg);
  char vtg[96];
  std::snprintf(vtg, sizeof vtg, "GPVTG,%05.1f,T,,M,%05.1f,N,%05.1f,K,A", fix.course_deg, fix.speed_kn,
                fix.speed_kn * kKmhPerKnot);
  // Fix quality, the 08 satellites and the dilution are fixed text, independent of what SkyAt
  // gives.
  return {Sentence("GPGGA," + std::string(time) + "," + position + ",1,08,0.9," + altitude + ",M,0.0,M,,"),
          Sentence("GPRMC," + std::string(time) + ",A," + position + "," + motion + "," + date + ",,,A"),
          Sentence(vtg)};
}

namespace {

// PRN, azimuth and elevation at the start, and how far each rises and falls.
struct Orbit {
  int number;
  double azimuth_deg, elevation_deg, swing_deg, phase;
};
// The phase is in radians. Number 28 swings between -5 and 11 degrees, so it sets and is tracked
// only near its highest.
constexpr Orbit kOrbits[] = {{2, 303, 38, 20, 0.0},  {5, 45, 12, 15, 1.1},  {7, 245, 20, 18, 2.3},
                             {9, 160, 66, 10, 0.4},  {13, 292, 6, 12, 3.0}, {15, 115, 53, 14, 1.7},
                             {19, 179, 48, 16, 2.9}, {24, 20, 25, 20, 0.9}, {28, 80, 3, 8, 4.2},
                             {30, 350, 72, 9, 5.1}};
constexpr double kSecondsPerSwing = 900;     // a rise and fall in about an hour and a half
constexpr double kSecondsPerDegree = 120;    // the sky turns a degree in two minutes
constexpr int kTrackedAbove_deg = 10;
constexpr std::size_t kPerGsv = 4;

}  // namespace

std::vector<SkySatellite> SkyAt(double t_s) {
  std::vector<SkySatellite> sky;
  for (const Orbit& o : kOrbits) {
    const double elevation = o.elevation_deg + o.swing_deg * std::sin(t_s / kSecondsPerSwing + o.phase);
    if (elevation < 0) continue;
    SkySatellite satellite;
    satellite.number = o.number;
    satellite.elevation_deg = static_cast<int>(std::lround(std::fmin(elevation, 90.0)));
    // The last % 360 is for the rounding: fmod may leave 359.7, which rounds to 360 and has to
    // become 0.
    satellite.azimuth_deg = static_cast<int>(std::lround(std::fmod(o.azimuth_deg + t_s / kSecondsPerDegree, 360.0))) % 360;
    // The signal grows with height: 38 degrees give 20 + 12 = 32. Below the limit it stays 0,
    // which SkySentences takes as not tracked.
    if (satellite.elevation_deg >= kTrackedAbove_deg) satellite.signal_db = 20 + satellite.elevation_deg / 3;
    sky.push_back(satellite);
  }
  return sky;
}

std::vector<std::string> SkySentences(const std::vector<SkySatellite>& sky) {
  char text[32];
  std::string gsa = "GPGSA,A,3";
  int slots = 0;
  for (const SkySatellite& satellite : sky) {
    if (satellite.signal_db == 0 || slots == 12) continue;
    std::snprintf(text, sizeof text, ",%02d", satellite.number);
    gsa += text;
    ++slots;
  }
  // A GSA has twelve satellite places; bare commas fill the unused ones so that the dilution
  // values after them keep their position.
  for (; slots < 12; ++slots) gsa += ",";
  std::vector<std::string> sentences{Sentence(gsa + ",1.8,0.9,1.5")};
  // Rounded up: ten satellites make (10 + 3) / 4 = 3 sentences holding 4, 4 and 2. An empty sky
  // makes none, and the GSA goes out alone.
  const std::size_t total = (sky.size() + kPerGsv - 1) / kPerGsv;
  for (std::size_t part = 0; part < total; ++part) {
    std::snprintf(text, sizeof text, "GPGSV,%zu,%zu,%02zu", total, part + 1, sky.size());
    std::string gsv = text;
    for (std::size_t i = part * kPerGsv; i < sky.size() && i < (part + 1) * kPerGsv; ++i) {
      const SkySatellite& satellite = sky[i];
      std::snprintf(text, sizeof text, ",%02d,%02d,%03d,", satellite.number, satellite.elevation_deg,
                    satellite.azimuth_deg);
      gsv += text;
      // An untracked satellite leaves this field empty; the comma already written holds its place.
      if (satellite.signal_db > 0) gsv += std::to_string(satellite.signal_db);
    }
    sentences.push_back(Sentence(gsv));
  }
  return sentences;
}

}  // namespace gpssim
