// The tail of a position report judged without the station
// (kivu/decode/position_tail.h shows the columns).
#include "kivu/decode/position_tail.h"

#include "shared/text/basic.h"

namespace kivu {

PositionVerdict JudgePosition(const PositionHeard& heard, std::string_view line, int info_pos,
                              const ReportingStation& station) {
  PositionVerdict verdict;
  if (heard.kind == '-' && !station.placed) {
    verdict.gone_unknown = true;
    verdict.label = "Kll:";
    return verdict;
  }
  verdict.label = "Pos:";
  if (!station.listed) return verdict;
  std::string backing;  // the comment when the stamp put in lies in it
  const std::string_view comment = PreparedFrom(line, heard, info_pos + heard.comment_offset, backing);
  if (station.latest.ends_with("NEW")) {
    // The record's kind and time (columns 11-18), then the comment.
    verdict.status_text.reserve(8 + comment.size());
    if (heard.fixed_column) verdict.status_text.assign(textutil::MidView(heard.plot_line, 11, 8));
    verdict.status_text += comment;
    verdict.store_status = true;
    return verdict;
  }
  verdict.refresh_stamp = station.latest.ends_with(textutil::RtrimView(comment));
  return verdict;
}

}  // namespace kivu
