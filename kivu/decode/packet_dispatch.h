#pragma once
// The dispatch of an accepted packet, decided without the station: by its
// information field (Type1, Type2 ... its first characters) the packet is
// told as the steps of kivu/decode/decode.h, in the order the station takes
// them (kivu/station/dispatch.h applies each).
//
//   KB1ABC>KIVU,WIDE*:!4500.00N/09300.00W-mobile
//   StationHeard (Add: when new), PositionReportHeard, StatusTextHeard, PacketEnd
//
//   information position 46-47 "Z "    DxLineInPacket, nothing more
//   STX in ARNAV mode                  ArnavInPacket: decoded anew once rewritten
//   compressed mobile ("`" and kin)    rewritten as a report, CompressedMobileHeard
//   ?KIVU? ?WX? !KIVU Ping! raw wx     ControlPacketHeard, decoding ends
//   the path's first digipeater        FirstDigipeaterHeard
//   the source                         StationHeard, unless a new station with "_"
//                                      at information position 10 ("_" becomes "-")
//   destination "ID..."                IdentificationHeard; a known station's ends ("ID: ")
//   ":" addressee(9) ":"  (new form)   MessagePacketHeard ("Msg:")
//   addressee(9) ":" (old form: information characters 7-9 blank, or a
//     "-" among characters 4-7)        a message too
//   ")" item, ";" object               rewritten (kivu/decode/object.cpp), then a
//                                      report; a kill from the station that placed
//                                      it: ObjectKilledByOwner; of an unknown one: "Kld:"
//   "$" NMEA, "_" positionless weather from a known station, else a position
//   report ("KIV:"), the cluster decoder in DX-cluster mode, and the status store.
// Control characters become blanks once the raw-byte forms have been read.
#include <string>
#include <vector>

#include "kivu/decode/decode.h"

namespace kivu {

// The steps of pkt (header split, accepted) appended to events; pkt is left
// as the dispatch leaves it (rewritten line, label, CurPos, CurLatest of a
// station already listed).  Ends with PacketEnd, or with ArnavInPacket.
void DecodePacket(PacketLine& pkt, const DecodeContext& ctx, std::vector<DecodeEvent>* events);

// The steps after the ARNAV rewrite of pkt (the line rewritten, its types taken).
void DecodePacketAfterArnav(PacketLine& pkt, const DecodeContext& ctx, std::vector<DecodeEvent>* events);

// The last TrafficLog line already holds text: its 25 characters from column
// 18 are text's first 25, blank-padded.
bool LastTrafficHolds(const StationTables& t, const std::string& text);

}  // namespace kivu
