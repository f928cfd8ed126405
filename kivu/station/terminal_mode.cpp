/*
 * Lets the operator talk directly to the device on port 1. TerminalMode switches a shared port to
 * the wanted side, prepares the TNC for certain opening lines, and stays in Converse until a way
 * out is returned. Converse alternates between printing what has arrived and handling one key.
 * Afterwards the TNC settings and the station's screen are restored, except after Alt-X.
 */
#include "kivu/station/terminal_mode.h"

#include <optional>

#include "kivu/station/alert_tone.h"
#include "kivu/station/display_routines.h"
#include "kivu/model/station.h"
#include "kivu/station/station_ports.h"
#include "kivu/station/hsp_port.h"
#include "kivu/station/terminal_io.h"
#include "kivu/station/tnc_pause.h"
#include "kivu/station/ui_port.h"
#include "shared/platform/keys.h"

namespace kivu {
namespace {

namespace keys = platform::keys;

constexpr const char* kCtrlC = "\x03";
constexpr int kConnectTone = 9;
constexpr int kNoticeColour = 7;
constexpr float kCtrlCPauseSeconds = 0.1f;
constexpr float kConverseDelaySeconds = 0.2f;
constexpr float kSettleSeconds = 0.01f;

// kEsc also stands for the idle limit and a closed window; kAltX skips all restoring.
enum class Leave { kEsc, kAltX };

void WriteTnc(Station& st, const std::string& text) {
  if (platform::SerialPort* port = TncPort(st)) port->write(text);
}

std::string TakeTncInput(Station& st) {
  platform::SerialPort* port = TncPort(st);
  return port ? TakeTerminalInput(st, *port) : "";
}

void PrepareTnc(Station& st, const std::string& line, bool connect) {
  // Ctrl-C brings the TNC to command mode, and the pause gives it time before the commands below
  // arrive.
  WriteTnc(st, kCtrlC);
  TncPause(st, kCtrlCPauseSeconds);
  platform::Screen& s = *st.platform.screen;
  s.cls();
  s.print_line(line);
  for (const char* command : {"FLOW on", "BK off", "Echo ON"}) TncCommand(st, command);
  if (connect) {
    TncPause(st, kConverseDelaySeconds);
    TncCommand(st, "K");
  }
  // The notice moves the cursor, and Converse's TerminalScreen starts from wherever the cursor
  // stands, so the place below the opening line is saved and put back.
  const int row = s.cursor_row(), col = s.cursor_col();
  ShowBottom(st, kSuspendedNotice, kNoticeColour);
  s.locate(row, col);
  TncPause(st, kSettleSeconds);
  // The result is dropped on purpose: what the TNC has answered so far is not shown to the
  // operator.
  TakeTncInput(st);
}

// Received text, without the backslashes a TNC echoes unless the operator's
// last key was back-space.
std::string Shown(const std::string& bytes, bool after_backspace) {
  if (after_backspace) return bytes;
  std::string text;
  for (const char c : bytes)
    if (c != '\\') text += c;
  return text;
}

void ToggleSharedPort(Station& st) {
  if (!st.settings.HspMode) return;  // a plain TNC keeps its DTR line
  if (HspOnGps(st))
    HspToTnc(st);
  else
    HspToGps(st);
}

// One key stroke; the way out when it leaves the mode.
std::optional<Leave> TakeKey(Station& st, TerminalScreen& screen, const std::string& key) {
  if (key == std::string(1, keys::kEsc)) return Leave::kEsc;
  if (key == keys::Extended(keys::kAltX)) return Leave::kAltX;
  if (key == keys::Extended(keys::kF8)) ToggleSharedPort(st);
  // Only one-character keys go to the TNC; extended keys, F8 among them, end here.
  if (key.size() != 1) return std::nullopt;
  WriteTnc(st, key);
  if (key[0] == keys::kBackspace) screen.step_back();
  return std::nullopt;
}

Leave Converse(Station& st) {
  TerminalScreen screen(st);
  TerminalKeys keyboard(st, st.settings.HfBand ? kHfTerminalIdleSeconds : kTerminalIdleSeconds);
  bool after_backspace = false;
  for (;;) {
    screen.print(Shown(TakeTncInput(st), after_backspace));
    bool idle = false;
    const std::string key = keyboard.next(&idle);
    // Tested before the key is used, so a key that comes with a closed window is not sent.
    if (idle) return Leave::kEsc;
    if (!key.empty()) {
      if (const std::optional<Leave> leave = TakeKey(st, screen, key)) return *leave;
      // Changed only by a key stroke, so the flag lasts over the empty passes until the TNC's echo
      // arrives.
      after_backspace = key == std::string(1, keys::kBackspace);
    }
    st.platform.idle();
  }
}

void RestoreTnc(Station& st) {
  WriteTnc(st, kCtrlC);
  TncPause(st, kCtrlCPauseSeconds);
  // "CONV" has to be last: in converse mode the TNC takes further lines as text to transmit, not
  // as commands.
  for (const char* command : {"Echo OFF", "FLOW off", "MCON off", "D", "CONV"}) TncCommand(st, command);
}

}  // namespace

void TerminalMode(Station& st, char kind, const std::string& line) {
  if (st.settings.HspMode) {
    if (kind == 'G')
      HspToGps(st);
    else
      HspToTnc(st);
  }
  const bool connect = line.starts_with("*** CONN");
  if (connect) AlertTone(st, kConnectTone);
  if (connect || line.starts_with("Entering")) PrepareTnc(st, line, connect);
  // This return comes before the shared port is switched back, so after Alt-X it stays on the side
  // last chosen.
  if (Converse(st) == Leave::kAltX) return;
  RestoreTnc(st);
  ClearScreen(st);
  st.screen.MapImageStale = true;
  Ui(st).DrawStatusLines(st);
  if (kind == 'G' && st.settings.HspMode) HspToTnc(st);
}

}  // namespace kivu
