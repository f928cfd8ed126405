#pragma once
// The WX menu's "G" (GetNWSdata): an NWS data file read into the weather
// stations of the P-list and their status lines.
namespace kivu {

struct Station;

// Asks for the file (NWSDATA.TXT when the answer is empty), updates every
// P-list weather station the file names, draws each one updated, and says
// when it starts and when it is done.  A missing file goes to the error
// handler and changes nothing.
void ImportNws(Station& st);

}  // namespace kivu
