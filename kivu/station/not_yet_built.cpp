// No-ops until the parts they stand for are built (see not_yet_built.h).
#include "kivu/station/not_yet_built.h"

#include "kivu/station/display_routines.h"
#include "kivu/model/station.h"

namespace kivu {

void ShowNotAvailableYet(Station& st, const std::string& what) {
  ShowBottom(st, " " + what + " - not available yet", 10);
}

bool CheckDxMsgLine(Station& st, const std::string& line, int offset) { return false; }
void DecodeCluster(Station& st, const std::string& line, int info_pos, std::string* info,
                   const std::string& destination, DecoderResult* result) {}
void SatsPageLine(Station& st, const std::string& line) {}
void EndPlotModes(Station& st) {}
void DfPlotsMenu(Station& st) {}
void DrawPhgPlot(Station& st) {}
void DrawRangeRings(Station& st) {}
void EnterPowerHeightGain(Station& st) {}
void EnterDfBearing(Station& st) {}
void EnterHeading(Station& st) {}
void DfBearingReport(Station& st, float relative_bearing_deg, int hits, int quality, const std::string& tag) {}
void DfBearingQuestions(Station& st, Line80* record) {}
void ShowSatsPage(Station& st) {}
void PollWeatherStation(Station& st) {}
void ShowWeatherLine(Station& st) {}
void ReadDfUnit(Station& st) {}
void DsrWatch(Station& st) {}
void WxMenu(Station& st, bool* redraw_map) { ShowNotAvailableYet(st, kWxMenuMissing); }
void NewFadePoint(Station& st) {}
void OrderDxMsgs(Station& st) {}

}  // namespace kivu
