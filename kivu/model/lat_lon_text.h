#pragma once
// A position as text: degrees and minutes as the cursor row, the grid-square
// decoder and the position lists print them, and the Maidenhead locator.
#include <string>

namespace kivu {

// "DDMM.mmN/DDDMM.mmW": degrees and minutes with two decimals, as in a P-list record.
std::string CursorText(float lat_deg, float lon_deg);
// The same text of a position held in double precision.
std::string DegreesText(double lat_deg, double lon_deg);
// The same text appended to out, for a record built in place.
void AppendDegreesText(std::string& out, double lat_deg, double lon_deg);

// The six-character Maidenhead locator of a position (longitude positive west).
std::string Maidenhead(float lat_deg, float lon_deg);

}  // namespace kivu
