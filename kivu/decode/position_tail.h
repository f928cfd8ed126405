#pragma once
// What a decoded position report does to the station, judged without it:
// the label, whether it is plotted, and what the status store keeps.
//
//   KB1ABC>KIVU:!4500.00N/09300.00W-mobile      LatestList "KB1ABC    221200 NEW"
//   "Pos:", plotted; the station's first report: the status store keeps
//   "!221200z" + "mobile" (the record's kind and time, then the comment)
//
// A station reporting itself gone (kind "-") that is not placed is labelled
// "Kll:" and not plotted.  A station whose latest text is no longer NEW keeps
// it; when that text already ends with this report's comment, its time
// (LatestList columns 11-17) becomes the report's Zulu stamp.
#include <string>
#include <string_view>

#include "kivu/decode/position.h"

namespace kivu {

// What the tables hold of the reporting station.
struct ReportingStation {
  bool placed = false;   // in PosList
  bool listed = false;   // in LatestList above slot 0
  std::string_view latest;  // its LatestList record, trailing blanks off (read during the judgement only)
};

struct PositionVerdict {
  bool gone_unknown = false;   // "Kll:": not plotted
  std::string_view label;      // "Pos:" or "Kll:"
  bool store_status = false;   // the status store keeps status_text
  std::string status_text;
  bool refresh_stamp = false;  // LatestList columns 11-17 become the Zulu stamp
};

// heard: the report of line, whose header ":" stands at info_pos.
PositionVerdict JudgePosition(const PositionHeard& heard, std::string_view line, int info_pos,
                              const ReportingStation& station);

}  // namespace kivu
