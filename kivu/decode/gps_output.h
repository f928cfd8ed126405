#pragma once
// What the station writes to a GPS or to a device that expects one: the
// simulated receiver output for one station ("$GPGGA", "$GPGSA", "$GPGSV",
// "$GPVTG", each "$" + text + "*" + checksum + CR LF) and the waypoint
// sentences of an upload ("$GPWPL", without checksum as receivers take it).
#include <string>
#include <string_view>
#include <vector>

#include "shared/text/record.h"

namespace kivu {

// The sentences for the station in record (the PosList layout), at the PC
// clock's time of day with the configured UTC offset (hours, local = UTC +
// offset).  The first three go out at once; the VTG, when the record has
// course and speed ("/" in columns 41 and 45), after a pause of 0.2 s.
struct GgaOut {
  std::vector<std::string> at_once;
  std::string after_pause;  // "" when none
};
GgaOut GgaOutSentences(const textutil::Record<80>& record, int local_hour, int minute, int second,
                       float utc_offset_hours);

// The waypoint sentence of a station, "" when its record holds no position.
std::string WaypointSentence(const textutil::Record<80>& record);

// The GPS menu's NMEA log: "logs\NMEA" + the hour and minute of local_stamp
// ("DDHHMM") + "." + its day ("logs\NMEA1235.22").
std::string NmeaLogName(std::string_view local_stamp);
inline constexpr const char* kWaypointsNote = "On Garmin 45, waypoints not shown until after Pwr Off-On cycle";

// "$" + text + "*" + checksum + CR LF.
std::string NmeaLine(const std::string& text);

}  // namespace kivu
