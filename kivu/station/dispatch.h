#pragma once
// The status store that keeps a station's latest text, and the trace of the
// decoders a line goes to.  The steps of an accepted packet's dispatch are
// applied by ApplyPacketStep (kivu/station/apply_decoded.h, defined in
// dispatch.cpp).
#include <string>
#include <string_view>

#include "kivu/decode/object.h"  // ItemAsObject
#include "kivu/decode/packet_line.h"
#include "kivu/decode/status.h"

namespace kivu {

struct Station;

// The status store: the station's LatestList record becomes its newest
// information field; a new status text also goes to TrafficLog.  Nothing for
// objects, for a packet a decoder marked as not to be stored, or a station
// without a LatestList slot above 0.
void StoreStatus(Station& st, PacketLine& pkt);

// The status store's judgement (DecodeStatus) applied to the station's
// LatestList record (pkt.CurLatest): the record, the label ("BCN:" for a
// repeat, "New:"), a status into TrafficLog, the tones and the list line.
void ApplyStatus(Station& st, PacketLine& pkt, const StatusHeard& heard);


// Tells the trace hook (st.decode.OnRoute) which decoder gets the line.
void Route(Station& st, std::string_view decoder, const std::string& line);

}  // namespace kivu
