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

// One event: its screen, tone and table effects, the decoders it hands on to
// (an accepted packet is moved out of the event into *line).
// False when the event took the rest of the line (a DX-cluster line taken).
bool ApplyEvent(Station& st, DecodeEvent& event, PacketLine* line);

// Every event of out in order, then the end of the line.
void ApplyDecoded(Station& st, DecodeOutput out);

}  // namespace kivu
