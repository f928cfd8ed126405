#pragma once
// Plots over the map: the Civil Air Patrol grids and the Maidenhead grid squares.
#include <string>

#include "kivu/model/lat_lon_text.h"  // Maidenhead

#include "kivu/model/station.h"

namespace kivu {


// The sector table from "SYSTEM\CAPGRID.dat" (unless its first record is
// already "ALB..."), the 1/8-degree grid lines at Range 64 or less, the
// sector boxes and, near the cursor, the numbered 15' cells.
void DrawCapGrid(Station& st);
// Maidenhead field or square lines and "GS " + the cursor's locator.
void DrawGridSquares(Station& st);

}  // namespace kivu
