#include "kivu/station/tx_cycle.h"

#include <cmath>

#include "kivu/station/display_routines.h"
#include "kivu/station/not_yet_built.h"
#include "kivu/model/station.h"
#include "kivu/station/beacons.h"
#include "kivu/station/objects.h"
#include "kivu/station/outgoing_messages.h"
#include "kivu/station/ui_port.h"
#include "shared/text/number_text.h"

namespace kivu {
namespace {

constexpr int kManualXmtGap_s = 8;
constexpr int kRefusalColour = 14;
constexpr int kOutMsgLines = 10;

float Now(const Station& st) { return st.platform.clock.timer(); }

// Past midnight the due times become times of the new day.
void RestartDay(Station& st) {
  StationTables& t = st.tables;
  st.tx.NextStatusTime = st.tx.StatusPeriod;
  st.tx.NextPositTime = st.tx.PositPeriod;
  for (int i = 1; i <= kOutMsgLines; ++i) t.OutMsgNextTx[static_cast<std::size_t>(i)] = t.OutMsgPeriod[static_cast<std::size_t>(i)];
  for (int i = 1; i <= t.PosCount && i < static_cast<int>(t.PosNextTx.size()); ++i) {
    const std::size_t slot = static_cast<std::size_t>(i);
    if (t.PosTxLevel[slot] > 0) t.PosNextTx[slot] = t.PosTxLevel[slot];
  }
}

std::string RefusalText(int elapsed_s) {
  return " XMT aborted.  You are transmitting too rapidly.  (Wait" + textutil::StrText(static_cast<float>(kManualXmtGap_s - elapsed_s)) +
         " secs)...";
}

// The forced transmission a menu key names; false for no such key.
bool RunXmtKey(Station& st, const std::string& key) {
  if (key == "A") {
    if (!st.settings.SpaceMode) TxCycle(st);
  } else if (key == "S") {
    StatusBeacon(st);
  } else if (key == "M" || key == "B") {
    SendDueMessages(st, key);
  } else if (key == "P") {
    PositionBeacon(st);
  } else if (key == "O") {
    SendAllObjects(st);
  } else {
    return false;
  }
  return true;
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

void XmtMenu(Station& st) {
  const std::string key = Ui(st).AskKey(st, "XMT WHICH:  All,  Bulletin,  Messages,  Posit,  Status,  Objects");
  const float now_s = Now(st);
  const int elapsed_s = static_cast<int>(std::floor(now_s - st.tx.LastManualXmt));
  if (elapsed_s >= 0 && elapsed_s <= kManualXmtGap_s) {
    ShowBottom(st, RefusalText(elapsed_s), kRefusalColour);
    return;
  }
  st.tx.ForceXmt = "X";
  if (RunXmtKey(st, key)) st.tx.LastManualXmt = now_s;
  st.tx.ForceXmt.clear();
}

void NetconStep(Station& st) {
  if (!st.NetconOn || Now(st) - st.tx.LastNetconStep <= st.NetconCycle) return;
  st.tx.LastNetconStep = Now(st);
  StationTables& t = st.tables;
  if (t.PosCount < 1) return;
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
