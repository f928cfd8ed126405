#pragma once
// AX.25 unnumbered-information (UI) frames, the only frames a position
// station sends or listens to, and their monitor form.
//
// A frame on the wire (no flags or checksum: a KISS TNC adds and checks those):
//   destination  7 bytes  six characters shifted left one bit, blank-padded,
//                         then the SSID byte 0b C 1 1 S S S S 0
//   source       7 bytes  the same; its extension bit (bit 0) is 1 when no
//                         digipeater follows
//   digipeaters  0-8 x 7  the same, bit 7 being H: this one has repeated it;
//                         the last address has the extension bit set
//   control      1 byte   0x03 (UI; 0x13 with the poll bit)
//   PID          1 byte   0xF0 (no layer 3: text)
//   information  the rest
// Monitor form: "SOURCE>DEST,DIGI1,DIGI2*:information", SSIDs written "-N"
// (none for 0), a "*" after the last digipeater whose H bit is set.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::ax25 {

inline constexpr std::size_t kMaxDigipeaters = 8;
inline constexpr std::size_t kAddressBytes = 7;
inline constexpr std::uint8_t kControlUi = 0x03;
inline constexpr std::uint8_t kPollBit = 0x10;
inline constexpr std::uint8_t kPidText = 0xF0;

struct Address {
  std::string call;  // 1-6 upper-case letters and digits
  int ssid = 0;      // 0-15
  bool repeated = false;  // H bit of a digipeater (the C bits of the others are not kept)
  bool operator==(const Address&) const = default;
};

struct UiFrame {
  Address destination;
  Address source;
  std::vector<Address> digipeaters;
  std::string information;
  bool operator==(const UiFrame&) const = default;
};

// Why a received frame is not turned into a monitor line.
enum class Fault {
  kNone,
  kTruncated,           // ends inside the addresses, or before control and PID
  kBadAddress,          // a character that is no letter, digit or trailing blank
  kTooManyDigipeaters,  // more than eight digipeaters
  kNotUi,               // a connected-mode or other frame
  kNotText,             // a UI frame of another protocol (PID not 0xF0)
  kLineBreak,           // CR or LF inside the information (it would split the line)
};
const char* FaultText(Fault fault);  // "truncated", "bad address", ...

// "N0CALL-9" -> {"N0CALL", 9}; false for anything that is no AX.25 call.
bool ParseAddress(std::string_view text, Address* address);
std::string AddressText(const Address& address);  // "N0CALL-9", "N0CALL" for SSID 0

// The frame's bytes: the destination's C bit set and the source's clear (a
// command frame), H bits as the digipeaters say.
std::string Encode(const UiFrame& frame);
// Reads a frame; the fault when it is none we show.  Trailing CR and LF of
// the information are dropped (many stations end their text with CR).
Fault Decode(std::string_view bytes, UiFrame* frame);

std::string MonitorLine(const UiFrame& frame);
// The frame a monitor line stands for; false when it is none (no ">" or
// ":", a call that is no AX.25 call, more than eight digipeaters).  A "*"
// marks that digipeater and every one before it as repeated.
bool ParseMonitorLine(std::string_view line, UiFrame* frame);

}  // namespace platform::ax25
