/*
 * Turns the clock's local and UTC seconds into the three six-digit stamps, after giving the clock
 * the station's zone so that the local time read next already follows it.
 */
#include "kivu/model/time_stamps.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace kivu {
namespace {

constexpr float kLargestOffset_h = 48;

// DDHHMM.
std::string DayHourMinute(const platform::CivilTime& t) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d%02d%02d", t.day % 100, t.hour % 100, t.minute % 100);
  return text;
}

}  // namespace

std::optional<double> StationZone(float utc_offset_hours, bool clock_is_utc) {
  if (clock_is_utc) return 0.0;
  // The finite test has to stay: a NaN compares false in both other tests and would be returned as
  // a zone.
  if (!std::isfinite(utc_offset_hours) || utc_offset_hours == 0 || std::fabs(utc_offset_hours) > kLargestOffset_h)
    return std::nullopt;
  return static_cast<double>(utc_offset_hours);
}

void StampTime(TimeStamps& stamps, platform::Clock& clock, float utc_offset_hours, bool clock_is_utc) {
  clock.set_zone(StationZone(utc_offset_hours, clock_is_utc));
  stamps.LocalStamp = DayHourMinute(platform::CivilTimeOf(clock.local_seconds()));
  stamps.LocalStampSp = stamps.LocalStamp + " ";
  stamps.ZuluStamp = DayHourMinute(platform::CivilTimeOf(clock.utc_seconds())) + "z";
}

}  // namespace kivu
