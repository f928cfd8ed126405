#pragma once
// The NWS data file (NWSDATA.TXT): one line per weather station, matched to
// the P-list's weather stations by the first four characters.
//
//   KBOS SA1451 CLR/023/015/2210/015 Boston Logan
//   |   |  |    |   |   |   | | |
//   1-4 key, 5-7 kept for the status line with the text from 13, 8-11 time
//   (hhmm); then between the first three "/" temperature and dew point, and
//   after the third wind direction (tens of degrees), speed, one character,
//   pressure (3 digits).
// Positions are 1-based.  The file comes from outside: a line that does not
// carry three "/" is skipped, and values that do not fit mark the station
// "NWS Wx garbled...".
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shared/text/record.h"

namespace kivu::dx {

inline constexpr const char* kNwsDefaultFile = "NWSDATA.TXT";
inline constexpr const char* kNwsPrompt = "Enter filename for NWS data if other than NWSDATA.TXT";
inline constexpr const char* kNwsParsing = "Parsing NWS data for all stations in P-List...";
inline constexpr const char* kNwsDone = "NWS done.";
inline constexpr const char* kNwsGarbled = "NWS Wx garbled...";

struct NwsLine {
  bool usable = false;      // false: the line is skipped
  std::string key;          // its first 4 characters
  std::string time;         // positions 8-11: hour and minute
  std::string weather;      // what a P-list record gets from column 38 on
  bool garbled = false;
  std::string status;       // what a status line gets from column 26 on
};
NwsLine ParseNwsLine(std::string_view line);

using NwsRecord = textutil::Record<80>;

// The first slot 1..count whose symbol (column 37) is "W"; 0 when none.
int NwsSearchStart(std::span<const NwsRecord> pos_list, int count);
// The first slot from..count whose first four characters are the key; 0 when none.
int FindNwsStation(std::span<const NwsRecord> pos_list, int from, int count, std::string_view key);
// The P-list record updated: time stamp hour and minute (columns 14-17) and
// the weather over columns 38-70 (38-73 for the garbled mark).
void ApplyNwsToPos(NwsRecord& record, const NwsLine& nws);
// A status line of the same station: columns 21-24 the updated record's
// time, from column 26 the line's own text.
void ApplyNwsToLatest(NwsRecord& status, const NwsLine& nws, std::string_view updated_time);

}  // namespace kivu::dx

namespace kivu::dx {

// A whole NWS file applied to the P-list (slots 1..pos_count, searched from
// the first weather station) and the status lines (1..latest_count).  A
// status line takes the time of its own station's updated P-list entry, so a
// line whose station is not in the P-list changes no status line.  Returns
// the updated P-list slots in the order they were updated, to be drawn.
std::vector<int> ApplyNwsFile(std::string_view file_text, std::span<NwsRecord> pos_list, int pos_count,
                              std::span<NwsRecord> latest_list, int latest_count);

}  // namespace kivu::dx
