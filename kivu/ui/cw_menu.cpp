#include "kivu/ui/cw_menu.h"

#include <string>

#include "kivu/model/station.h"
#include "kivu/station/morse.h"
#include "kivu/ui/prompts.h"
#include "kivu/ui/status_rows.h"

namespace kivu {
namespace {

// True when the speed changed.
bool AskSpeed(Station& st) {
  const LineAnswer answer = AskLine(st, "Speed in WPM");
  if (answer.text.empty()) return false;
  if (SetCwSpeed(st.settings, answer.number)) return true;
  AskLine(st, "Speed unchanged: " + answer.text + " is not a speed in WPM", LineInput::kNoteOnly);
  return false;
}

// One choice; true when it changed a field of the status rows (the Morse
// field "| CW ", "| cw " or "|FREQ", or the speed).
bool RunCwChoice(Station& st, const std::string& key) {
  if (key == "E") {
    st.settings.CwEnabled = true;
    return true;
  }
  if (key == "D") {
    st.settings.CwEnabled = false;
    return true;
  }
  if (key == "F") return ToggleCwDxFreq(st.settings);
  if (key == "S") return AskSpeed(st);
  if (key == "T") SendMorseTest(st);
  return false;
}

}  // namespace

void CwMenu(Station& st) {
  const std::string key = AskKey(st, "CW COMMANDS:  Enable,  Disable,  FREQ(dx), Setspeed, Test");
  if (RunCwChoice(st, key)) DrawStatusLines(st);
}

}  // namespace kivu
