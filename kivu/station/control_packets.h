#pragma once
// The packets that end the decoding at once: the general query, the weather
// query, the table of symbols by SSID, the remote transmit-inhibit, the ping
// and the raw weather records.
#include <string>

#include "kivu/decode/control.h"  // RawWeatherLength, InhibitKeyMatches
#include "kivu/decode/packet_line.h"

namespace kivu {

struct Station;

// Handles pkt when it is one of these; true when the decoding stops here.
bool ControlPacket(Station& st, PacketLine& pkt);

}  // namespace kivu
