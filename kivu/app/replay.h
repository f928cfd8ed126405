#pragma once
// The track replay: a history, backup or raw NMEA file, or the in-memory
// track history, shown record by record on the map.
#include <string>
#include <vector>

#include "kivu/model/station_tables.h"

namespace kivu {

struct Station;

// The spare P-list slot the replay stores and draws each record in.
inline constexpr int kReplaySlot = 95;

// FILE "Replay": notes, the history listing, the name question and the replay.
void ReplayFile(Station& st);
// OPERATIONS "ReplayTrks": the in-memory TrackHist, slots 1..TrackCount.
void ReplayTracks(Station& st);

// The position records a file's lines stand for.  Backup files give their "p,"
// records (tag off) from the first one to the last of the first run; raw NMEA
// files their position sentences converted; other files every line.
enum class ReplayKind { kHistory, kBackup, kNmea };
std::vector<std::string> ReplayRecords(const std::vector<std::string>& lines, ReplayKind kind,
                                       const std::string& zulu_stamp);

// One raw NMEA sentence ($GPGGA, $GPRMC, $GPGLL, $GPVTG) as a position record:
// ten blanks, time text, latitude/longitude text, "/" and course/speed; "" for
// any other line.
std::string NmeaToRecord(const std::string& sentence, const std::string& zulu_stamp);

// A record in the old layout (column 30 ".") loses its characters 11-17.
std::string NewLayoutRecord(const std::string& record);

}  // namespace kivu
