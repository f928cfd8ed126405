#pragma once
// Bringing a new installation and its TNC into the state the station expects:
// the first-run dialogue, the TNC initialisation sequence, the setup menu and
// the device period questions.
#include <string>

namespace kivu {

struct Station;

// The TNC command files in the station directory.
inline constexpr const char* kTaprInitFile = "SYSTEM\\initTAPR.tnc";
inline constexpr const char* kAeaInitFile = "SYSTEM\\initAEA.tnc";

// The first-run dialogue, run when no configuration file exists: call sign,
// TNC port, baud rate, band and type, the clock, the device on the other
// port; then the own station records and a world view.
void FirstRunSetup(Station& st);

// Puts the TNC in command mode, plays its command file, sets UNPROTO, MYCALL,
// the band settings and the alias, and returns it to converse mode.  Nothing
// is read back: the pauses are the only pacing.
void InitialiseTnc(Station& st);

// The UNPROTO command head the station's formats and modes call for, such as
// "UN KIVU" (also kept in st.link.UnprotoHead by InitialiseTnc).
std::string UnprotoHeadFor(const Station& st);

// The 6-character grid square (Maidenhead locator) of a position, longitude
// positive west; positions off the globe are clamped to its edges.
std::string GridSquare(float lat_deg, float lon_west_deg);

// The setup menu.  *result becomes "SAVE" when the operator chose SAVE (the
// caller then writes the configuration), else "".
void SetupMenu(Station& st, std::string* result);

// "POSrate": the screen refresh and transmit periods of the port 2 device.
void DevicePeriods(Station& st);

}  // namespace kivu
