/*
 * Gives one pair of readings, local and UTC seconds, from the host clock or from a simulated
 * count, and derives the timer value and the date and time texts from the local one. Setting the
 * date or time changes offset_ alone, which both readings include. The zone links the two
 * readings, and which of them is the base depends on how the clock was made. Calendar conversions
 * go through a day count from 1970-01-01.
 */
#include "shared/platform/clock.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace platform {
namespace {

constexpr double kSecondsPerDay = 86400.0;

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
std::int64_t DaysFromCivil(int y, int m, int d) {
  // Years are counted from March, so a leap day falls at the end of its year and January and
  // February belong to the year before. For 1970-01-01 this gives y 1969, era 4, yoe 369, doy 306
  // and doe 135080; 4 * 146097 + 135080 - 719468 is 0.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = static_cast<int>(y - era * 400);
  const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void CivilFromDays(std::int64_t z, int* y, int* m, int* d) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int doe = static_cast<int>(z - era * 146097);
  // The correction terms take out the leap days passed so far in the 400-year era, so that
  // dividing by 365 cannot run into the next year.
  const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int mp = (5 * doy + 2) / 153;
  *d = doy - (153 * mp + 2) / 5 + 1;
  *m = mp < 10 ? mp + 3 : mp - 9;
  *y = static_cast<int>(yoe + era * 400) + (*m <= 2);
}

bool ValidDate(int y, int m, int d) {
  // February has 29 here; the leap test below turns that day down in common years.
  static const int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (y < 1980 || y > 2099 || m < 1 || m > 12 || d < 1 || d > kDays[m - 1]) return false;
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  return !(m == 2 && d == 29 && !leap);
}

double SteadySeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// The host's UTC offset at a moment, in seconds (its zone and summer time).
double HostZoneSeconds(double utc_seconds) {
  const auto whole = static_cast<std::time_t>(std::floor(utc_seconds));
  std::tm local{};
  localtime_r(&whole, &local);
  return static_cast<double>(local.tm_gmtoff);
}

}  // namespace

CivilTime CivilTimeOf(double seconds) {
  const auto whole = static_cast<std::int64_t>(std::floor(seconds));
  // Rounds down for moments before 1970 too: -1 gives day -1 and second 86399, which is 1969-12-31
  // 23:59:59.
  const std::int64_t days = whole >= 0 ? whole / 86400 : (whole - 86399) / 86400;
  const int of_day = static_cast<int>(whole - days * 86400);
  CivilTime t;
  CivilFromDays(days, &t.year, &t.month, &t.day);
  t.hour = of_day / 3600;
  t.minute = of_day / 60 % 60;
  t.second = of_day % 60;
  return t;
}

double Clock::host_utc_seconds() const {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return static_cast<double>(now.tv_sec) + now.tv_nsec / 1e9;
}

Clock Clock::Real() {
  Clock c;
  // A steady_clock reading, not a calendar time; it serves elapsed() alone, so host clock changes
  // do not disturb that.
  c.real_start_ = SteadySeconds();
  return c;
}

Clock Clock::Simulated(std::int64_t start_local_seconds) {
  Clock c;
  c.simulated_ = true;
  c.sim_start_ = static_cast<double>(start_local_seconds);
  return c;
}

Clock Clock::SimulatedFromHostNow() {
  Clock c;
  c.simulated_ = true;
  c.sim_keeps_utc_ = true;
  // sim_start_ holds UTC here, cut to a whole second, whereas Simulated() stores local time in it.
  c.sim_start_ = std::floor(c.host_utc_seconds());
  return c;
}

bool Clock::ParseStart(const std::string& text, std::int64_t* local_seconds) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  char tail = 0;
  // The trailing %c catches text after the seconds: a match makes the count 7, so exactly 6 means
  // nothing follows.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6)
    return false;
  if (!ValidDate(y, mo, d) || h > 23 || mi > 59 || s > 59 || h < 0 || mi < 0 || s < 0) return false;
  *local_seconds = DaysFromCivil(y, mo, d) * 86400 + h * 3600 + mi * 60 + s;
  return true;
}

