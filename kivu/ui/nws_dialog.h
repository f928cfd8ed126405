#pragma once
// The WX menu's "G" (GetNWSdata) question.
namespace kivu {

struct Station;

// Asks for the NWS data file (NWSDATA.TXT when the answer is empty) and reads
// it into the P-list's weather stations; Esc or the prompt limit read nothing.
void ImportNws(Station& st);

}  // namespace kivu
