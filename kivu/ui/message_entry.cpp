// The operator's message command: the addressee, the path prefix, the text
// (or a recalled line), numbering, and the first send.
#include <string>

#include "kivu/station/alert_tone.h"
#include "kivu/station/display_routines.h"
#include "kivu/model/station.h"
#include "kivu/ui/prompts.h"
#include "kivu/ui/tnc_setup.h"
#include "kivu/station/messages.h"
#include "kivu/station/page_text.h"
#include "kivu/model/outgoing_line.h"
#include "kivu/station/outgoing_messages.h"
#include "kivu/ui/message_pages.h"
#include "shared/text/basic.h"

namespace kivu {
namespace {

using textutil::Left;
using textutil::Mid;

constexpr int kMaxLinesShared = 21;   // outgoing + incoming lines the page holds before "full"
constexpr int kMaxText = 67;
constexpr int kShortText = 6;         // texts under this get 4 blanks
constexpr int kWarnColour = 12;
constexpr int kPromptColour = 14;
constexpr const char* kTextPrompt = "Entr MsgText:           ";

std::size_t At(int slot) { return static_cast<std::size_t>(slot); }

// Who the new line goes to, and over which path (columns 1-3).
struct Draft {
  std::string prefix = outgoing::kPlainPrefix;
  std::string addressee;  // 9 characters, upper case; blank when there is none
};

// "BLN" + character: the next bulletin number; 0-9, A-Z, then 0 again.
std::string NextBulletin(std::string addressee) {
  char& c = addressee[3];
  if (c >= '0' && c <= '8') ++c;
  else if (c == '9') c = 'A';
  else if (c >= 'A' && c <= 'Y') ++c;
  else c = '0';
  return addressee;
}

bool TakeSelection(Station& st, Draft* draft) {
  if (st.CurPos < 1 || st.CurPos > st.tables.PosCount) return false;
  draft->addressee = Call9(st.tables.PosList[At(st.CurPos)].cols(1, 9));
  st.CurPos = -1;
  st.Hooked = -1;
  return true;
}

bool TakeNewestSender(const Station& st, Draft* draft) {
  const StationTables& t = st.tables;
  if (t.InMsgCount < 1 || t.InMsgCount >= static_cast<int>(t.InMsgs.size())) return false;
  draft->addressee = Call9(Left(t.InMsgs[At(t.InMsgCount)], 9));
  return true;
}

// The line before the new one: its addressee and its path prefix.
bool TakePreviousLine(const Station& st, Draft* draft) {
  const int previous = st.tables.OutMsgCount - 1;
  if (previous < 1) return false;
  const std::string& line = st.tables.OutMsgs[At(previous)];
  draft->prefix = Padded(Left(line, 3), 3);
  draft->addressee = outgoing::Addressee(line);
  return true;
}

// The "S" key: a selected station, else the previous line, else the newest
// sender.  F2 replies: the newest sender first, else a selected station.
Draft DefaultDraft(Station& st, bool reply) {
  Draft draft;
  if (reply) {
    if (!TakeNewestSender(st, &draft)) TakeSelection(st, &draft);
  } else if (!TakeSelection(st, &draft) && !TakePreviousLine(st, &draft)) {
    TakeNewestSender(st, &draft);
  }
  draft.addressee = Call9(draft.addressee);
  if (draft.addressee.starts_with("BLN")) draft.addressee = NextBulletin(draft.addressee);
  return draft;
}

// "CALL" or "CALL/XX": a new addressee, with the saved path XX.
void TakeAnswer(std::string answer, Draft* draft) {
  if (answer.starts_with(" ")) answer.erase(0, 1);
  if (answer.empty()) return;
  const std::size_t slash = answer.find('/');
  const std::string path = slash == std::string::npos ? "" : answer.substr(slash + 1);
  draft->prefix = path.empty() ? outgoing::kPlainPrefix : Padded(textutil::Ucase(Left(path, 2)), 2) + " ";
  draft->addressee = Call9(textutil::Ucase(answer.substr(0, slash)));
}

Draft AskAddressee(Station& st, bool reply) {
  Draft draft = DefaultDraft(st, reply);
  const std::string shown = textutil::Rtrim(draft.addressee);
  ShowTopNote(st, "To:" + shown, kPromptColour);
  if (!reply || shown.empty()) {
    const std::string offer = shown.empty() ? "" : " [" + shown + "]";
    TakeAnswer(AskLine(st, "To: call sign, /XX for a saved path" + offer).text, &draft);
  }
  ShowMessagesPage(st, true);  // the page again, its header band whole where the note stood
  return draft;
}

// A single digit names an earlier line whose text is brought back to be
// added to.
std::string ReadText(Station& st) {
  const std::string text = AskText(st, kTextPrompt);
  if (text.size() != 1 || text[0] < '1' || text[0] > '9') return text;
  const int slot = text[0] - '0';
  if (slot >= st.tables.OutMsgCount) return text;  // the new line is the last one
  const std::string& line = st.tables.OutMsgs[At(slot)];
  if (outgoing::IsAcked(line)) return text;
  const std::string recalled = Mid(line, 14, static_cast<int>(line.size()) - 15);
  return AskText(st, kTextPrompt, recalled);
}

bool BufferFull(Station& st) {
  const StationTables& t = st.tables;
  return (t.OutMsgCount >= kMaxOutMsgs) || t.OutMsgCount + t.InMsgCount > kMaxLinesShared;
}

void DropNewLine(Station& st) {
  DeleteOutgoing(st, st.tables.OutMsgCount);
  ShowMessagesPage(st, true);
}

// Meteor scatter carries one line only: the new line takes the place of all.
void KeepOnlyNewest(Station& st) {
  StationTables& t = st.tables;
  const int newest = t.OutMsgCount;
  t.OutMsgs[1] = t.OutMsgs[At(newest)];
  t.OutMsgNextTx[1] = t.OutMsgNextTx[At(newest)];
  t.OutMsgPeriod[1] = t.OutMsgPeriod[At(newest)];
  while (t.OutMsgCount > 1) DeleteOutgoing(st, t.OutMsgCount);
  InitialiseTnc(st);
}

void FileNewLine(Station& st, const Draft& draft, std::string text) {
  StationTables& t = st.tables;
  TransmitState& tx = st.tx;
  tx.MsgNumber = tx.MsgNumber % kMaxOutMsgs + 1;
  text = Left(text, kMaxText);
  if (static_cast<int>(text.size()) < kShortText) text += "    ";
  const int slot = t.OutMsgCount;
  t.OutMsgs[At(slot)] = draft.prefix + draft.addressee + ":" + text + "{" + std::to_string(tx.MsgNumber);
  t.OutMsgNextTx[At(slot)] = st.platform.clock.timer() - 1;
  t.OutMsgPeriod[At(slot)] = kFirstRetryPeriod_s;
  if (st.settings.MeteorScatter && t.OutMsgCount > 1) KeepOnlyNewest(st);
  const std::string line = t.OutMsgs[At(t.OutMsgCount)];
  SendDueMessages(st);
  if (!st.settings.DxClusterMode) AddTraffic(st, ">" + draft.addressee + st.stamps.LocalStampSp + Mid(line, 13));
  ShowMessagesPage(st, false);
}

}  // namespace

void EnterMessage(Station& st, bool reply) {
  if (st.settings.InputLock) return;
  StationTables& t = st.tables;
  if (t.OutMsgCount >= kMaxOutMsgs) DeleteFirstAcknowledged(st);
  if (BufferFull(st)) {
    AlertTone(st, 1);
    ShowAboveBottom(st, " *** Outgoing MSG buffer full!   ", kWarnColour);
    return;
  }
  ++t.OutMsgCount;
  t.OutMsgs[At(t.OutMsgCount)].clear();
  ShowMessagesPage(st, false);
  const Draft draft = AskAddressee(st, reply);
  if (draft.addressee == Call9("")) {
    DropNewLine(st);
    ShowAboveBottom(st, " No TO call given: nothing entered.", kWarnColour);
    return;
  }
  const std::string text = ReadText(st);
  if (draft.addressee == Call9("LOG") && !text.empty()) {
    AddTraffic(st, "LOG NOTE: " + st.stamps.LocalStampSp + ":" + text);
  }
  const bool slave_bulletin = draft.addressee.starts_with("BLN") && st.settings.NetRole == NetPart::kSlave;
  if (text.empty() || slave_bulletin || draft.addressee == Call9("LOG")) {
    DropNewLine(st);
    return;
  }
  FileNewLine(st, draft, text);
}

}  // namespace kivu
