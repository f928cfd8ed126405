/*
 * Asks the operator for a kind of transmission and forces it, unless the last forced one is too
 * recent.
 */
#include "kivu/ui/xmt_menu.h"

#include <optional>
#include <string>

#include "kivu/station/display_routines.h"
#include "kivu/station/tx_cycle.h"
#include "kivu/ui/prompts.h"
#include "shared/text/number_text.h"

namespace kivu {
namespace {

constexpr int kRefusalColour = 14;

std::string RefusalText(int wait_s) {
  return " XMT aborted.  You are transmitting too rapidly.  (Wait" + textutil::StrText(static_cast<float>(wait_s)) +
         " secs)...";
}

std::optional<XmtKind> KindOfKey(const std::string& key) {
  if (key == "A") return XmtKind::kAll;
  if (key == "B") return XmtKind::kBulletins;
  if (key == "M") return XmtKind::kMessages;
  if (key == "P") return XmtKind::kPosit;
  if (key == "S") return XmtKind::kStatus;
  if (key == "O") return XmtKind::kObjects;
  // With no kind, XmtMenu sends nothing and shows no message.
  return std::nullopt;
}

}  // namespace

void XmtMenu(Station& st) {
  const std::string key = AskKey(st, "XMT WHICH:  All,  Bulletin,  Messages,  Posit,  Status,  Objects");
  // The wait is checked after the key is answered, so time spent at the prompt counts towards it.
  // A refusal comes before the key is interpreted and therefore appears for an unknown key too.
  if (const std::optional<int> wait_s = ForcedXmtWait(st)) {
    ShowBottom(st, RefusalText(*wait_s), kRefusalColour);
    return;
  }
  if (const std::optional<XmtKind> kind = KindOfKey(key)) ForceXmt(st, *kind);
}

}  // namespace kivu
