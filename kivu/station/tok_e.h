#pragma once
// The Tok-E compressed mobile format: latitude, message bits and flags in the
// 6 destination characters, longitude, speed, course, symbol and optional
// telemetry in raw bytes of the information field.  The packet is rewritten
// in place as a fixed-column position report of kind "/".
#include <string>
#include <string_view>

namespace kivu {

struct Station;

// Rewrites *line (its header ":" at info_pos) as a position report and
// returns the telemetry text ("T#TOK,..."), "" when the packet carries none.
// A priority or emergency code marks src_call (blank-padded to 9) with "A"
// in PosList, adding it when absent, and makes it the alarm station.
std::string DecodeTok(Station& st, const std::string& dest6, std::string* line, int info_pos,
                      const std::string& src_call);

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
