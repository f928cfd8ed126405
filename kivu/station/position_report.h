#pragma once
// Position reports: the fixed-column form (with or without a time stamp) and
// the grid-square (Maidenhead locator) forms of HF, space and meteor-scatter
// work, each turned into one PosList record (the PlotLine) with the station
// registered in PosList and its first report kept as its status line.
#include <string>

#include "kivu/decode/packet_line.h"
#include "kivu/decode/position.h"  // GridFix, GridToDegrees, DegreesToText

namespace kivu {

struct Station;

// Decodes the report of the monitor line whose header ":" stands at info_pos;
// src_call is the source blank-padded to 9.  Fills *result: the PlotLine (""
// when the report fits neither form), the slot, the plot request, the status
// permission and text, and the bottom label.
void DecodePosition(Station& st, const std::string& line, int info_pos, const std::string& src_call,
                    DecoderResult* result);

// What both report forms hand to the common tail.
struct PositionReport {
  std::string line;         // the monitor line as prepared (a time stamp may be inserted)
  int info_pos = 0;         // the header ":" in line
  std::string src_call;     // blank-padded to 9
  char kind = ' ';          // the report kind ("-" is a station reporting itself gone)
  int comment_offset = 0;   // information position where the comment starts
  std::string time_text;    // kind + time (8 characters), "" for grid squares
  int alarm_code = 0;       // 12 when the weather alarm test raised the alarm
};

// What the position decoder reads of the station.
PositionContext PositionContextOf(const Station& st);

// A decoded report applied: the locator keyed in Morse, the weather step of
// a fixed-column report, then the common tail.
void ApplyPositionHeard(Station& st, const PositionHeard& heard, int info_pos, const std::string& src_call,
                        DecoderResult* result);

// The common tail: the station found or added in PosList, the kill of an
// absent station, the alarm mark, the plot request and what the status store
// may keep.  result->PlotLine is expected to hold the built record.
void FinishPosition(Station& st, const PositionReport& report, DecoderResult* result);

}  // namespace kivu
