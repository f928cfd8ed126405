#pragma once
// The one place where what decoding told about a received line takes effect:
// the events of Decode (kivu/decode/decode.h) applied in their order, then
// the line's end (the telemetry page, the bottom label).
#include "kivu/decode/decode.h"

namespace kivu {

struct Station;

// What decoding reads of the station, as it stands now.
HeaderContext HeaderContextOf(const Station& st);
DecodeContext DecodeContextOf(Station& st);
// The same written into ctx, every field, so that a kept context's strings keep their storage.
void FillDecodeContext(Station& st, DecodeContext& ctx);

// One event: its screen, tone and table effects, the decoders it hands on to;
// *line is the line (an accepted packet: the packet) as decoding left it.
// False when the event took the rest of the line (a DX-cluster line taken).
bool ApplyEvent(Station& st, DecodeEvent& event, PacketLine* line);

// One step of an accepted packet's dispatch (DecodePacket,
// kivu/decode/packet_dispatch.h) applied to pkt, the packet as its decoding left
// it: the tables registered, the decoders that keep their own state called
// (messages, NMEA, weather, the cluster, ARNAV), a position the step built
// left in pkt.PlotLine with pkt.PlotRequest, plotted at PacketEnd.  Other
// events are left alone.
void ApplyPacketStep(Station& st, const DecodeEvent& event, PacketLine& pkt);

// Every event of out in order, then the end of the line.  out is worked on
// in place and is spent afterwards (Clear or Decode into it again).
void ApplyDecoded(Station& st, DecodeOutput& out);

}  // namespace kivu
