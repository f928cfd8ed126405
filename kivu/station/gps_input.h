#pragma once
// The GPS input of the station: NMEA sentences from the own receiver on
// port 2 and heard in packets, applied to the station list.  The reading
// rules live in kivu/decode (nmea_fix, gps_port_read); this is where their
// outcome is stored, drawn and logged.
#include <string>

#include "kivu/decode/packet_line.h"
#include "kivu/decode/sats_page.h"

namespace kivu {

struct Station;

// A sentence from the own GPS (offset 0, call the own call) or heard in a
// packet (offset InfoPos, call its source).  Its plots are drawn at once;
// *result takes the bottom label.
void DecodeNmea(Station& st, const std::string& sentence, int offset, const std::string& call,
                DecoderResult* result);
bool NmeaWaitsForVtg(Station& st);
// The fix that waited for its VTG longer than 2.3 s, plotted as it stands.
void ExpireNmeaPending(Station& st);
// A read of the GPS on port 2: stale input thrown away, then lines decoded
// while 40 characters wait, until a fix is complete or 3 seconds pass.
void ReadGpsPort(Station& st);
// The simulated GPS sentences of a PosList entry, written to port 2.
void SendGgaOut(Station& st, int slot);
// ARNAV data: rewrites *line as a position report (and plots it for the
// own station); returns a follow-up line, a waypoint's report ("" none).
std::string DecodeArnav(Station& st, std::string* line, int info_pos);
// Every station as a waypoint to the GPS on port 2 (GPS menu "U").
void UploadWaypoints(Station& st);

// The satellite page ("SATS"): a GPS line shown there instead of being
// decoded; a GSV sentence also tells the satellites in view.
void SatsPageLine(Station& st, const std::string& line);
// The main loop's refresh of the page: the lines that have arrived on port 2.
void RefreshSatsPage(Station& st);
// The satellites in view as the page's GSV sentences last told them.
const SatsSky& SatsSkyOf(Station& st);

}  // namespace kivu
