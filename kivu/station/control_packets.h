#pragma once
// The packets that end the decoding at once, applied to the station: the
// general query, the weather query, the table of symbols by SSID, the remote
// transmit-inhibit, the ping and the raw weather records (told by
// DecodeControl, kivu/decode/control.h, within the dispatch's decoding).
#include <string>

#include "kivu/decode/control.h"  // RawWeatherLength, InhibitKeyMatches
#include "kivu/decode/packet_line.h"

namespace kivu {

struct Station;

// One thing such a packet asks for, done: a raw weather record leaves its
// position in pkt for the plot step.
void ApplyControl(Station& st, PacketLine& pkt, const ControlEvent& event);

// A ping sounded within the last 10 s: the next one stays quiet.
bool PingQuiet(const Station& st);

}  // namespace kivu
