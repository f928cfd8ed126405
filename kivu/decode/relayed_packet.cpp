// The packet inside a "}" information field, at most two levels deep.
#include "kivu/decode/relayed_packet.h"

#include <algorithm>

#include "shared/text/safe_text.h"

namespace kivu {
namespace {

constexpr char kRelayMark = '}';
constexpr int kDeepestNesting = 2;   // the packet inside, and one more inside that

// A call of the header: 1-9 letters, digits or "-"; a digipeater may carry
// the "*" of a repeated packet.
bool IsHeaderCall(std::string_view call, bool may_be_repeated) {
  if (may_be_repeated && call.ends_with('*')) call.remove_suffix(1);
  return textutil::IsCallSign(call);
}

// DEST,DIGI,DIGI* ...: every element a call.
bool IsPath(std::string_view path) {
  bool first = true;
  while (true) {
    const std::size_t comma = path.find(',');
    if (!IsHeaderCall(path.substr(0, comma), !first)) return false;
    if (comma == std::string_view::npos) return true;
    path.remove_prefix(comma + 1);
    first = false;
  }
}

bool BreaksLines(char c) { return c == '\r' || c == '\n' || c == '\0'; }

// One level: SOURCE>PATH:INFO.
std::optional<RelayedPacket> Split(std::string_view packet) {
  const std::size_t colon = packet.find(':');
  const std::size_t gt = packet.substr(0, colon).find('>');
  if (colon == std::string_view::npos || gt == std::string_view::npos) return std::nullopt;
  const std::string_view source = packet.substr(0, gt);
  const std::string_view path = packet.substr(gt + 1, colon - gt - 1);
  const std::string_view info = packet.substr(colon + 1);
  if (!IsHeaderCall(source, false) || !IsPath(path)) return std::nullopt;
  if (std::any_of(info.begin(), info.end(), BreaksLines)) return std::nullopt;
  RelayedPacket out;
  out.source = source;
  out.path = path;
  out.destination = path.substr(0, path.find(','));
  out.info = info;
  return out;
}

}  // namespace

std::string RelayedPacket::MonitorLine() const {
  std::string line = source + ">" + path;
  for (const std::string& relay : relays) line += "," + relay + "*";
  return line + ":" + info;
}

std::optional<RelayedPacket> UnwrapRelayed(std::string_view info, std::string_view sender) {
  sender = sender.substr(0, sender.find_last_not_of(' ') + 1);  // a source call comes blank-padded
  if (!info.starts_with(kRelayMark) || !IsHeaderCall(sender, false)) return std::nullopt;
  std::vector<std::string> relays{std::string(sender)};
  for (int level = 1; level <= kDeepestNesting; ++level) {
    std::optional<RelayedPacket> inner = Split(info.substr(1));
    if (!inner) return std::nullopt;
    if (!inner->info.starts_with(kRelayMark)) {
      // The nearest relay to the source was the last one opened.
      std::reverse(relays.begin(), relays.end());
      inner->relays = std::move(relays);
      return inner;
    }
    relays.push_back(inner->source);
    info = info.substr(info.size() - inner->info.size());
  }
  return std::nullopt;
}

}  // namespace kivu
