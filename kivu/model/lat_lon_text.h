#pragma once
// A position as text: degrees and minutes as the cursor row, the grid-square
// decoder and the position lists print them, and the Maidenhead locator.
#include <cstddef>
#include <string>

namespace kivu {

// "DDMM.mmN/DDDMM.mmW": degrees and minutes with two decimals, as in a P-list record.
std::string CursorText(float lat_deg, float lon_deg);
// The same text of a position held in double precision.
std::string DegreesText(double lat_deg, double lon_deg);
// The same text written to out, which has room for kMostDegreesText
// characters; its length.  For a record built in place.
inline constexpr std::size_t kMostDegreesText = 40;
std::size_t WriteDegreesText(char* out, double lat_deg, double lon_deg);

// The six-character Maidenhead locator of a position (longitude positive west).
std::string Maidenhead(float lat_deg, float lon_deg);

}  // namespace kivu
