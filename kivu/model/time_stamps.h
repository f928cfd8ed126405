#pragma once
// The three time stamps written into records and file names, refreshed before
// every periodic pass and every save.
#include <optional>
#include <string>

#include "shared/platform/clock.h"

namespace kivu {

struct TimeStamps {
  std::string LocalStamp = "000000";     // DDHHMM of the PC clock
  std::string LocalStampSp = "000000 ";  // LocalStamp and a blank
  std::string ZuluStamp = "000000z";     // DDHHMM in UTC and "z"
};

// The station's zone as the settings give it: none (the host's own) for an
// offset of 0 or one that is not a number within two days either way; UTC
// itself when the PC clock keeps UTC.
std::optional<double> StationZone(float utc_offset_hours, bool clock_is_utc);

// Gives the clock the station's zone and fills all three stamps from it: the
// local ones from the station's local time, ZuluStamp from UTC.
void StampTime(TimeStamps& stamps, platform::Clock& clock, float utc_offset_hours, bool clock_is_utc);

}  // namespace kivu
