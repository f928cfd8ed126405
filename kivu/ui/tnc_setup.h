#pragma once
// Bringing a new installation into the state the station expects: the
// first-run dialogue, the setup menu and the device period questions (the TNC
// initialisation itself is kivu/station/tnc_init.h).
#include <string>

#include "kivu/station/tnc_init.h"  // InitialiseTnc, UnprotoHeadFor, GridSquare

namespace kivu {

struct Station;

// The first-run dialogue, run when no configuration file exists: call sign,
// TNC port, baud rate, band and type, the clock, the device on the other
// port; then the own station records and a world view.
void FirstRunSetup(Station& st);

// The setup menu.  *result becomes "SAVE" when the operator chose SAVE (the
// caller then writes the configuration), else "".
void SetupMenu(Station& st, std::string* result);

// "POSrate": the screen refresh and transmit periods of the port 2 device.
void DevicePeriods(Station& st);

}  // namespace kivu
