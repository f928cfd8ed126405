#pragma once
// Position reports: the fixed-column form (with or without a time stamp) and
// the grid-square (Maidenhead locator) forms of HF, space and meteor-scatter
// work, each turned into one PosList record (the PlotLine) with the station
// registered in PosList and its first report kept as its status line.
#include <string>

#include "kivu/decode/packet_line.h"
#include "kivu/decode/position.h"  // GridFix, GridToDegrees, DegreesToText
#include "kivu/decode/position_tail.h"

namespace kivu {

struct Station;

// Decodes the report of the monitor line whose header ":" stands at info_pos;
// src_call is the source blank-padded to 9.  Fills *result: the PlotLine (""
// when the report fits neither form), the slot, the plot request, the status
// permission and text, and the bottom label.
void DecodePosition(Station& st, const std::string& line, int info_pos, const std::string& src_call,
                    DecoderResult* result);

// What the position decoder reads of the station.
PositionContext PositionContextOf(const Station& st);

// A decoded report applied as verdict judged it: the locator keyed in Morse,
// the weather step of a fixed-column report (a known weather station's record
// cut after its symbol, a new one tested for the weather alarm), then the
// station found or added in PosList with the alarm mark, its latest text's
// time refreshed, and the label and status permission of the verdict.
void ApplyPositionReport(Station& st, const PositionHeard& heard, const PositionVerdict& verdict,
                         const std::string& src_call, DecoderResult* result);

}  // namespace kivu
