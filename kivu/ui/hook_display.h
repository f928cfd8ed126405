#pragma once
// The hook display: what the station knows of the P-list entry selected on
// the map or the positions page, on the status rows, with a circle around
// its symbol and, for a hooked entry, the keys that act on it.
#include <string>

#include "kivu/model/station_tables.h"

namespace kivu {

struct Station;

inline constexpr const char* kHookedPrompt =
    " HOOKED:  All-bcns, Del, Move (Move cursr, hit INS), ENTER to unhook, Send ";

// The latest-packet lines of an L-list station (slot 1..LatestCount), as Find
// shows them too: " Bcn:" and its latest information (from column 18, 74
// characters); the header from its ">" (36), the direct mark and " Heard: "
// with the counts of the last 11 hours as the heard page writes them.
std::string LatestBeaconLine(const StationTables& t, int latest_slot);
std::string LatestHeardLine(const StationTables& t, int latest_slot);

// For CurPos (nothing when no entry is selected): status row A " Hooked " or
// " Cursr@ " and the name, row B " Pos:" and columns 11 on; the L-list lines
// on the two rows above when the station has an L-list record; on the map a
// circle around the symbol.  A hooked entry also sets the anchor (its
// position, or the cursor when it has none) and shows kHookedPrompt.
void ShowHookDisplay(Station& st);

// After a map drawing: the selected station's hook display again.
void ShowListCursorStation(Station& st);

}  // namespace kivu
