#pragma once
// What the station layer asks of the screen above it: the redraws that
// follow a decoded packet or a send, and the operator's answer to a prompt.  The ui layer implements it
// (kivu/ui/ui_connect.h); the program and the test fixtures connect it to
// the station with ConnectUi before anything runs.
#include <optional>
#include <string>

#include "kivu/decode/pseudo_dgps.h"
#include "kivu/decode/sats_page.h"
#include "kivu/model/page.h"

namespace kivu {

struct Station;

struct LineAnswer {
  std::string text;  // upper-cased; "" when nothing was typed
  float number = 0;  // the numeric value of text, 0 when it is not a number
  bool given_up = false;  // Esc or the prompt limit ended it (text is then "")
};

enum class LineInput {
  kRead,      // read a line after the prompt
  kNoteOnly,  // the "X" form: the prompt is a note; nothing is read
};

// What the screen shows of a fix of the own GPS.
struct OwnFixShown {
  std::string motion;            // "333 @ 69 MPH ": row 4, column 2, in a box of colour 14; "" none
  std::optional<PdcOwnFix> pdc;  // the pseudo-differential error it measured
};

class UiPort {
 public:
  virtual ~UiPort() = default;
  // A decoded position line plotted for its PosList slot (the map, the lists).
  virtual void PlotLine(Station& st, const std::string& line, int slot) = 0;
  // The PosList slot drawn again as a normal unit (an own object moved).
  virtual void DrawUnit(Station& st, int slot) = 0;
  // One line of the list page showing redrawn with its label.
  virtual void RefreshListLine(Station& st, int slot, const std::string& label) = 0;
  virtual void ShowMailPage(Station& st) = 0;
  virtual void ShowMessagesPage(Station& st, bool redraw) = 0;
  virtual void ShowBulletinsPage(Station& st) = 0;
  // The traffic page's lines printed again under its header (a DX spot placed).
  virtual void ShowTrafficLines(Station& st) = 0;
  virtual void DrawStatusLines(Station& st) = 0;
  // The "TLM" page drawn again after a new telemetry line (clear: the whole page).
  virtual void ShowTelemetry(Station& st, bool clear) = 0;
  // The own GPS fix's course and speed and the pseudo-differential error.
  virtual void ShowOwnFix(Station& st, const OwnFixShown& shown) = 0;
  // A GPS line on the satellite page ("SATS"), with the satellites in view.
  virtual void ShowSatsLine(Station& st, const std::string& line, const SatsSky& sky) = 0;
  // The operator prompts (kivu/ui/prompts.h).
  virtual std::string AskKey(Station& st, const std::string& prompt) = 0;
  virtual LineAnswer AskLine(Station& st, const std::string& prompt, LineInput input = LineInput::kRead) = 0;
};

// The screen the station is connected to; a station used before ConnectUi
// is a fault of the caller and throws std::logic_error.
UiPort& Ui(Station& st);

}  // namespace kivu
