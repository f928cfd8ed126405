#pragma once
// The wind-flow plot (WX "Windflow"), drawn over the present map: on a grid
// of points, the winds of the weather stations in PosList, each weighted by
// the inverse square of its screen distance, as a line towards where the
// wind comes from.
#include <optional>
#include <utility>
#include <vector>

namespace kivu {

struct Station;

struct WindVector {
  float x = 0, y = 0;  // the station on the screen
  float u = 0, v = 0;  // the vector: direction the wind comes from, length 9 ln(s + 2)
};

// The vectors of every PosList entry (slot 0 too) with a weather symbol.
std::vector<WindVector> WindVectors(const Station& st);

// The line's end at a grid point, none where no station weighs in.  A grid
// point on a station's own screen position takes that station's vector.
std::optional<std::pair<float, float>> WindFlowAt(const std::vector<WindVector>& winds, float x, float y);

void WindFlowPlot(Station& st);

}  // namespace kivu
