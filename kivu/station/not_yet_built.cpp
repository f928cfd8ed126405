// No-ops until the parts they stand for are built (see not_yet_built.h).
#include "kivu/station/not_yet_built.h"

#include "kivu/station/display_routines.h"
#include "kivu/model/station.h"

namespace kivu {

void ShowNotAvailableYet(Station& st, const std::string& what) {
  ShowBottom(st, " " + what + " - not available yet", 10);
}

void DecodeNmea(Station& st, const std::string& sentence, int offset, const std::string& call,
                DecoderResult* result) {}
bool NmeaWaitsForVtg(Station& st) { return false; }
std::string DecodeArnav(Station& st, std::string* line, int info_pos) { return {}; }
bool CheckDxMsgLine(Station& st, const std::string& line, int offset) { return false; }
void DecodeCluster(Station& st, const std::string& line, int info_pos, std::string* info,
                   const std::string& destination, DecoderResult* result) {}
void SatsPageLine(Station& st, const std::string& line) {}
void SendGgaOut(Station& st, int slot) {}
void UploadWaypoints(Station& st) {}
void ReadGpsPort(Station& st) {}
void ShowSatsPage(Station& st) {}
void PollWeatherStation(Station& st) {}
void ShowWeatherLine(Station& st) {}
void WxMenu(Station& st, bool* redraw_map) { ShowNotAvailableYet(st, kWxMenuMissing); }
void OrderDxMsgs(Station& st) {}

}  // namespace kivu
