#pragma once
// What the key-command files share: P-list slots, entry positions and the
// size of a cursor move.
#include <algorithm>
#include <cmath>

#include "kivu/core/station.h"
#include "shared/text/basic.h"

namespace kivu {

// The highest P-list slot a search may look at: PosCount, kept inside the table.
inline int PosLimit(const Station& st) {
  return std::clamp(st.tables.PosCount, 0, static_cast<int>(st.tables.PosList.size()) - 1);
}

// True when slot holds a P-list entry (0..PosCount).
inline bool IsPosEntry(const Station& st, int slot) { return slot >= 0 && slot <= PosLimit(st); }

struct LatLon {
  float lat = 0;  // degrees, north positive
  float lon = 0;  // degrees, west positive
};

// The position of a P-list record: degrees + minutes / 60 from DDMM.mmN in
// columns 19-26 and DDDMM.mmW in columns 28-36, negative for "S" and "E".
inline LatLon EntryPosition(const Line80& rec) {
  auto value = [](const std::string& text) { return static_cast<float>(textutil::Val(text)); };
  LatLon p;
  p.lat = value(rec.cols(19, 20)) + value(rec.cols(21, 25)) / 60;
  if (rec.col(26) == 'S') p.lat = -p.lat;
  p.lon = value(rec.cols(28, 30)) + value(rec.cols(31, 35)) / 60;
  if (rec.col(36) == 'E') p.lon = -p.lon;
  return p;
}

// Degrees of a cursor move of units: units / CursorStep (Scale x YScale).
inline float CursorDegrees(const Station& st, float units) {
  const float step = st.projection.CursorStep;
  return step > 0 ? units / step : 0;
}

// The pages whose lines the page keys scroll; on every other page they zoom the map.
inline bool ScrollsAsList(const std::string& page) {
  return page.starts_with("LS") || page == "DXmsgs" || page == "POSITS" || page == "ALL";
}

}  // namespace kivu
