#pragma once
// Calls into parts of the station that are not built yet.  Each is a named
// no-op at its call site; the work that builds the part replaces the
// declaration here with its own module and deletes the no-op.
#include <string>

#include "kivu/model/station_tables.h"  // Line80

namespace kivu {

struct Station;
struct DecoderResult;  // kivu/decode/packet_line.h: what a decoder hands back to dispatch

// What a key or menu entry of a part not built yet shows instead of acting:
// " " + what + " - not available yet" on the bottom row.  Its callers go
// when that part is built.
void ShowNotAvailableYet(Station& st, const std::string& what);
inline constexpr const char* kDeviceReadMissing = "F8: reading the GPS, weather station or DF unit";

// GPS, NMEA and ARNAV input.
// NMEA sentence from the GPS (offset 0, call the own call) or heard in a packet
// (offset InfoPos, call its source); fills *result as the other decoders do.
void DecodeNmea(Station& st, const std::string& sentence, int offset, const std::string& call,
                DecoderResult* result);
bool NmeaWaitsForVtg(Station& st);             // the NMEA decoder waits for the VTG line of a fix
// ARNAV data: rewrites *line as a position report; returns a follow-up line ("" none).
std::string DecodeArnav(Station& st, std::string* line, int info_pos);
void SatsPageLine(Station& st, const std::string& line);  // a GPS line from port 1 to the SATS page
void SendGgaOut(Station& st, int slot);
void UploadWaypoints(Station& st);           // every station as a waypoint to the GPS
void ReadGpsPort(Station& st);
void ShowSatsPage(Station& st);


}  // namespace kivu
