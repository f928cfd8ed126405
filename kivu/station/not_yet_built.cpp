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
void SatsPageLine(Station& st, const std::string& line) {}
void SendGgaOut(Station& st, int slot) {}
void UploadWaypoints(Station& st) {}
void ReadGpsPort(Station& st) {}
void ShowSatsPage(Station& st) {}

}  // namespace kivu
