#pragma once
// A position as text: the cursor row, the grid-square decoder and the
// position lists print it this way.
#include <string>

namespace kivu {

// "DDMM.mmN/DDDMM.mmW": degrees and minutes with two decimals, as in a P-list record.
std::string CursorText(float lat_deg, float lon_deg);

}  // namespace kivu
