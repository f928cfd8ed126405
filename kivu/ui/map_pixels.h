#pragma once
// A projected coordinate as a whole pixel, kept within a range the screen's
// clipping handles (far points and NaN do not overflow).
#include <algorithm>
#include <cmath>

namespace kivu {

// Rounds to the nearest pixel, halves away from zero, as lround does, without
// the library call: a float within +-1e6 plus or minus one half is exact in a
// double (or, below 2^-30, too small to reach the next whole number), so
// cutting off the fraction gives lround's result for every such float.
inline int ToPixel(float v) {
  if (std::isnan(v)) return -1000000;
  const double clamped = std::clamp(v, -1.0e6f, 1.0e6f);
  return static_cast<int>(clamped < 0 ? clamped - 0.5 : clamped + 0.5);
}

}  // namespace kivu
