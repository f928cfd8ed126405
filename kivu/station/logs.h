#pragma once
// The running records of what the station heard: the track history (every
// change of a station's position), the traffic log, the printer log of
// changed positions, the NMEA log of raw GPS sentences and the street-atlas
// output file.  Every file is built in memory and written whole, so a failed
// write leaves the old file and the tables as they were.
#include <string>

#include "kivu/model/station_tables.h"

namespace kivu {

struct Station;

// The track history's capacity: at this count the next append flushes first.
inline constexpr int kTrackFlushCount = 198;

// Appends a copy of PosList[slot] (0..PosCount) to TrackHist.  When TrackCount
// has reached 198, the history is flushed first (written only when Logging is
// on) and the append starts an empty history.
void AddTrackHistory(Station& st, int slot);

// When TrackCount >= 1: with Logging on or force, " Saving " + name at row
// Lines - 2, column 25 and "HSTS\TK" + LocalStamp + ".HST" written (one line
// per record, trailing blanks off); then TrackCount becomes 0 and alert tone 2
// plays.  A write that fails is reported by the error handler and the history
// is kept, so that nothing heard is lost to a missing directory.
void FlushTrackHistory(Station& st, bool force);

// When TrafficCount >= 1 and Logging is on or force: " Saving " + name at row
// Lines - 2, column 50, "LOGS\BL" + LocalStamp + ".LOG" ("DX" in DX-cluster
// mode) written with slots 1..TrafficCount, LogMarker set to the line in slot
// TrafficCount - 1, alert tone 2.  The table is not cleared.  A failed write
// is reported and leaves LogMarker as it was.
void WriteTrafficLog(Station& st, bool force);

// The traffic log's save request (raised when unsaved lines are about to be
// dropped): the log is written as for a save, that is only when Logging is on;
// with Logging off the operator chose not to keep a log, so nothing is forced.
void SaveTrafficLog(Station& st);

// The printer log of a changed position: the record (trailing blanks off) is
// printed when an own object (kind "*" or "+" in column 11) and O is set, a
// weather station (symbol "_" in column 37) and W is set, or any position and
// P is set.  The change test of the position filter calls it.
inline constexpr int kPrintObjects = 4;    // "O"
inline constexpr int kPrintWeather = 32;   // "W"
inline constexpr int kPrintPositions = 64; // "P"
bool PrintsChangedPosition(const Line80& record, int printer_flags);
void PrintChangedPosition(Station& st, int slot);

// The NMEA log: "logs\NMEA" + hour and minute + "." + day, from LocalStampSp.
std::string NmeaLogName(const std::string& local_stamp_sp);
// Opens the log when closed, closes it when open (SETUP GPS MODES "NMEAlog").
void ToggleNmeaLog(Station& st);
// Closes an open log with its note; nothing when it is closed.
void CloseNmeaLog(Station& st);
bool NmeaLogOpen(const Station& st);
// Appends the sentence and CR LF to the open log (one append per line rather
// than a file held open); nothing when it is closed.  A log that cannot be
// written is reported and closed.
void AppendNmeaLog(Station& st, const std::string& sentence);

// The latitude and longitude (degrees, longitude positive west) of a record's
// DDMM.mm N/S and DDDMM.mm E/W text in columns 19-36; false when unreadable.
bool RecordLatLon(const Line80& record, float* lat, float* lon_west);
// The street-atlas file's text: one line per P-list entry with a position.
std::string StreetFileText(const StationTables& t);
// Writes "STREETS.GPS" in one atomic step with its top note.
void WriteStreetFile(Station& st);

}  // namespace kivu
