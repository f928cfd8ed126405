#pragma once
// The packets that end the decoding at once: the general query, the weather
// query, the table of symbols by SSID, the remote transmit-inhibit, the ping
// and the raw weather records.
#include <string>

#include "kivu/decode/packet_line.h"

namespace kivu {

struct Station;

// Handles pkt when it is one of these; true when the decoding stops here.
bool ControlPacket(Station& st, PacketLine& pkt);

// The raw weather length code of an information field of length chars: 46
// and 50 count as 42, 53 and 57 as 49, others as they are.
int RawWeatherLength(int length);

// A remote transmit-inhibit ("!KIVUM>" information) carries the key when its
// characters 19-20 are the hour, the numbers at 12-14 and 25-27 multiply to
// guard and its characters 32-33 are the day of month ("HH", "DD").
bool InhibitKeyMatches(const std::string& info, const std::string& hour, const std::string& day, int guard);

}  // namespace kivu
