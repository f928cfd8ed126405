/*
 * Passes a packet to DecodeTokReport, stores the rewritten line through the caller's pointer and
 * raises any alarm before returning the telemetry.
 */
#include "kivu/station/tok_e.h"

#include <utility>

#include "kivu/model/station.h"

namespace kivu {

void RaiseTokAlarm(Station& st, const std::string& src_call) {
  int slot = FindPos(st.tables, src_call);
  if (slot < 0) slot = AddPos(st.tables, src_call, st.PendingSlot, st.Hooked);
  // Column 10 directly follows the nine-character call, so the mark leaves the call intact.
  st.tables.PosList[static_cast<std::size_t>(slot)].setCol(10, 'A');
  st.periodic.AlarmStation = slot;
}

std::string DecodeTok(Station& st, const std::string& dest6, std::string* line, int info_pos,
                      const std::string& src_call) {
  TokReport tok = DecodeTokReport(dest6, *line, info_pos, st.stamps.ZuluStamp);
  *line = std::move(tok.line);
  if (tok.alarm) RaiseTokAlarm(st, src_call);
  return tok.telemetry;
}

}  // namespace kivu
