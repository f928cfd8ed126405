#pragma once
// The monitor header of a packet: source ">" destination, digipeaters
// separated by "," (a "*" after each that has repeated the packet), ":",
// information.  ParseHeader splits it, applies the filters, recognises the
// own packet coming back, and decides whether the packet is accepted.
#include <string>

#include "kivu/decode/packet_line.h"

namespace kivu {

struct Station;

// Fills SrcCall, GtPos, InfoPos, Destination, DestHead, Path, Accept and
// BottomLabel of pkt from pkt.line.  A rejected packet keeps Accept 0 with its
// label: "No>:" (no ">" at positions 4..11), "Via?" (digipeated while
// direct-only), "My:" (own packet), "Hdr?" (no ":" in place or too short an
// information field), "GFL*" (through a GATE), "To?" (destination not
// accepted).  The destination equal to the own call passes the information to
// the message store, one beginning "DGPS" to the GPS, without ending the work.
void ParseHeader(Station& st, PacketLine& pkt);

// The own call: the first 9 characters of PosList slot 0 without trailing blanks.
std::string OwnCall(const Station& st);

}  // namespace kivu
