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
inline constexpr const char* kWxMenuMissing = "W: the WX (weather station) menu";
inline constexpr const char* kDeviceReadMissing = "F8: reading the weather station or DF unit";

// GPS, NMEA and ARNAV input.
// (DecodeNmea, NmeaWaitsForVtg, ReadGpsPort, DecodeArnav, SendGgaOut and
// UploadWaypoints:
// kivu/station/gps_input.h)
void SatsPageLine(Station& st, const std::string& line);  // a GPS line from port 1 to the SATS page
void ShowSatsPage(Station& st);

// DX cluster and NWS import.
// The DX-cluster's message list: true when it takes the line (offset 0 the
// whole line, InfoPos the information field).
bool CheckDxMsgLine(Station& st, const std::string& line, int offset);
// DX-cluster line; destination is the header text between ">" and ":"; *info
// may be shortened for broadcasts.
void DecodeCluster(Station& st, const std::string& line, int info_pos, std::string* info,
                   const std::string& destination, DecoderResult* result);
void OrderDxMsgs(Station& st);

// Weather station input and the WX menu.
void PollWeatherStation(Station& st);
void ShowWeatherLine(Station& st);
void WxMenu(Station& st, bool* redraw_map);

// Direction finding.
// A DFjr bearing heard on the TNC port into the own DF report.
void DfBearingReport(Station& st, float relative_bearing_deg, int hits, int quality, const std::string& tag);
// The bearing questions of the position-edit dialog for a direction finder's record.
void DfBearingQuestions(Station& st, Line80* record);
void ReadDfUnit(Station& st);
void DsrWatch(Station& st);
void NewFadePoint(Station& st);
void DfPlotsMenu(Station& st);                // PLOTS "DF>": fade, omni, heard and not-heard plots
void EnterDfBearing(Station& st);             // INPUTS "DF"
void EnterHeading(Station& st);               // INPUT MY "Heading"

// Range rings and power-height-gain plots.
void DrawPhgPlot(Station& st);                // PLOTS "PwrHtGn"
void DrawRangeRings(Station& st);             // PLOTS "RngRngs"
void EndPlotModes(Station& st);               // the PLOTS and OVERLAY plot modes end
void EnterPowerHeightGain(Station& st);       // INPUTS "PwrHtGain"

}  // namespace kivu
