#pragma once
// The WX menu's "G" (GetNWSdata): an NWS data file read into the weather
// stations of the P-list and their status lines.  The question for the file
// is in the ui (nws_dialog).
#include <string>

namespace kivu {

struct Station;

// Updates every P-list weather station the file name names, draws each one
// updated, and says when it starts and when it is done.  A missing file goes
// to the error handler and changes nothing.
void ImportNwsFile(Station& st, const std::string& name);

}  // namespace kivu
