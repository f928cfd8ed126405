// The operator's COMM command: a terminal on the TNC, the GPS side of a
// shared port, or the port-2 device.
#include "kivu/station/display_routines.h"
#include "kivu/model/station.h"
#include "kivu/station/station_ports.h"
#include "kivu/ui/prompts.h"
#include "kivu/station/terminal_io.h"
#include "kivu/station/terminal_mode.h"
#include "shared/platform/keys.h"

namespace kivu {
namespace {

namespace keys = platform::keys;

constexpr int kBannerCol = 41;
constexpr int kNotActivatedColour = 12;

// True when the device the key names (G GPS, W weather station, D DF unit) is on port 2.
bool Port2DeviceFor(const Station& st, const std::string& key) {
  // "T" matches none of these, so in DeviceTerminal a "T" without a TNC port ends in the
  // not-activated notice.
  const Settings& cfg = st.settings;
  return (key == "G" && cfg.AuxGps) || (key == "W" && cfg.AuxWx != WxUnit::kNone) || (key == "D" && cfg.AuxDf != DfUnit::kNone);
}

// Enter goes out as CR and LF, and other control characters except Backspace are dropped. What is
// sent is also shown here, without waiting for the device to echo it.
void SendKey(platform::SerialPort& port, TerminalScreen& screen, char c) {
  if (c == keys::kEnter) {
    port.write("\r\n");
    screen.newline();
  } else if (c == keys::kBackspace) {
    port.write(std::string(1, c));
    screen.step_back();
  } else if (static_cast<unsigned char>(c) >= ' ') {
    // The cast above lets characters from 128 up through; as signed chars they would be negative
    // and count as control characters.
    port.write(std::string(1, c));
    screen.echo(c);
  }
}

// Runs until Esc or the idle limit, showing the port's input before each look at the keyboard.
void Port2Terminal(Station& st, platform::SerialPort& port) {
  platform::Screen& s = *st.platform.screen;
  ClearScreen(st);
  s.locate(st.screen.Lines, kBannerCol);
  s.print(kPort2Banner);
  s.locate(1, 1);
  TerminalScreen screen(st);
  TerminalKeys keyboard(st, kTerminalIdleSeconds);
  for (;;) {
    screen.print(TakeTerminalInput(st, port));
    bool idle = false;
    const std::string key = keyboard.next(&idle);
    if (idle || key == std::string(1, keys::kEsc)) break;
    // Keys longer than one character, such as extended keys, are not sent to the device.
    if (key.size() == 1) SendKey(port, screen, key[0]);
    st.platform.idle();
  }
  ClearScreen(st);
  // The terminal has overwritten the page, so the map image can no longer be taken as current.
  st.screen.MapImageStale = true;
  s.print("Enter next KIVU command...");
}

}  // namespace

void DeviceTerminal(Station& st) {
  const std::string key = AskKey(st, kCommPrompt);
  if (key == "T" && TncPort(st)) return TerminalMode(st, 'T', "Entering CMD: mode...");
  // In HSP mode "G" uses the TNC's port; otherwise it falls through to port 2 with "W" and "D".
  if (key == "G" && st.settings.HspMode && TncPort(st)) return TerminalMode(st, 'G', "Entering HSP: mode...");
  if (key != "T" && key != "G" && key != "W" && key != "D") return;
  platform::SerialPort* port = AuxPort(st);
  if (!Port2DeviceFor(st, key) || !port) return ShowBottom(st, std::string(" ") + kNotActivated, kNotActivatedColour);
  Port2Terminal(st, *port);
}

}  // namespace kivu
