#pragma once
// Position reports: the fixed-column form (with or without a time stamp) and
// the grid-square (Maidenhead locator) forms of HF, space and meteor-scatter
// work, each turned into one PosList record (the PlotLine) with the station
// registered in PosList and its first report kept as its status line.
#include <string>
#include <string_view>

#include "kivu/decode/packet_line.h"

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

// The common tail: the station found or added in PosList, the kill of an
// absent station, the alarm mark, the plot request and what the status store
// may keep.  result->PlotLine is expected to hold the built record.
void FinishPosition(Station& st, const PositionReport& report, DecoderResult* result);

// A locator as degrees.  Longitude is positive west.
struct GridFix {
  bool valid = false;
  bool six_characters = false;  // false: a four-character square
  int precision = 0;            // 8 for six characters, 128 for four
  double lat_deg = 0;
  double lon_deg = 0;
};

// locator is the text from the locator's opening character ("[" or the
// destination's ">") on; a "]" as its 6th character marks a four-character
// square.  call (its first four characters) spreads stations within the square.
GridFix GridToDegrees(std::string_view locator, std::string_view call);

// The note the DX-cluster decoder reads from a grid report (its first letter
// is the spotted station's symbol): "q..." for a four-character square,
// "G..." for six (the meteor-scatter beam and power when the information ends
// in "^" and two code characters), then 36 dots; "c" when the fix is invalid.
std::string GridComment(const GridFix& fix, std::string_view info);

// Latitude DDMM.mm + N/S + "/" + longitude DDDMM.mm + E/W (18 characters);
// lon_deg is positive west and may run from -360 to 360.
std::string DegreesToText(double lat_deg, double lon_deg);

}  // namespace kivu
