#include "kivu/station/station_ports.h"

#include "kivu/model/station.h"

namespace kivu {

int ComNumber(const std::string& port_name) {
  if (port_name.size() < 4 || port_name.compare(0, 3, "COM") != 0) return 0;
  const char digit = port_name[3];
  if (digit < '1' || digit > '4') return 0;
  if (port_name.size() > 4 && port_name.substr(4) != ":") return 0;
  return digit - '0';
}

// Without a TNC nothing is read from or written to port 1.
platform::SerialPort* TncPort(Station& st) {
  return st.settings.TncPresent ? st.platform.port(ComNumber(st.settings.TncPortName)) : nullptr;
}

platform::SerialPort* AuxPort(Station& st) { return st.platform.port(ComNumber(st.settings.AuxPortName)); }

}  // namespace kivu
