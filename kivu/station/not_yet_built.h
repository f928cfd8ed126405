#pragma once
// Calls into parts of the station that are not built yet.  Each is a named
// no-op at its call site; the work that builds the part replaces the
// declaration here with its own module and deletes the no-op.
#include <string>

#include "kivu/model/station_tables.h"  // Line80

namespace kivu {

struct Station;
struct DecoderResult;  // kivu/decode/packet_line.h: what a decoder hands back to dispatch

// What a key or menu entry of a part not built yet shows instead of acting:
// " " + what + " - not available yet" on the bottom row.  Its callers go
// when that part is built.
void ShowNotAvailableYet(Station& st, const std::string& what);

}  // namespace kivu
