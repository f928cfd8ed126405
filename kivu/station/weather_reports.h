#pragma once
// Weather reports heard on the air: raw station records relayed in packets,
// positionless reports, and position reports from weather stations.
#include <string>

namespace kivu {

struct Station;
struct DecoderResult;  // kivu/decode/packet_line.h

// A raw weather record (length_code 14, 42 or 49: the information length,
// 46/50 counting as 42 and 53/57 as 49) in the line from start, the header's
// ":".  The station (added when new) gets the weather symbol and a PlotLine
// with the decoded report; nothing more is decoded from the packet.
void DecodeRawWeather(Station& st, const std::string& src_call, const std::string& line, int length_code,
                      int start, DecoderResult* result);

// A positionless report ("_" MMDDHHMM "c" ddd "s" speed...) from a station
// already in PosList (st.CurPos is not used: its slot is looked up by the
// call of the line).
void DecodePositionlessWeather(Station& st, const std::string& line, int info_pos, DecoderResult* result);

// A position report from a weather station (symbol "_" or "W") as a PosList
// record in *plot_line.  A new station (station_known false), or a report
// with a temperature ("/T" in columns 45-46), is tested for the weather
// alarm and kept whole; any other report is cut after column 37, so that
// the weather values stored earlier stay.  Returns the alarm colour 12, or 0.
int WeatherPositionReport(Station& st, bool station_known, std::string* plot_line);

}  // namespace kivu
