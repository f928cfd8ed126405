#include "kivu/ui/outgoing_erase.h"

#include <string>

#include "kivu/model/station.h"
#include "kivu/station/display_routines.h"
#include "kivu/station/outgoing_messages.h"
#include "kivu/station/tnc_init.h"
#include "kivu/ui/message_pages.h"
#include "kivu/ui/prompts.h"
#include "shared/text/basic.h"

namespace kivu {
namespace {

constexpr int kNoticeColour = 12;

// Returns a notice for an answer that names no line, else "".  Enter takes
// line 1; Esc or no answer at all erases nothing.
std::string AskAndErase(Station& st) {
  const LineAnswer answer = AskLine(st, "Enter OUTGOING message line number to erase [1]");
  if (answer.given_up) return "";
  if (answer.text.empty()) {
    EraseFirstOutgoingAndSendNext(st);
    return "";
  }
  const int slot = textutil::FixInt(answer.number);
  if (static_cast<float>(slot) != answer.number || !HoldsOutgoingLine(st.tables, slot)) {
    return " No outgoing line " + answer.text + " to erase.";
  }
  DeleteOutgoing(st, slot);
  return "";
}

}  // namespace

void EraseOutgoing(Station& st) {
  std::string notice;
  if (!DeleteFirstAcknowledged(st) && st.tables.OutMsgCount >= 1 && st.keys.LastKey != "S") notice = AskAndErase(st);
  if (st.settings.MeteorScatter) InitialiseTnc(st);
  ShowMessagesPage(st, true);
  if (!notice.empty()) ShowAboveBottom(st, notice, kNoticeColour);
}

}  // namespace kivu
