#pragma once
// The dispatch of an accepted packet by the first characters of its
// information field, and the status store that keeps a station's latest text.
#include <string>

#include "kivu/decode/object.h"  // ItemAsObject
#include "kivu/decode/packet_line.h"

namespace kivu {

struct Station;

// Routes an accepted packet (pkt.Accept != 0, header split) to its decoder
// and records the station in the tables; a position a decoder built is left
// in pkt.PlotLine with pkt.PlotRequest for the plot step (ApplyEvent).
void DispatchPacket(Station& st, PacketLine& pkt);

// The status store: the station's LatestList record becomes its newest
// information field; a new status text also goes to TrafficLog.  Nothing for
// objects, for a packet a decoder marked as not to be stored, or a station
// without a LatestList slot above 0.
void StoreStatus(Station& st, PacketLine& pkt);


// Tells the trace hook (st.decode.OnRoute) which decoder gets the line.
void Route(Station& st, const std::string& decoder, const std::string& line);

}  // namespace kivu
