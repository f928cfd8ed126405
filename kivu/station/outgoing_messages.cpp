// Sending the outgoing lines with their retry law, their acknowledgement,
// and erasing them.
#include "kivu/station/outgoing_messages.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "kivu/decode/message_form.h"
#include "kivu/decode/message_id.h"
#include "kivu/station/alert_tone.h"
#include "kivu/model/station.h"
#include "kivu/station/messages.h"
#include "kivu/station/page_text.h"
#include "kivu/station/parse_header.h"
#include "kivu/station/beacons.h"
#include "kivu/station/digi_paths.h"
#include "kivu/station/send_to_tnc.h"
#include "kivu/model/outgoing_line.h"
#include "kivu/station/ui_port.h"
#include "shared/text/basic.h"

namespace kivu {
namespace {

using textutil::Left;
using textutil::Mid;

constexpr float kRetryFactor = 1.6f;

float Now(const Station& st) { return st.platform.clock.timer(); }
std::size_t At(int slot) { return static_cast<std::size_t>(slot); }

// The last slot in use, held to the table.
int LastSlot(const StationTables& t) { return std::clamp(t.OutMsgCount, 0, kMaxOutMsgs); }

// The line goes at the next look, on the first interval.
void DueAtOnce(Station& st, int slot) {
  st.tables.OutMsgNextTx[At(slot)] = Now(st) - 1;
  st.tables.OutMsgPeriod[At(slot)] = kFirstRetryPeriod_s;
}

// The retry law: ×1.6 + 2, held to the path's limit except for numbered
// bulletins, which are never held.
void NextRetry(Station& st, int slot) {
  StationTables& t = st.tables;
  const bool limited = !outgoing::IsNumberedBulletin(t.OutMsgs[At(slot)]);
  const NextDue next = NextTime(t.OutMsgPeriod[At(slot)], kRetryFactor, 1, limited, st.settings.TxPath,
                                st.settings.MaxSecs, Now(st));
  t.OutMsgPeriod[At(slot)] = next.period_s;
  t.OutMsgNextTx[At(slot)] = next.due_s;
}

// The line from column 4 on the air in the station's message form: over the
// saved path its prefix names, or (with "To ", or a name no saved path
// carries) over a beacon's path.
void SendLine(Station& st, int slot, bool forced) {
  const std::string line = st.tables.OutMsgs[At(slot)];
  const std::string prefix = Left(line, 3);
  if (prefix == outgoing::kPlainPrefix || !UseNamedPath(st, Left(prefix, 2))) ChooseTxPath(st, true);
  SendToTnc(st, SendKind::kBeacon, InMessageForm(st.settings.MsgForm, Mid(line, 4)));
  if (!forced) NextRetry(st, slot);
}

// An own bulletin is kept with the others, sent in this pass or not.  Our
// own bulletin is no news to us: the new-bulletin flag stays as it was.
void FileOwnBulletin(Station& st, const std::string& line) {
  const std::string info = Mid(line, 4);
  const bool was_new = st.NewBulletin;
  StoreBulletin(st, info, 0, OwnCall(st), MessageAddressee(info, 0));
  st.NewBulletin = was_new;
}

// Sends the line when it is due (or forced); returns when it is next due.
float ConsiderLine(Station& st, int slot, const std::string& which, bool forced) {
  const std::string line = st.tables.OutMsgs[At(slot)];
  const float due_s = st.tables.OutMsgNextTx[At(slot)];
  const float now_s = Now(st);
  const bool bulletin = outgoing::IsBulletin(line);
  const bool skipped = (which == "U" && !bulletin) || (which == "M" && bulletin);
  if (!skipped && (due_s < now_s || forced)) SendLine(st, slot, forced);
  if (bulletin) FileOwnBulletin(st, line);
  return st.tables.OutMsgNextTx[At(slot)];
}

}  // namespace

void SendDueMessages(Station& st, const std::string& which) {
  const bool forced = st.tx.ForceXmt == "X";
  if (!st.XmtEnabled && !forced) return;
  // The countdown: the soonest line due in the future, else MaxSecs from now.
  const float start_s = Now(st);
  float soonest_s = std::numeric_limits<float>::infinity();
  st.tx.MessagesPending = false;
  std::vector<std::string> addressees;  // those whose first waiting line was looked at
  for (int slot = 1; slot <= LastSlot(st.tables); ++slot) {
    const std::string& line = st.tables.OutMsgs[At(slot)];
    if (outgoing::IsAcked(line) || outgoing::IsSpecial(line)) continue;
    const std::string addressee = outgoing::Addressee(line);
    if (std::find(addressees.begin(), addressees.end(), addressee) != addressees.end()) continue;
    addressees.push_back(addressee);
    st.tx.MessagesPending = true;
    const float due_s = ConsiderLine(st, slot, which, forced);
    if (due_s > start_s) soonest_s = std::min(soonest_s, due_s);
  }
  st.tx.MessagesDueTime = std::isinf(soonest_s) ? start_s + st.settings.MaxSecs : soonest_s;
}

namespace {

// Whether the acknowledgement's identifier is the one our line carries after
// its last "{" ("7", "AB}", "AB}7"); a line without one ends with it.
bool AcknowledgesLine(const std::string& line, const std::string& identifier) {
  const std::size_t brace = line.rfind('{');
  if (brace == std::string::npos) return line.ends_with(identifier.substr(0, 1));
  AckText ack;
  ack.id = identifier;
  return AcknowledgesOurs(std::string_view(line).substr(brace + 1), ack);
}

}  // namespace

void AckReceived(Station& st, const std::string& sender, const std::string& identifier) {
  StationTables& t = st.tables;
  const std::string from = Call9(sender);
  int acked = 0;
  for (int slot = 1; slot <= LastSlot(t) && acked == 0; ++slot) {
    std::string& line = t.OutMsgs[At(slot)];
    if (outgoing::Addressee(line) != from || identifier.empty() || !AcknowledgesLine(line, identifier)) continue;
    if (outgoing::IsAcked(line)) continue;
    outgoing::MarkAcked(line);
    acked = slot;
  }
  if (acked == 0) return;
  if (!st.screen.Dozing) {
    Ui(st).ShowMessagesPage(st, false);
    AlertTone(st, 4);
  }
  for (int slot = acked + 1; slot <= LastSlot(t); ++slot) {
    const std::string& line = t.OutMsgs[At(slot)];
    if (outgoing::Addressee(line) != from || outgoing::IsAcked(line)) continue;
    DueAtOnce(st, slot);
    break;
  }
  SendDueMessages(st);
}

void EraseFirstOutgoingAndSendNext(Station& st) {
  DeleteOutgoing(st, 1);
  if (st.tables.OutMsgCount >= 1) DueAtOnce(st, 1);
  SendDueMessages(st);
}

bool HoldsOutgoingLine(const StationTables& t, int slot) { return slot >= 1 && slot <= LastSlot(t); }

bool DeleteFirstAcknowledged(Station& st) {
  for (int slot = 1; slot <= LastSlot(st.tables); ++slot) {
    if (!outgoing::IsAcked(st.tables.OutMsgs[At(slot)])) continue;
    DeleteOutgoing(st, slot);
    return true;
  }
  return false;
}

void DeleteOutgoing(Station& st, int slot) {
  StationTables& t = st.tables;
  const int last = LastSlot(t);
  if (slot < 1 || slot > last) return;
  for (int i = slot; i < last; ++i) {
    t.OutMsgs[At(i)] = t.OutMsgs[At(i + 1)];
    t.OutMsgNextTx[At(i)] = t.OutMsgNextTx[At(i + 1)];
    t.OutMsgPeriod[At(i)] = t.OutMsgPeriod[At(i + 1)];
  }
  t.OutMsgs[At(last)].clear();
  t.OutMsgNextTx[At(last)] = 0;
  t.OutMsgPeriod[At(last)] = 0;
  t.OutMsgCount = last - 1;
}

}  // namespace kivu
