#pragma once
// The Tok-E compressed mobile format: latitude, message bits and flags in the
// 6 destination characters, longitude, speed, course, symbol and optional
// telemetry in raw bytes of the information field.  The packet is rewritten
// in place as a fixed-column position report of kind "/".
#include <string>
#include <string_view>

namespace kivu {

// A compressed mobile packet decoded: the line rewritten as a position report,
// its telemetry, and whether its code raises the alarm.
struct TokReport {
  std::string line;       // the line with the report in place of the information field
  std::string telemetry;  // "T#TOK,...", "" when the packet carries none
  bool alarm = false;     // a priority or emergency code
};

// The packet of line (its header ":" at info_pos) whose destination starts
// dest6; zulu_stamp (DDHHMM + "z") stamps the report.  A line whose header
// ":" is not inside it comes back unchanged.
TokReport DecodeTokReport(std::string_view dest6, std::string_view line, int info_pos, std::string_view zulu_stamp);

// The parts of the destination.
struct TokDestination {
  std::string latitude;   // DDMM.hh + "N"/"S" (8 characters)
  int message_code = 0;   // 0..7
  bool lon_offset = false;  // 100 degrees to add to the longitude
  bool west = false;
};
TokDestination TokDestinationOf(std::string_view dest6);

// The status word of a message code ("Off duty.." .. "EMERGENCY!").
std::string TokStatusWord(int message_code);

}  // namespace kivu
