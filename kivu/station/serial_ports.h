#pragma once
// Opening the two serial ports at start-up: port 1 for the TNC, port 2 for a
// GPS, weather station, DF unit or GGA output.  Each is opened as a DOS COM
// device "COM1:4800,N,8,1,CS0,DS0,CD0" (no parity, 8 bits, 1 stop bit, no
// hand-shake), with the configured baud rate applied to the device behind
// it.  COM3 and COM4 are reached through the COM1/COM2 drivers: the BIOS
// serial table entry of the driver is pointed at 0x3E8/0x2E8 and the driver's
// port is the one at that base address, i.e. the device given for COM3/COM4.
#include <string>

#include "shared/platform/serial_port.h"

namespace kivu {

struct Station;

inline constexpr const char* kSerialParameters = ",N,8,1,CS0,DS0,CD0";
inline constexpr const char* kPortConflict = "*** COMM PORT CONFLICT.  GPS/LORAN/WX/DF IGNORED!";
inline constexpr const char* kHighComWarning =
    "WARNING!  COM3/4 MUST use the same interrupts as 1/2 for this to work!!!!!!";

// "COM1:" + "4800" + the serial parameters.
std::string SerialDeviceName(const std::string& port_name, const std::string& baud_text);
// The modem-control register of a port: base + 4 (0x3FC, 0x2FC, 0x3EC, 0x2EC);
// 0 for anything but "COM1:".."COM4:".
int McrAddressOf(const std::string& port_name);
// True when the two ports share an interrupt: the same port, COM1 with COM3,
// COM2 with COM4.  "NONE" conflicts with nothing.
bool PortsShareInterrupt(const std::string& tnc_port, const std::string& aux_port);

// A TNC is configured (TncPresent and a COM port named).
bool TncConfigured(const Station& st);
// A port-2 device is configured: AuxGps, AuxWx, AuxDf or AuxOutGga.
bool AuxDeviceConfigured(const Station& st);

// Points the BIOS entry of the driver for port_name at the port's base
// address (COM3 through COM1, COM4 through COM2) and returns the name of the
// driver opened: "COM3:" gives "COM1:".  COM1/COM2 and others come back as they are.
std::string RemapComPort(Station& st, const std::string& port_name);
// Puts the COM1 and COM2 entries back at 0x3F8 and 0x2F8 (at quit).
void RestoreBiosComBase(Station& st);
// The device behind a COM driver (1..4): the port whose standard base address
// the driver's BIOS entry holds; null when none.
platform::SerialPort* DriverPort(Station& st, int com_driver);

// A port-2 device on a port that shares the TNC's interrupt is refused: the
// conflict notice is shown and the device is not configured (AuxPortName
// "NONE", the port-2 device settings off).  True when it was refused.
bool RefuseConflictingAux(Station& st);

// Start-up: refuses a conflicting port-2 device, warns about COM3/COM4, opens
// port 1 and initialises the TNC when a TNC is configured, opens port 2 when a
// port-2 device is, starts the device clocks and flushes the TNC.  A port
// without a device, or one that cannot run at its baud rate, is reported on
// status row B and the station goes on.
void OpenPorts(Station& st);

// Between main-loop passes: a port whose lost link has come back is taken
// note of, and when it is the TNC's, the TNC (which may have started afresh
// with its own call and path) is initialised again and flushed, as at
// start-up, before anything else is sent to it.
void SetUpRelinkedPorts(Station& st);

}  // namespace kivu
