#pragma once
// Gateway-relayed packets: an information field "}" + a whole packet
// SOURCE>DEST,PATH:INFO that the sender passes on for another station.
//
//   heard:   KB1GAT>KIVU,WIDE:}KB2FAR>KIVU,RELAY:!4500.00N/09300.00W-far
//   inner:   source KB2FAR, destination KIVU, path "KIVU,RELAY", info
//            "!4500.00N/09300.00W-far", relayed by KB1GAT
//   decoded: KB2FAR>KIVU,RELAY,KB1GAT*:!4500.00N/09300.00W-far
//
// The inner packet is decoded as heard from its source, its own destination
// deciding whether it is taken; the relay stands last in its path as a
// digipeater that has repeated it, so the station's header in DigiList shows
// who relayed it and the station never counts as heard direct.  An inner
// packet that is itself "}" is opened once more; one nested deeper is not
// taken as this form at all.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kivu {

struct RelayedPacket {
  std::string source;       // the station that sent the inner packet
  std::string destination;  // its destination call
  std::string path;         // between its ">" and ":": destination and digipeaters
  std::string info;         // its information field
  std::vector<std::string> relays;  // who passed it on, the nearest to its source first

  // The inner packet as a monitor line, the relays last in its path, each
  // marked as having repeated it.
  std::string MonitorLine() const;
};

// The packet inside information field info heard from sender.  Nothing when
// info does not begin "}", the inner text has no ">" before its ":", the
// inner header holds a character no header has (calls are letters, digits
// and "-", digipeaters end in "*" once they have repeated the packet), the
// inner information holds a line end or NUL, or a "}" is nested beyond one
// more level.
std::optional<RelayedPacket> UnwrapRelayed(std::string_view info, std::string_view sender);

}  // namespace kivu
