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

// What the tables hold of src_call (blank-padded to 9) for the report's tail.
ReportingStation ReportingStationOf(const Station& st, const std::string& src_call) {
  ReportingStation station;
  station.placed = FindPos(st.tables, src_call) >= 0;
  const int latest = FindLatest(st.tables, src_call);
  station.listed = latest >= 1;
  if (station.listed) station.latest = st.tables.LatestList[static_cast<std::size_t>(latest)].trimmedView();
  return station;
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
  const PositionVerdict verdict = JudgePosition(*heard, line, info_pos, ReportingStationOf(st, src_call));
  ApplyPositionReport(st, *heard, verdict, src_call, result);
}

void ApplyPositionReport(Station& st, const PositionHeard& heard, const PositionVerdict& verdict,
                         const std::string& src_call, DecoderResult* result) {
  if (!heard.morse.empty()) SendMorse(st, heard.morse);
  std::string plot_line(heard.plot_line);
  const int alarm_code = heard.fixed_column ? WeatherStep(st, src_call, plot_line) : 0;
  st.errors.TraceText = "finish";
  result->StoreStatus = verdict.store_status;
  result->StatusText = verdict.status_text;
  result->BottomLabel = verdict.label;
  if (verdict.gone_unknown) return;
  result->PlotLine = plot_line;
  result->PlotRequest = true;
  int slot = FindPos(st.tables, src_call);
  if (slot < 0) slot = AddPos(st.tables, src_call, st.PendingSlot, st.Hooked);
  result->CurPos = slot;
  if (alarm_code == kAlarmCode) {
    st.tables.PosList[static_cast<std::size_t>(slot)].setCol(10, 'A');
    st.periodic.AlarmStation = slot;
  }
  // A tracked station ("T" in column 10) is followed by the plot step this
  // report's plot request runs.
  if (verdict.refresh_stamp) {
    const int latest = FindLatest(st.tables, src_call);
    if (latest >= 1) st.tables.LatestList[static_cast<std::size_t>(latest)].setCols(11, 17, st.stamps.ZuluStamp);
  }
}

}  // namespace kivu