void Clock::set_zone(std::optional<double> utc_offset_hours) {
  if (utc_offset_hours)
    zone_s_ = *utc_offset_hours * 3600.0;
  else
    zone_s_.reset();
}

double Clock::local_seconds() const {
  // A clock started at a local time must answer here without asking utc_seconds(), which for that
  // kind calls back into this method.
  if (simulated_ && !sim_keeps_utc_) return sim_start_ + sim_elapsed_ + offset_;
  const double utc = utc_seconds();
  return utc + (zone_s_ ? *zone_s_ : HostZoneSeconds(utc));
}

double Clock::utc_seconds() const {
  if (simulated_ && sim_keeps_utc_) return sim_start_ + sim_elapsed_ + offset_;
  if (simulated_) return local_seconds() - zone_s_.value_or(0.0);
  return host_utc_seconds() + offset_;
}

double Clock::elapsed() const { return simulated_ ? sim_elapsed_ : SteadySeconds() - real_start_; }

void Clock::advance(double seconds) {
  // Simulated time never runs backwards; zero and negative steps are ignored.
  if (simulated_ && seconds > 0) sim_elapsed_ += seconds;
}

float Clock::timer() const {
  double of_day = std::fmod(local_seconds(), kSecondsPerDay);
  if (of_day < 0) of_day += kSecondsPerDay;
  // Rounds down to a whole tick: 1.0 s is 18.2 ticks, so 18 ticks or about 0.989 s is returned.
  const double ticks = std::floor(of_day * kTicksPerSecond);
  return static_cast<float>(ticks / kTicksPerSecond);
}

std::string Clock::date() const {
  int y = 0, m = 0, d = 0;
  CivilFromDays(static_cast<std::int64_t>(std::floor(local_seconds() / kSecondsPerDay)), &y, &m, &d);
  char text[32];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", m, d, y);
  return text;
}

std::string Clock::time() const {
  const auto whole = static_cast<std::int64_t>(std::floor(local_seconds()));
  const int of_day = static_cast<int>(((whole % 86400) + 86400) % 86400);
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", of_day / 3600, of_day / 60 % 60, of_day % 60);
  return text;
}

// Accepts "MM-DD-YYYY", "MM/DD/YYYY" and two-digit years (80-99 → 19xx).
bool Clock::set_date(const std::string& text) {
  int m = 0, d = 0, y = 0;
  char sep1 = 0, sep2 = 0, tail = 0;
  if (std::sscanf(text.c_str(), "%2d%c%2d%c%4d%c", &m, &sep1, &d, &sep2, &y, &tail) != 5) return false;
  if ((sep1 != '-' && sep1 != '/') || sep2 != sep1) return false;
  // 80 becomes 1980 and 79 becomes 2079; a three-digit year stays as it is and fails ValidDate.
  if (y < 100) y += y >= 80 ? 1900 : 2000;
  if (!ValidDate(y, m, d)) return false;
  const double now = local_seconds();
  const double of_day = now - std::floor(now / kSecondsPerDay) * kSecondsPerDay;
  // Adds the distance from the present local time to the same time of day on the new date, on top
  // of earlier settings. Choosing tomorrow's date adds 86400.
  offset_ += DaysFromCivil(y, m, d) * kSecondsPerDay + of_day - now;
  return true;
}

// Accepts "HH:MM:SS", "HH:MM" and "HH".
bool Clock::set_time(const std::string& text) {
  int h = 0, mi = 0, s = 0;
  char tail = 0;
  // Fields left out stay 0, so "12" sets 12:00:00; a count of 4 means text after the seconds.
  const int n = std::sscanf(text.c_str(), "%2d:%2d:%2d%c", &h, &mi, &s, &tail);
  if (n < 1 || n > 3 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59) return false;
  const double now = local_seconds();
  const double midnight = std::floor(now / kSecondsPerDay) * kSecondsPerDay;
  offset_ += midnight + h * 3600 + mi * 60 + s - now;
  return true;
}

}  // namespace platform
