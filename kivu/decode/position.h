#pragma once
// Position reports decoded without the station: the fixed-column form and
// the grid-square forms turned into the PosList record they give (the plot
// line), with what the station then does with it left to the station
// (kivu/station/position_report.h: the weather step, the registration in
// PosList, the alarm mark, the status line).
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "shared/text/inline_text.h"

namespace kivu {

// What the position decoder reads.
struct PositionContext {
  std::string zulu_stamp;        // DDHHMM + "z", put into a report that has none
  bool space_or_meteor = false;  // space or meteor-scatter mode: a locator destination is a report
  bool cw_enabled = false;       // a grid report's locator is keyed in Morse
};

// A position report as heard: the record it gives and where its parts stand.
struct PositionHeard {
  char kind = ' ';           // the report kind ("-" a station reporting itself gone; a grid report: the locator's first character)
  int comment_offset = 0;    // information position where the comment starts
  textutil::InlineText<80> plot_line;  // the PosList record
  bool fixed_column = false; // the fixed-column form (else a grid square)
  std::string morse;         // the locator to key in Morse; "" none
  // A report without a time stamp reads as the line with the kind and the
  // Zulu stamp in place of one character: its line position (0 none) and
  // the text put there.
  int stamp_at = 0;
  std::string stamp;
};

// The report of the monitor line whose header ":" stands at info_pos;
// src_call is the source blank-padded to 9.  Nothing when the line fits
// neither form.
std::optional<PositionHeard> DecodePositionReport(std::string_view line, int info_pos, std::string_view src_call,
                                                  const PositionContext& ctx);

// The line a report was decoded from, as the report reads it (its stamp put
// in), from 1-based position pos on: a view into line, or into backing where
// the stamp lies in that part.
std::string_view PreparedFrom(std::string_view line, const PositionHeard& heard, int pos, std::string& backing);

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
// The same text as characters in place, for records built without a copy.
using PositionChars = std::array<char, 18>;
PositionChars DegreesToChars(double lat_deg, double lon_deg);

// The position of a locator's fix as text less precise than the fix: the last
// minutes digit blank for six characters, no decimals for four.
std::string ReducedText(const GridFix& fix);
PositionChars ReducedChars(const GridFix& fix);

}  // namespace kivu
