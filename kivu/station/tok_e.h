#pragma once
// A compressed mobile packet applied to the station: decoded by
// DecodeTokReport (kivu/decode/tok_e.h), its alarm raised here.
#include <string>

#include "kivu/decode/tok_e.h"

namespace kivu {

struct Station;

// Rewrites *line (its header ":" at info_pos) as a position report and
// returns the telemetry text ("T#TOK,..."), "" when the packet carries none.
// A priority or emergency code marks src_call (blank-padded to 9) with "A"
// in PosList, adding it when absent, and makes it the alarm station.
std::string DecodeTok(Station& st, const std::string& dest6, std::string* line, int info_pos,
                      const std::string& src_call);

// A priority or emergency code: src_call (blank-padded to 9) marked "A" in
// PosList, added when absent, and made the alarm station.
void RaiseTokAlarm(Station& st, const std::string& src_call);

}  // namespace kivu
