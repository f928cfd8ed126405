#pragma once
// The three time stamps written into records and file names, refreshed before
// every periodic pass and every save.
#include <string>

#include "shared/platform/clock.h"

namespace kivu {

struct TimeStamps {
  std::string LocalStamp = "000000";     // DDHHMM of the PC clock
  std::string LocalStampSp = "000000 ";  // LocalStamp and a blank
  std::string ZuluStamp = "000000z";     // DDHHMM in UTC and "z"
};

// The UTC day and hour for a local day and hour: the hour minus the whole-hour
// part of the offset (as INT takes it: -4.5 counts as -5), with one day taken
// or added when the hour leaves 0..23.  The day is not carried into the month,
// so day 0 and day 32 happen.  An offset that is not a number within two
// days either way counts as 0.
struct ZuluDayHour {
  int day = 0;
  int hour = 0;
};
ZuluDayHour ShiftToZulu(int local_day, int local_hour, float utc_offset_hours);

// Fills all three stamps from the clock.  With clock_is_utc the PC clock
// already shows UTC and ZuluStamp is LocalStamp and "z".
void StampTime(TimeStamps& stamps, const platform::Clock& clock, float utc_offset_hours,
               bool clock_is_utc);

}  // namespace kivu
