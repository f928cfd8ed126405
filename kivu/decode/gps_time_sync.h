#pragma once
// "Timesync": the station's clock takes the minutes and seconds of the GPS
// time and keeps its own hour (the GPS keeps UTC, the clock local time; the
// zone's whole hours stay the PC's).  Only the station's clock offset
// changes (Clock::set_time), never the host's clock.
#include <optional>
#include <string>
#include <string_view>

namespace kivu {

// The clock's new time "HH:MM:SS" from its present one ("HH:MM:SS") and the
// GPS minutes and seconds ("MMSS"); absent when either is not a time.  Near
// the turn of an hour the hour next to the clock's is taken when that lies
// closer (the PC at 12:59:58, the GPS at minute 00, second 02: 13:00:02, not
// 12:00:02).
std::optional<std::string> TimesyncTime(std::string_view clock_hh_mm_ss, std::string_view gps_mmss);

}  // namespace kivu
