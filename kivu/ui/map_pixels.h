#pragma once
// A projected coordinate as a whole pixel, kept within a range the screen's
// clipping handles (far points and NaN do not overflow).
#include <algorithm>
#include <cmath>

namespace kivu {

inline int ToPixel(float v) {
  if (std::isnan(v)) return -1000000;
  return static_cast<int>(std::lround(std::clamp(v, -1.0e6f, 1.0e6f)));
}

}  // namespace kivu
