#pragma once
// Items and objects rewritten without the station as packets from the
// object itself (kivu/decode/object.cpp shows the forms).
#include <string>
#include <string_view>

#include "kivu/decode/packet_line.h"

namespace kivu {

enum class ObjectState {
  kNone,    // not an object (or not one in the object form): left as it is
  kLive,    // rewritten; "*": the object is there
  kKilled,  // rewritten; "_": the object is gone
};

// An item (")" name "!" position) becomes a live object stamped zulu_stamp;
// an object (";" name "*" or "_" ...) then becomes a packet from the object:
// line, GtPos, InfoPos, SrcCall (the name), IsObject and the types of pkt
// are rewritten.  CurPos is left for the station to find.
ObjectState RewriteItemOrObject(PacketLine& pkt, std::string_view zulu_stamp);

// An item's information field (")" + name + "!" + position text) in the
// object form: ";" + name blank-padded to 9 + "*" + zulu_stamp + the text after
// the "!".  Anything else comes back unchanged.
std::string ItemAsObject(std::string_view info, std::string_view zulu_stamp);

}  // namespace kivu
