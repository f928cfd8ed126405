#pragma once
// Calls into parts of the station that are not built yet.  Each is a named
// no-op at its call site; the work that builds the part replaces the
// declaration here with its own module and deletes the no-op.
#include <string>

#include "kivu/core/station_tables.h"  // Line80

namespace kivu {

struct Station;
struct DecoderResult;  // kivu/link/packet_line.h: what a decoder hands back to dispatch

// Serial link, TNC set-up and packet decoding.
// The decoders a received packet is routed to.  Each fills *result (left as
// it is: nothing plotted, the status may be stored).
// NMEA sentence from the GPS (offset 0, call the own call) or heard in a packet
// (offset InfoPos, call its source).
void DecodeNmea(Station& st, const std::string& sentence, int offset, const std::string& call,
                DecoderResult* result);
bool NmeaWaitsForVtg(Station& st);             // the NMEA decoder waits for the VTG line of a fix
// ARNAV data: rewrites *line as a position report; returns a follow-up line ("" none).
std::string DecodeArnav(Station& st, std::string* line, int info_pos);
// The DX-cluster's message list: true when it takes the line (offset 0 the
// whole line, InfoPos the information field).
bool CheckDxMsgLine(Station& st, const std::string& line, int offset);
// DX-cluster line; destination is the header text between ">" and ":"; *info
// may be shortened for broadcasts.
void DecodeCluster(Station& st, const std::string& line, int info_pos, std::string* info,
                   const std::string& destination, DecoderResult* result);
void SatsPageLine(Station& st, const std::string& line);  // a GPS line from port 1 to the SATS page

// Maps: projection, cursor, loading and drawing.
void DrawRadarCircle(Station& st);
void DfPlotsMenu(Station& st);                // PLOTS "DF>": fade, omni, heard and not-heard plots
void DrawPhgPlot(Station& st);                // PLOTS "PwrHtGn"
void DrawRangeRings(Station& st);             // PLOTS "RngRngs"
void EndPlotModes(Station& st);               // the PLOTS and OVERLAY plot modes end

// List pages, menus and filters.

// Messages, bulletins, telemetry, GPS, weather and DF.
// A DFjr bearing heard on the TNC port into the own DF report.
void DfBearingReport(Station& st, float relative_bearing_deg, int hits, int quality, const std::string& tag);
// The bearing questions of the position-edit dialog for a direction finder's record.
void DfBearingQuestions(Station& st, Line80* record);
void SendGgaOut(Station& st, int slot);
void UploadWaypoints(Station& st);           // every station as a waypoint to the GPS
void ReadGpsPort(Station& st);
void ShowSatsPage(Station& st);
void PollWeatherStation(Station& st);
void ShowWeatherLine(Station& st);
void ReadDfUnit(Station& st);
void DsrWatch(Station& st);
void WxMenu(Station& st, bool* redraw_map);
void NewFadePoint(Station& st);
void OrderDxMsgs(Station& st);

// Transmission.
void EnterPowerHeightGain(Station& st);       // INPUTS "PwrHtGain"
void EnterDfBearing(Station& st);             // INPUTS "DF"
void EnterHeading(Station& st);               // INPUT MY "Heading"

}  // namespace kivu
