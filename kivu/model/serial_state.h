#pragma once
// What the station keeps about its two serial ports once they are open: the
// device names as opened, the TNC port's modem-control register, the BIOS
// table of serial base addresses that COM3/COM4 are reached through, and the
// shared TNC/GPS port's switch time.
#include <array>
#include <string>

namespace kivu {

// The standard base addresses of COM1..COM4.
inline constexpr std::array<int, 4> kStandardComBase = {0x3F8, 0x2F8, 0x3E8, 0x2E8};

struct SerialState {
  std::string TncDeviceName;  // "COM1:4800,N,8,1,CS0,DS0,CD0" as opened; "" when not
  std::string AuxDeviceName;
  int McrAddress = 0;         // the TNC port's modem-control register (0x3FC...), 0 without one
  float HspSince = 0;         // clock time the shared port last went to the GPS
  // Words 0..3 of the BIOS serial table: the base address each COM driver
  // (COM1..COM4) drives.  COM3/COM4 are opened through the COM1/COM2
  // drivers by pointing their entries at 0x3E8/0x2E8; quitting puts them back.
  std::array<int, 4> BiosComBase = kStandardComBase;
};

}  // namespace kivu
