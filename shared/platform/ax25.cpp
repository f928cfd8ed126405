/*
 * Converts AX.25 UI frames carrying text between three forms: the frame bytes, a UiFrame and a
 * one-line monitor text. Encode and Decode handle the bytes, with PutAddress and GetAddresses
 * doing the 7-byte addresses; MonitorLine and ParseMonitorLine handle the text through AddressText
 * and ParseAddress. Decode and ParseMonitorLine fill a local frame and move it out only on
 * success, so the caller's frame is unchanged after a failure.
 */
#include "shared/platform/ax25.h"

#include <algorithm>

namespace platform::ax25 {
namespace {

constexpr std::size_t kCallChars = 6;
constexpr int kMaxSsid = 15;
constexpr std::uint8_t kExtensionBit = 0x01;
constexpr std::uint8_t kHBit = 0x80;  // C bit in the destination and source
constexpr std::uint8_t kReservedBits = 0x60;
constexpr std::uint8_t kSsidMask = 0x1E;
constexpr std::size_t kMinAddresses = 2;
constexpr std::size_t kMaxAddresses = kMinAddresses + kMaxDigipeaters;

bool CallChar(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

bool ValidCall(std::string_view call) {
  return !call.empty() && call.size() <= kCallChars && std::all_of(call.begin(), call.end(), CallChar);
}

// Writes six characters, blank-padded and shifted left one bit, then the SSID byte; the shift
// leaves bit 0 free to mark the end of the address field. 'A' (0x41) goes out as 0x82, and SSID 7
// on the last address without the top bit as 0x60 + 0x0E + 0x01 = 0x6F.
void PutAddress(const Address& address, bool top_bit, bool last, std::string* out) {
  for (std::size_t i = 0; i < kCallChars; ++i) {
    const char c = i < address.call.size() ? address.call[i] : ' ';
    out->push_back(static_cast<char>(static_cast<std::uint8_t>(c) << 1));
  }
  std::uint8_t ssid = kReservedBits | static_cast<std::uint8_t>((address.ssid & 0x0F) << 1);
  if (top_bit) ssid |= kHBit;
  if (last) ssid |= kExtensionBit;
  out->push_back(static_cast<char>(ssid));
}

// Seven bytes at the front of bytes; false for characters that are not a call.
bool GetAddress(std::string_view bytes, Address* address) {
  // Reads seven bytes without a length check, so the caller must have made sure of them.
  std::string call;
  bool blank_seen = false;
  for (std::size_t i = 0; i < kCallChars; ++i) {
    const auto byte = static_cast<std::uint8_t>(bytes[i]);
    if (byte & kExtensionBit) return false;  // the field ends only in an SSID byte
    const char c = static_cast<char>(byte >> 1);
    if (c == ' ') {
      blank_seen = true;
      continue;
    }
    // Blanks are padding and may only follow the call: a character after a blank is refused.
    if (blank_seen || !CallChar(c)) return false;
    call.push_back(c);
  }
  if (call.empty()) return false;
  const auto ssid = static_cast<std::uint8_t>(bytes[kCallChars]);
  *address = {call, (ssid & kSsidMask) >> 1, (ssid & kHBit) != 0};
  return true;
}

// The address field: destination, source, digipeaters.
Fault GetAddresses(std::string_view* bytes, UiFrame* frame) {
  std::vector<Address> addresses;
  for (;;) {
    if (bytes->size() < kAddressBytes) return Fault::kTruncated;
    // Checked before another address is parsed, so a field whose end bit does not come stops at
    // the limit.
    if (addresses.size() == kMaxAddresses) return Fault::kTooManyDigipeaters;
    Address address;
    if (!GetAddress(*bytes, &address)) return Fault::kBadAddress;
    addresses.push_back(address);
    const bool last = (static_cast<std::uint8_t>((*bytes)[kCallChars]) & kExtensionBit) != 0;
    bytes->remove_prefix(kAddressBytes);
    if (last) break;
  }
  if (addresses.size() < kMinAddresses) return Fault::kTruncated;
  // In these two addresses the top bit is the C bit, not a repeat mark, so it is cleared to keep
  // repeated for digipeaters.
  addresses[0].repeated = false;
  addresses[1].repeated = false;
  frame->destination = addresses[0];
  frame->source = addresses[1];
  frame->digipeaters.assign(addresses.begin() + kMinAddresses, addresses.end());
  return Fault::kNone;
}

}  // namespace

const char* FaultText(Fault fault) {
  switch (fault) {
    case Fault::kNone: return "good";
    case Fault::kTruncated: return "truncated";
    case Fault::kBadAddress: return "bad address";
    case Fault::kTooManyDigipeaters: return "more than 8 digipeaters";
    case Fault::kNotUi: return "not UI";
    case Fault::kNotText: return "another protocol";
    case Fault::kLineBreak: return "line break in the text";
  }
  return "bad";
}

bool ParseAddress(std::string_view text, Address* address) {
  const std::size_t dash = std::min(text.find('-'), text.size());
  const std::string_view call = text.substr(0, dash);
  if (!ValidCall(call)) return false;
  int ssid = 0;
  if (dash < text.size()) {
    const std::string_view digits = text.substr(dash + 1);
    if (digits.empty() || digits.size() > 2 || !std::all_of(digits.begin(), digits.end(), [](char c) {
          return c >= '0' && c <= '9';
        }))
      return false;
    // One or two digits are left here, so stoi cannot throw. "ABC-07" gives 7, while "ABC-" and
    // "ABC-16" are refused.
    ssid = std::stoi(std::string(digits));
    if (ssid > kMaxSsid) return false;
  }
  *address = {std::string(call), ssid, false};
  return true;
}

std::string AddressText(const Address& address) {
  return address.ssid == 0 ? address.call : address.call + "-" + std::to_string(address.ssid);
}

std::string Encode(const UiFrame& frame) {
  std::string out;
  // The end bit must stand on one address only: the source without digipeaters, otherwise the last
  // digipeater.
  const bool no_digipeaters = frame.digipeaters.empty();
  // The C bit set here and clear in the source marks the frame as an AX.25 command.
  PutAddress(frame.destination, true, false, &out);
  PutAddress(frame.source, false, no_digipeaters, &out);
  for (std::size_t i = 0; i < frame.digipeaters.size(); ++i)
    PutAddress(frame.digipeaters[i], frame.digipeaters[i].repeated, i + 1 == frame.digipeaters.size(), &out);
  out.push_back(static_cast<char>(kControlUi));
  out.push_back(static_cast<char>(kPidText));
  return out + frame.information;
}

Fault Decode(std::string_view bytes, UiFrame* frame) {
  UiFrame decoded;
  if (const Fault fault = GetAddresses(&bytes, &decoded); fault != Fault::kNone) return fault;
  if (bytes.empty()) return Fault::kTruncated;
  const auto control = static_cast<std::uint8_t>(bytes[0]);
  // The poll bit is masked out, so a UI frame passes with it set or clear.
  if ((control & ~kPollBit) != kControlUi) return Fault::kNotUi;
  if (bytes.size() < 2) return Fault::kTruncated;
  if (static_cast<std::uint8_t>(bytes[1]) != kPidText) return Fault::kNotText;
  std::string_view information = bytes.substr(2);
  while (!information.empty() && (information.back() == '\r' || information.back() == '\n'))
    information.remove_suffix(1);
  // Line ends at the close were dropped above; one further inside is refused, as MonitorLine puts
  // the text on a single line.
  if (information.find_first_of("\r\n") != std::string_view::npos) return Fault::kLineBreak;
  decoded.information = std::string(information);
  *frame = std::move(decoded);
  return Fault::kNone;
}

std::string MonitorLine(const UiFrame& frame) {
  std::size_t last_repeated = 0;  // 1-based, 0 for none
  // One asterisk stands after the last digipeater that repeated: A and B repeated, C not, is
  // written "A,B*,C".
  for (std::size_t i = 0; i < frame.digipeaters.size(); ++i)
    if (frame.digipeaters[i].repeated) last_repeated = i + 1;
  std::string line = AddressText(frame.source) + ">" + AddressText(frame.destination);
  for (std::size_t i = 0; i < frame.digipeaters.size(); ++i) {
    line += "," + AddressText(frame.digipeaters[i]);
    if (i + 1 == last_repeated) line += "*";
  }
  return line + ":" + frame.information;
}

bool ParseMonitorLine(std::string_view line, UiFrame* frame) {
  const std::size_t colon = line.find(':');
  const std::size_t arrow = line.find('>');
  // The first colon ends the path, so the text after it may hold further colons and arrows.
  if (colon == std::string_view::npos || arrow == std::string_view::npos || arrow > colon) return false;
  UiFrame parsed;
  if (!ParseAddress(line.substr(0, arrow), &parsed.source)) return false;
  std::string_view path = line.substr(arrow + 1, colon - arrow - 1);
  std::vector<std::string_view> words;
  // The <= lets an empty path give one empty word, so words[0] exists below; ParseAddress then
  // refuses an empty word, also one from a trailing comma.
  for (std::size_t at = 0; at <= path.size();) {
    const std::size_t comma = std::min(path.find(',', at), path.size());
    words.push_back(path.substr(at, comma - at));
    at = comma + 1;
  }
  if (words.size() > kMinAddresses - 1 + kMaxDigipeaters) return false;
  if (!ParseAddress(words[0], &parsed.destination)) return false;
  std::size_t last_repeated = 0;
  for (std::size_t i = 1; i < words.size(); ++i) {
    std::string_view word = words[i];
    if (word.ends_with('*')) {
      word.remove_suffix(1);
      last_repeated = i;
    }
    Address digipeater;
    if (!ParseAddress(word, &digipeater)) return false;
    parsed.digipeaters.push_back(digipeater);
  }
  // A star covers the digipeaters before it too: the path "DEST,A,B*,C" sets last_repeated to 2
  // and marks A and B.
  for (std::size_t i = 0; i < last_repeated; ++i) parsed.digipeaters[i].repeated = true;
  parsed.information = std::string(line.substr(colon + 1));
  if (parsed.information.find_first_of("\r\n") != std::string::npos) return false;
  *frame = std::move(parsed);
  return true;
}

}  // namespace platform::ax25
