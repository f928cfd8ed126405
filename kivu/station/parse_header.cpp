// The header split of a received packet, applied to the station: the pure
// split is DecodeHeader (kivu/decode/header.cpp, where the header's columns
// are told); the events it gives (own packet heard, message to the own call,
// DGPS, game move) take effect here in their order.
#include "kivu/station/parse_header.h"

#include <vector>

#include "kivu/decode/decode.h"
#include "kivu/model/station.h"
#include "kivu/station/apply_decoded.h"
#include "shared/text/basic.h"

namespace kivu {

std::string OwnCall(const Station& st) { return textutil::Rtrim(st.tables.PosList[0].cols(1, 9)); }

void ParseHeader(Station& st, PacketLine& pkt) {
  std::vector<DecodeEvent> events;
  DecodeHeader(pkt, HeaderContextOf(st), &events);
  for (DecodeEvent& event : events) ApplyEvent(st, event, &pkt);
}

}  // namespace kivu
