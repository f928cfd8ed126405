/*
 * Keeps own objects on the air, each with its next time and repeat level in the station tables.
 * SendAllObjects walks the entries and SendObject decides on each: a due one is transmitted and,
 * unless forced, rescheduled by AdvanceRepeat. Waiting and newly set times both feed one shared
 * countdown, ObjectsDueTime. UplinkEntry starts or stops an entry through column 11, which the
 * next pass reads.
 */
#include "kivu/station/objects.h"

#include <algorithm>
#include <cmath>

#include "kivu/model/station.h"
#include "kivu/station/beacons.h"
#include "kivu/station/send_to_tnc.h"
#include "kivu/station/ui_port.h"
#include "shared/text/basic.h"

namespace kivu {
namespace {

constexpr float kCountdownCap_s = 600;   // the " O" countdown never shows more
constexpr float kRepeatFactor = 1.6f;
constexpr std::int16_t kNewObjectLevel = 8;
constexpr double kKeyUpWait_s = 0.4;     // the TNC settles between packets
constexpr double kKeyUpWaitHf_s = 0.8;

float Now(const Station& st) { return st.platform.clock.timer(); }

bool IsObjectSlot(const Station& st, int slot) {
  return slot >= 1 && slot <= std::min(st.tables.PosCount, kPListSize);
}

// ForceXmt "X" overrides both the clock and XmtEnabled. Equality counts as due, so an entry that
// UplinkEntry has just set to the current time need not wait.
bool Due(const Station& st, int slot) {
  if (st.tx.ForceXmt == "X") return true;
  return st.XmtEnabled && st.tables.PosNextTx[static_cast<std::size_t>(slot)] <= Now(st);
}

// The countdown shows the earliest coming object time.
void NoteDueTime(Station& st, float due_s) {
  if (due_s > Now(st) && due_s < st.tx.ObjectsDueTime) st.tx.ObjectsDueTime = due_s;
}

void Transmit(Station& st, int slot) {
  ChooseTxPath(st, true);
  if (st.screen.CurrentPage == Page::kMap && st.plot.PlotMode != kPlotDfHeard)
    Ui(st).DrawUnit(st, slot);
  st.platform.sleep(st.settings.HfBand ? kKeyUpWaitHf_s : kKeyUpWait_s);
  SendToTnc(st, SendKind::kBeacon, ObjectPacket(st.tables.PosList[static_cast<std::size_t>(slot)]));
}

void AdvanceRepeat(Station& st, int slot) {
  const auto i = static_cast<std::size_t>(slot);
  StationTables& t = st.tables;
  const NextDue next = NextTime(t.PosTxLevel[i], kRepeatFactor, 1, true, st.settings.TxPath,
                                st.settings.MaxSecs, Now(st));
  // From level 8 the period is 8 × 1.6 + 2 = 14.8 s, stored as 15, unless the path limit is lower.
  // The cap keeps the rounded value inside the 16-bit level.
  t.PosTxLevel[i] = static_cast<std::int16_t>(std::lround(std::min(next.period_s, 32767.0f)));
  t.PosNextTx[i] = next.due_s;
  NoteDueTime(st, next.due_s);
}

}  // namespace

std::string ObjectPacket(const Line80& record) {
  const char mark = record.col(11) == '_' ? '_' : '*';
  return textutil::Rtrim(record.cols(1, 9) + std::string(1, mark) + record.cols(12, Line80::kWidth));
}

void SendAllObjects(Station& st) {
  // The reset must come before the loop: NoteDueTime only moves the countdown earlier, so an old
  // time would otherwise stay.
  st.tx.ObjectsDueTime = Now(st) + kCountdownCap_s;
  st.tx.ObjectsExist = false;
  for (int slot = 1; IsObjectSlot(st, slot); ++slot) {
    const char kind = st.tables.PosList[static_cast<std::size_t>(slot)].col(11);
    if (kind == '+' || kind == '_') SendObject(st, slot);
  }
}

void SendObject(Station& st, int slot) {
  if (!st.UplinksOn || !IsObjectSlot(st, slot)) return;
  st.tx.ObjectsExist = true;
  NoteDueTime(st, st.tables.PosNextTx[static_cast<std::size_t>(slot)]);
  if (!Due(st, slot)) return;
  const bool forced = st.tx.ForceXmt == "X";
  Transmit(st, slot);
  // A forced send leaves level and next time alone, so the regular schedule is not stretched by
  // it.
  if (!forced) AdvanceRepeat(st, slot);
}

void UplinkEntry(Station& st, int slot) {
  if (!IsObjectSlot(st, slot)) return;
  const auto i = static_cast<std::size_t>(slot);
  Line80& rec = st.tables.PosList[i];
  if (rec.col(11) == '+') {
    rec.setCol(11, '*');
    return;
  }
  rec.setCol(11, '+');
  if (!st.UplinksOn) return;
  st.tables.PosTxLevel[i] = kNewObjectLevel;
  st.tables.PosNextTx[i] = Now(st);
}

}  // namespace kivu
