#pragma once
// The terminal modes: the station stops its work and the operator talks to
// the TNC (or the GPS side of a shared port) on port 1, or to the port-2
// device, keys going out and what comes in printed on the screen.
#include <string>

namespace kivu {

struct Station;

inline constexpr const char* kSuspendedNotice =
    "***  KIVU is suspended.   Hit F8 to toggle HSP.   To restore   KIVU, hit ESC  ***";
inline constexpr const char* kCommPrompt = "COMMunicate with GPS, WX, DF or TNC port";
inline constexpr const char* kNotActivated = "COMM port not activated for that device...";
inline constexpr const char* kPort2Banner = "[ ***  Hit ESC to return to KIVU *** ]";
// With no key stroke for this long a terminal mode is left as if ESC was hit.
inline constexpr float kTerminalIdleSeconds = 240;
inline constexpr float kHfTerminalIdleSeconds = 360;

// Port 1 in terminal mode.  kind 'T' on a connect notice ("*** CONNECTED to
// ...") or the operator's CMD command ("Entering CMD: mode..."), 'G' for the
// GPS side of a shared port ("Entering HSP: mode...").  With a shared port
// (HspMode) it is switched first: to the GPS for 'G', to the TNC otherwise.
// A line beginning "*** CONN" (with tone 9) or "Entering" prepares the TNC:
// Ctrl-C, the screen cleared and the line shown, "FLOW on", "BK off", "Echo
// ON" (and "K" after a connect notice), the suspended notice on the bottom
// row.  Then, until ESC: what port 1 sends is printed (a backslash only
// after the operator's back-space), keys go to port 1 as typed (back-space
// also steps back on the screen, as characters 29, 22, 29 print), F8 toggles
// a shared port, Alt-X leaves at once with the TNC as it is, and 240 s
// without a key (360 s on HF) count as ESC.  Leaving: Ctrl-C, "Echo OFF",
// "FLOW off", "MCON off", "D", "CONV", the screen cleared and restored, and
// for 'G' the shared port back to the TNC.  Buffer overflows are ignored.
void TerminalMode(Station& st, char kind, const std::string& line);

// The operator's COMM command: the prompt kCommPrompt, then T talks to the
// TNC (terminal mode "Entering CMD: mode..."), G with a shared port to its
// GPS side ("Entering HSP: mode..."), and G, W or D to the port-2 GPS,
// weather station or DF unit when that device is configured (otherwise
// kNotActivated on the bottom row).  The port-2 terminal shows kPort2Banner
// on the last row at column 41, echoes keys and writes them to port 2 (Enter
// as CR LF), prints what port 2 sends, and on ESC (or 240 s without a key)
// clears the screen and prints "Enter next KIVU command...".
void DeviceTerminal(Station& st);

}  // namespace kivu
