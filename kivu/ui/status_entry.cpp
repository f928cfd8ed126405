#include "kivu/ui/status_entry.h"

#include <string>

#include "kivu/station/beacons.h"
#include "kivu/ui/list_pages.h"
#include "kivu/ui/prompts.h"

namespace kivu {

void EnterStatus(Station& st) {
  std::string text = AskLine(st, "Enter your STATUS text (or NONE)").text;
  if (text.empty()) return;
  if (text == "NONE") text = " ";
  SetOwnStatus(st, text);
  RefreshListLine(st, 0, " Bcn");
}

}  // namespace kivu
