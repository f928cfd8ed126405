// The tail of a position report judged without the station
// (kivu/decode/position_tail.h shows the columns).
#include "kivu/decode/position_tail.h"

#include "shared/text/basic.h"

namespace kivu {

PositionVerdict JudgePosition(const PositionHeard& heard, int info_pos, const ReportingStation& station) {
  PositionVerdict verdict;
  if (heard.kind == '-' && !station.placed) {
    verdict.gone_unknown = true;
    verdict.label = "Kll:";
    return verdict;
  }
  verdict.label = "Pos:";
  if (!station.listed) return verdict;
  if (station.latest.ends_with("NEW")) {
    const std::string time_text = heard.fixed_column ? textutil::Mid(heard.plot_line, 11, 8) : std::string();
    verdict.status_text = time_text + textutil::Mid(heard.line, info_pos + heard.comment_offset);
    verdict.store_status = true;
    return verdict;
  }
  const std::string_view tail = textutil::RtrimView(textutil::MidView(heard.line, info_pos + heard.comment_offset));
  verdict.refresh_stamp = station.latest.ends_with(tail);
  return verdict;
}

}  // namespace kivu
