#pragma once
// The serial ports as the station's settings name them: port 1 is the TNC's
// ("COM1:" … "COM4:"), port 2 the auxiliary device's; "NONE" or a port with no
// device behind it gives null, and so does port 1 when no TNC is present
// (TncPresent off).
#include <string>

#include "shared/platform/serial_port.h"

namespace kivu {

struct Station;

// The COM number of "COM1:" … "COM4:", 0 for anything else ("NONE").
int ComNumber(const std::string& port_name);
platform::SerialPort* TncPort(Station& st);
platform::SerialPort* AuxPort(Station& st);

}  // namespace kivu
