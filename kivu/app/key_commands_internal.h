#pragma once
// What the key-command files share: P-list slots, entry positions and the
// size of a cursor move.
#include <algorithm>
#include <cmath>

#include "kivu/station/logs.h"
#include "kivu/model/station.h"
#include "shared/text/basic.h"

namespace kivu {

// The highest P-list slot a search may look at: PosCount, kept inside the table.
inline int PosLimit(const Station& st) {
  return std::clamp(st.tables.PosCount, 0, static_cast<int>(st.tables.PosList.size()) - 1);
}

// True when slot holds a P-list entry (0..PosCount).
inline bool IsPosEntry(const Station& st, int slot) { return slot >= 0 && slot <= PosLimit(st); }

// Deletes P-list entry slot (1..PosCount), first asking whether an own object
// is to be killed on every screen; the selection ends when the entry is gone.
void DeletePosAsking(Station& st, int slot);

struct EntryPoint {
  float lat = 0;  // degrees, north positive
  float lon = 0;  // degrees, west positive
};

// The position of a P-list record (0, 0 when it holds none that can be read).
inline EntryPoint EntryPosition(const Line80& rec) {
  EntryPoint p;
  if (!RecordLatLon(rec, &p.lat, &p.lon)) p = {};
  return p;
}

// Degrees of a cursor move of units: units / CursorStep (Scale x YScale).
inline float CursorDegrees(const Station& st, float units) {
  const float step = st.projection.CursorStep;
  return step > 0 ? units / step : 0;
}

// The pages whose lines the page keys scroll; on every other page they zoom the map.
inline bool ScrollsAsList(Page page) {
  return IsShortList(page) || page == Page::kDxMail || page == Page::kPositions || page == Page::kTraffic;
}

}  // namespace kivu
