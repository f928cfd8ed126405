// Messages applied to the station: the line is taken apart by
// DecodeMessageLine (kivu/decode/message.cpp, where its columns are told);
// here it is filed, answered and acknowledged.
// Quirks: a repeat is counted ("DUPE[n]") and its acknowledgement sent once
// more after 30 s, with a routing warning from the fourth repeat on (not in
// meteor-scatter mode); a full message area answers "rej"; a sender that is
// no call sign, or a message without an identifier, is never answered.
#include "kivu/station/messages.h"
#include "kivu/station/page_text.h"

#include <algorithm>
#include <cctype>

#include "kivu/station/alert_tone.h"
#include "kivu/station/display_routines.h"
#include "kivu/model/station.h"
#include "kivu/decode/message.h"
#include "kivu/decode/message_form.h"
#include "kivu/decode/message_id.h"
#include "kivu/decode/packet_line.h"
#include "kivu/station/parse_header.h"
#include "kivu/station/morse.h"
#include "kivu/station/outgoing_messages.h"
#include "kivu/station/send_to_tnc.h"
#include "kivu/station/ui_port.h"
#include "shared/text/basic.h"
#include "shared/text/safe_text.h"

namespace kivu {
namespace {

using textutil::Left;
using textutil::Mid;

constexpr int kStoredText = 67;        // characters kept from the ":" on
constexpr int kDupeLabelText = 70;     // characters of the received line in the "DUPE" label
constexpr int kRoutingWarnAfter = 3;   // repeats before the routing warning
constexpr int kPendingAckAfter_s = 30;
constexpr int kPendingAckStep_s = 5;   // one periodic pass

// A stored line: the sender in columns 1-9, the ":" in 10, the text from 11.
MessageText StoredText(const std::string& line) { return ReadMessageText(Mid(line, 11)); }

// Answers go only to a sender that is a call sign: the sender is the
// addressee of what we send.
bool Answerable(const std::string& sender) { return textutil::IsCallSign(textutil::Rtrim(sender)); }

// The stored line from column 10 on without its "{" + identifier (and "}" + ack).
std::string WithoutIdentifier(const std::string& line) { return Mid(line, 10, 1) + StoredText(line).text; }

// The last stored line this one repeats: the same sender, and the same
// identifier with the same text (or, without one, the same text).
int LastIdentical(const StationTables& t, const std::string& line) {
  int found = 0;
  for (int i = 1; i <= t.InMsgCount; ++i) {
    const std::string& stored = t.InMsgs[static_cast<std::size_t>(i)];
    if (Left(stored, 10) == Left(line, 10) && RepeatsMessage(Mid(stored, 11), Mid(line, 11))) found = i;
  }
  return found;
}

void RepeatReceived(Station& st, int slot, const std::string& ack, const std::string& sender,
                    const std::string& received_line, DecoderResult* result) {
  float& dupes = st.tables.InMsgDupes[static_cast<std::size_t>(slot)];
  dupes += 1;
  const int count = static_cast<int>(dupes);
  if (result) result->BottomLabel = "DUPE[" + std::to_string(count) + "] " + Left(received_line, kDupeLabelText);
  if (ack != ":") st.messages.PendingAck = Call9(sender) + ack;
  if (count <= kRoutingWarnAfter || st.settings.MeteorScatter) return;
  AlertTone(st, 4);
  ShowAboveBottom(st, " Your ACKS to " + Call9(sender) + "may not be routed correctly.  Check your digipeater path",
                  12);
  AlertTone(st, 4);
}

void NewLineReceived(Station& st, const std::string& line, const std::string& sender) {
  StationTables& t = st.tables;
  ++t.InMsgCount;
  t.InMsgs[static_cast<std::size_t>(t.InMsgCount)] = line;
  t.InMsgDupes[static_cast<std::size_t>(t.InMsgCount)] = 0;
  if (!st.screen.Dozing) Ui(st).ShowMessagesPage(st, false);
  if (st.settings.DxClusterMode) return;
  AddTraffic(st, Call9(sender) + " " + st.stamps.LocalStampSp + WithoutIdentifier(line));
  AnnounceTraffic(st);
}

// The outgoing line 1 addressed to "REPLY" answers every incoming message.
void AutomaticReply(Station& st, const std::string& sender) {
  const StationTables& t = st.tables;
  if (t.OutMsgCount < 1 || Mid(t.OutMsgs[1], 4, 5) != "REPLY" || !Answerable(sender)) return;
  SendToTnc(st, SendKind::kAck, MessagePacket(st.settings.MsgForm, sender, Mid(t.OutMsgs[1], 14)));
}

// The identifier is read from the whole text: it may lie past what is stored.
void MessageToOperator(Station& st, const std::string& line, int start, const std::string& stored,
                       const std::string& src_call, DecoderResult* result) {
  const MessageText received = ReadMessageText(Mid(line, start + 11));
  const std::string ack = ReceiveIncoming(st, stored, received, src_call, line, result);
  if (ack.back() != ':' && st.settings.NetRole != NetPart::kSlave) {
    SendToTnc(st, SendKind::kAck, InMessageForm(st.settings.MsgForm, Call9(src_call) + ack));
  }
  // "{MM}AA": the reply acknowledges our line AA too.
  if (!received.reply_ack.empty()) AckReceived(st, Call9(src_call), received.reply_ack);
  AutomaticReply(st, src_call);
}

// On the VIEW page the line's area is framed in the colour of its kind.
void FrameOnView(Station& st, int colour) {
  if (st.screen.CurrentPage == Page::kView && !st.screen.Dozing) DrawRowBox(st, st.screen.Lines - 1, colour);
}

}  // namespace

void DecodeMessage(Station& st, const std::string& line, int start, const std::string& src_call,
                   DecoderResult* result) {
  ApplyMessage(st, DecodeMessageLine(line, start, src_call, OwnCall(st)), line, start, src_call, result);
}

void ApplyMessage(Station& st, const MessageHeard& heard, const std::string& line, int start,
                  const std::string& src_call, DecoderResult* result) {
  st.errors.TraceText = "message";
  if (result) result->BottomLabel = "Msg:";
  switch (heard.kind) {
    case MessageKind::kNoText: return;
    case MessageKind::kBulletin: StoreBulletin(st, line, start, src_call, heard.addressee); return;
    case MessageKind::kBetweenOthers:
      FrameOnView(st, 5);
      StoreMail(st, line, start, src_call, heard.addressee);
      return;
    case MessageKind::kQuery: AnswerQuery(st, line, start, src_call, false); return;
    case MessageKind::kAck: AckReceived(st, Call9(src_call), heard.ack_id); return;
    case MessageKind::kReject: AlertTone(st, 12); return;
    case MessageKind::kToUs: MessageToOperator(st, line, start, heard.stored, src_call, result); return;
  }
}

std::string ReceiveIncoming(Station& st, const std::string& stored_line, const MessageText& received,
                            const std::string& src_call, const std::string& received_line, DecoderResult* result) {
  StationTables& t = st.tables;
  const std::string id = Answerable(src_call) ? received.id : std::string();
  std::string ack = id.empty() ? ":" : ":ack" + id;
  if (const int slot = LastIdentical(t, stored_line); slot > 0) {
    RepeatReceived(st, slot, ack, src_call, received_line, result);
  } else if (t.InMsgCount + 1 > kMaxInMsgs - std::max(t.OutMsgCount, 0)) {
    ack = id.empty() ? ":" : ":rej" + id;
  } else {
    NewLineReceived(st, stored_line, src_call);
  }
  AlertTone(st, 7);
  return ack;
}

std::string ReceiveToMe(Station& st, const std::string& text, const std::string& src_call) {
  const std::string ack =
      ReceiveIncoming(st, Call9(src_call) + Left(text, kStoredText), ReadMessageText(text), src_call, text, nullptr);
  st.messages.PendingAck.clear();
  return ack;
}

void PendingAckStep(Station& st) {
  MessageState& m = st.messages;
  if (m.PendingAck.empty()) return;
  m.PendingAckCount += kPendingAckStep_s;
  if (m.PendingAckCount <= kPendingAckAfter_s) return;
  ChooseTxPath(st, true);
  SendToTnc(st, SendKind::kSingle, InMessageForm(st.settings.MsgForm, m.PendingAck));
  m.PendingAck.clear();
  m.PendingAckCount = 0;
}

void DeleteOldestIncoming(Station& st) {
  StationTables& t = st.tables;
  if (t.InMsgCount < 1) return;
  for (int i = 1; i < t.InMsgCount; ++i) {
    t.InMsgs[static_cast<std::size_t>(i)] = t.InMsgs[static_cast<std::size_t>(i + 1)];
    t.InMsgDupes[static_cast<std::size_t>(i)] = t.InMsgDupes[static_cast<std::size_t>(i + 1)];
  }
  t.InMsgs[static_cast<std::size_t>(t.InMsgCount)].clear();
  t.InMsgDupes[static_cast<std::size_t>(t.InMsgCount)] = 0;
  --t.InMsgCount;
}

}  // namespace kivu
