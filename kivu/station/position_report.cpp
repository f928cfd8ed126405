// Position reports applied to the station: the decoded record
// (DecodePositionReport, kivu/decode/position.cpp, where the report forms and
// their columns are told) keyed in Morse when it is a locator, tested for the
// weather alarm, registered in PosList, and its first report kept as the
// station's status line.
#include "kivu/station/position_report.h"

#include <string_view>
#include <utility>

#include "kivu/model/station.h"
#include "kivu/station/morse.h"
#include "kivu/station/weather_reports.h"
#include "shared/text/basic.h"

namespace kivu {
namespace {

using textutil::Mid;

constexpr int kAlarmCode = 12;          // the weather alarm test's alarm colour

// A weather station already known keeps its stored weather columns: its
// record is cut after the symbol.  A new one, or one sending "/T", is tested
// for the weather alarm instead; the test reads the report in its record
// columns, so it gets the plot line itself (call, blank, information field).
int WeatherStep(Station& st, const std::string& src_call, std::string& plot_line) {
  const char symbol = plot_line.size() >= 37 ? plot_line[36] : ' ';
  if (symbol != '_' && symbol != 'W') return 0;
  return WeatherPositionReport(st, FindPos(st.tables, src_call) >= 1, &plot_line);
}

// The station's first report becomes its status line; a report repeating
// the stored text only refreshes its time stamp.
// The comment (the report's time and what follows its position) is made
// only for a new station's status line.
void StatusStep(Station& st, const PositionReport& report, DecoderResult* result) {
  const int latest = FindLatest(st.tables, report.src_call);
  if (latest < 1) return;
  Line80& record = st.tables.LatestList[static_cast<std::size_t>(latest)];
  const std::string_view stored = record.trimmedView();
  const std::string_view comment = textutil::MidView(report.line, report.info_pos + report.comment_offset);
  if (textutil::RightView(stored, 3) == "NEW") {
    result->StatusText.reserve(report.time_text.size() + comment.size());
    result->StatusText.assign(report.time_text);
    result->StatusText += comment;
    result->StoreStatus = true;
    return;
  }
  if (stored.ends_with(textutil::RtrimView(comment))) record.setCols(11, 17, st.stamps.ZuluStamp);
}

}  // namespace

PositionContext PositionContextOf(const Station& st) {
  return {st.stamps.ZuluStamp, st.settings.SpaceMode || st.settings.MeteorScatter, st.settings.CwEnabled};
}

void DecodePosition(Station& st, const std::string& line, int info_pos, const std::string& src_call,
                    DecoderResult* result) {
  result->StoreStatus = true;
  const std::optional<PositionHeard> heard = DecodePositionReport(line, info_pos, src_call, PositionContextOf(st));
  if (!heard) return;
  ApplyPositionHeard(st, *heard, info_pos, src_call, result);
}

void ApplyPositionHeard(Station& st, const PositionHeard& heard, int info_pos, const std::string& src_call,
                        DecoderResult* result) {
  if (!heard.morse.empty()) SendMorse(st, heard.morse);
  PositionReport report{heard.line, info_pos, src_call, heard.kind, heard.comment_offset, "", 0};
  std::string plot_line = heard.plot_line;
  if (heard.fixed_column) {
    report.alarm_code = WeatherStep(st, src_call, plot_line);
    report.time_text = Mid(plot_line, 11, 8);
  }
  result->PlotLine = std::move(plot_line);
  FinishPosition(st, report, result);
}

void FinishPosition(Station& st, const PositionReport& report, DecoderResult* result) {
  st.errors.TraceText = "finish";
  result->StoreStatus = false;
  int slot = FindPos(st.tables, report.src_call);
  if (report.kind == '-' && slot < 0) {
    result->BottomLabel = "Kll:";
    result->PlotLine.clear();
    return;
  }
  result->PlotRequest = true;
  result->BottomLabel = "Pos:";
  if (slot < 0) slot = AddPos(st.tables, report.src_call, st.PendingSlot, st.Hooked);
  result->CurPos = slot;
  if (report.alarm_code == kAlarmCode) {
    st.tables.PosList[static_cast<std::size_t>(slot)].setCol(10, 'A');
    st.periodic.AlarmStation = slot;
  }
  // A tracked station ("T" in column 10) is followed by the plot step this
  // report's plot request runs.
  StatusStep(st, report, result);
}

}  // namespace kivu
