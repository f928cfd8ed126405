/*
 * Decides when the beacons, objects and messages are sent, with times held as seconds of the day.
 * A forced send sets st.tx.ForceXmt to "X" around the ordinary send routines and clears it
 * afterwards, so that later timed sends do not see it. ForceXmt does not test the manual gap
 * itself; ForcedXmtWait reports it to the caller.
 */
#include "kivu/station/tx_cycle.h"

#include <cmath>

#include "kivu/model/station.h"
#include "kivu/station/beacons.h"
#include "kivu/station/objects.h"
#include "kivu/station/outgoing_messages.h"

namespace kivu {
namespace {

constexpr int kManualXmtGap_s = 8;
constexpr int kOutMsgLines = 10;

float Now(const Station& st) { return st.platform.clock.timer(); }

// Past midnight the due times become times of the new day.
void RestartDay(Station& st) {
  // A due time carried over from yesterday, say 86900, would never be reached, since the timer
  // wraps at 86400. With a StatusPeriod of 600 the next status falls due 600 s after midnight.
  StationTables& t = st.tables;
  st.tx.NextStatusTime = st.tx.StatusPeriod;
  st.tx.NextPositTime = st.tx.PositPeriod;
  for (int i = 1; i <= kOutMsgLines; ++i) t.OutMsgNextTx[static_cast<std::size_t>(i)] = t.OutMsgPeriod[static_cast<std::size_t>(i)];
  for (int i = 1; i <= t.PosCount && i < static_cast<int>(t.PosNextTx.size()); ++i) {
    const std::size_t slot = static_cast<std::size_t>(i);
    if (t.PosTxLevel[slot] > 0) t.PosNextTx[slot] = t.PosTxLevel[slot];
  }
}

void RunXmt(Station& st, XmtKind kind) {
  switch (kind) {
    case XmtKind::kAll:
      if (!st.settings.SpaceMode) TxCycle(st);
      break;
    case XmtKind::kStatus: StatusBeacon(st); break;
    case XmtKind::kMessages: SendDueMessages(st, "M"); break;
    case XmtKind::kBulletins: SendDueMessages(st, "B"); break;
    case XmtKind::kPosit: PositionBeacon(st); break;
    case XmtKind::kObjects: SendAllObjects(st); break;
  }
}

}  // namespace

void TxCycle(Station& st) {
  const float now_s = Now(st);
  if (now_s < st.tx.LastCycleTime) RestartDay(st);
  st.tx.LastCycleTime = now_s;
  if (st.XmtEnabled || st.tx.ForceXmt == "X") {
    StatusBeacon(st);
    PositionBeacon(st);
    SendAllObjects(st);
    SendDueMessages(st);
  }
  st.tx.ForceXmt.clear();
}

std::optional<int> ForcedXmtWait(const Station& st) {
  // Last sent at 1000 and now 1003.4 gives 3 whole seconds elapsed and 5 to wait. At 8 the result
  // is 0, which is still a value, not nullopt. A negative difference means midnight has passed and
  // ends the wait.
  const int elapsed_s = static_cast<int>(std::floor(Now(st) - st.tx.LastManualXmt));
  if (elapsed_s < 0 || elapsed_s > kManualXmtGap_s) return std::nullopt;
  return kManualXmtGap_s - elapsed_s;
}

void ForceXmt(Station& st, XmtKind kind) {
  const float now_s = Now(st);
  st.tx.ForceXmt = "X";
  RunXmt(st, kind);
  // The time stored is the one taken before sending, so the gap runs from the start of the
  // transmission.
  st.tx.LastManualXmt = now_s;
  st.tx.ForceXmt.clear();
}

void NetconStep(Station& st) {
  if (!st.NetconOn || Now(st) - st.tx.LastNetconStep <= st.NetconCycle) return;
  st.tx.LastNetconStep = Now(st);
  StationTables& t = st.tables;
  if (t.PosCount < 1) return;
  // The wrap goes back to 1, not 0, because slot 0 holds the station's own record.
  st.tx.NetconIndex = st.tx.NetconIndex >= t.PosCount ? 1 : st.tx.NetconIndex + 1;
  for (int slot = st.tx.NetconIndex; slot <= t.PosCount; ++slot) {
    if (t.PosList[static_cast<std::size_t>(slot)].col(11) != '*') continue;
    st.tx.ForceXmt = "X";
    SendObject(st, slot);
    st.tx.ForceXmt.clear();
    return;
  }
}

}  // namespace kivu
