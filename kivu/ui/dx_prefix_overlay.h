#pragma once
// The OVERLAY menu's "C": the call-sign prefixes of SYSTEM\DXcalls.dat
// printed at their reference points on the map.
namespace kivu {

struct Station;

void ShowDxPrefixes(Station& st);

}  // namespace kivu
