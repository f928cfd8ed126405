/*
 * Opens the TNC and auxiliary serial ports from the settings and maps their COM names to host
 * devices. COM3 and COM4 are reached through drivers COM1 and COM2: the driver's entry in
 * BiosComBase is patched first, and the device is then looked up by the base address found there.
 * That table is shared state, so remapping has to precede the lookup. An auxiliary port on the
 * TNC's interrupt is dropped before anything is opened.
 */
#include "kivu/station/serial_ports.h"

#include "kivu/station/display_routines.h"
#include "kivu/station/beacons.h"
#include "kivu/model/station.h"
#include "kivu/station/station_ports.h"
#include "kivu/station/tnc_lines.h"
#include "kivu/station/tnc_init.h"
#include "kivu/station/ui_port.h"
#include "shared/text/basic.h"

namespace kivu {
namespace {

constexpr int kMcrOffset = 4;
constexpr int kLowByteMask = 0xFF;
constexpr int kHighComLowByte = 0xE8;   // 0x3F8 -> 0x3E8, 0x2F8 -> 0x2E8
constexpr int kStandardLowByte = 0xF8;
constexpr int kNoticeColour = 14;
constexpr int kConflictColour = 12;

// Swaps only the low byte: 0x3F8 with 0xE8 gives 0x300 | 0xE8 = 0x3E8.
int WithLowByte(int word, int low_byte) { return (word & ~kLowByteMask) | low_byte; }

void Notice(Station& st, const std::string& text) { ShowAboveBottom(st, " " + text, kNoticeColour); }

// Opens one port: the device name is recorded, the device behind the driver
// gets the baud rate.  False when there is no device to open.
bool OpenOne(Station& st, const std::string& port_name, const std::string& baud_text, std::string* device_name) {
  // Notices keep using port_name, the configured name, because the driver name differs for COM3
  // and COM4.
  const std::string driver = RemapComPort(st, port_name);
  *device_name = SerialDeviceName(driver, baud_text);
  platform::SerialPort* port = DriverPort(st, ComNumber(driver));
  const std::string com = textutil::Left(port_name, 4);
  if (!port) {
    Notice(st, port_name + " has no device open (--" + textutil::Lcase(com) + " DEVICE); going on without it");
    return false;
  }
  const int baud = textutil::FixInt(textutil::Val(baud_text));
  // A refused baud rate is only reported; the port still counts as open.
  if (!port->set_baud(baud)) Notice(st, port_name + " " + port->spec() + " cannot run at " + baud_text + " baud");
  return true;
}

bool UsesHighCom(const std::string& port_name) { return ComNumber(port_name) >= 3; }

}  // namespace

std::string SerialDeviceName(const std::string& port_name, const std::string& baud_text) {
  return port_name + baud_text + kSerialParameters;
}

int McrAddressOf(const std::string& port_name) {
  const int com = ComNumber(port_name);
  return com == 0 ? 0 : kStandardComBase[com - 1] + kMcrOffset;
}

bool PortsShareInterrupt(const std::string& tnc_port, const std::string& aux_port) {
  const int tnc = ComNumber(tnc_port);
  const int aux = ComNumber(aux_port);
  if (tnc == 0 || aux == 0) return false;
  // COM1 and COM3 give 0 and 2, both even, so they share; the same port named twice shares too.
  return (tnc - 1) % 2 == (aux - 1) % 2;  // COM1/COM3 share IRQ 4, COM2/COM4 IRQ 3
}

bool TncConfigured(const Station& st) {
  return st.settings.TncPresent && ComNumber(st.settings.TncPortName) != 0;
}

bool AuxDeviceConfigured(const Station& st) {
  const Settings& cfg = st.settings;
  return cfg.AuxGps || cfg.AuxWx != WxUnit::kNone || cfg.AuxDf != DfUnit::kNone || cfg.AuxOutGga;
}

std::string RemapComPort(Station& st, const std::string& port_name) {
  const int com = ComNumber(port_name);
  if (com < 3) return port_name;
  // COM3 patches entry 0 and COM4 entry 1, the entries COM1 and COM2 use themselves. Such pairs
  // also share an interrupt, so OpenPorts has already dropped the auxiliary one.
  int& entry = st.serial.BiosComBase[com - 3];
  entry = WithLowByte(entry, kHighComLowByte);
  return "COM" + std::to_string(com - 2) + ":";
}

void RestoreBiosComBase(Station& st) {
  for (int driver = 0; driver < 2; ++driver) {
    int& entry = st.serial.BiosComBase[driver];
    entry = WithLowByte(entry, kStandardLowByte);
  }
}

platform::SerialPort* DriverPort(Station& st, int com_driver) {
  if (com_driver < 1 || com_driver > 4) return nullptr;
  // After COM3 is remapped, driver 1 holds 0x3E8 and so yields the device of port 3, not port 1.
  const int base = st.serial.BiosComBase[com_driver - 1];
  for (int com = 1; com <= 4; ++com)
    if (kStandardComBase[com - 1] == base) return st.platform.port(com);
  return nullptr;
}

bool RefuseConflictingAux(Station& st) {
  Settings& cfg = st.settings;
  if (!TncConfigured(st) || !AuxDeviceConfigured(st) || !PortsShareInterrupt(cfg.TncPortName, cfg.AuxPortName))
    return false;
  ShowBottom(st, kPortConflict, kConflictColour);
  cfg.AuxPortName = "NONE";
  cfg.AuxGps = false;
  cfg.AuxWx = WxUnit::kNone;
  cfg.AuxDf = DfUnit::kNone;
  cfg.AuxOutGga = false;
  return true;
}

void OpenPorts(Station& st) {
  const Settings& cfg = st.settings;
  // Must run before tnc and aux are worked out: it clears the auxiliary settings that cfg, a
  // reference, then shows.
  RefuseConflictingAux(st);
  const bool tnc = TncConfigured(st);
  const bool aux = AuxDeviceConfigured(st) && ComNumber(cfg.AuxPortName) != 0;
  if ((tnc && UsesHighCom(cfg.TncPortName)) || (aux && UsesHighCom(cfg.AuxPortName))) Notice(st, kHighComWarning);
  st.serial.McrAddress = tnc ? McrAddressOf(cfg.TncPortName) : 0;
  if (tnc && OpenOne(st, cfg.TncPortName, cfg.TncBaud, &st.serial.TncDeviceName)) InitialiseTnc(st);
  if (aux) OpenOne(st, cfg.AuxPortName, cfg.AuxBaud, &st.serial.AuxDeviceName);
  st.periodic.LastDeviceRead = st.platform.clock.timer();
  StartTxClocks(st);
  if (tnc) FlushTnc(st);
}

void SetUpRelinkedPorts(Station& st) {
  platform::SerialPort* tnc = TncPort(st);
  for (int n = 1; n <= 4; ++n) {
    platform::SerialPort* port = st.platform.port(n);
    // The relink flag is asked for before the comparison, so ports other than the TNC's are asked
    // too, but only the TNC is initialised again.
    if (!port || !port->take_relinked() || port != tnc) continue;
    InitialiseTnc(st);
    FlushTnc(st);
  }
}

}  // namespace kivu
