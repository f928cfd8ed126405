#pragma once
// The prefix overlay: each prefix of the table printed at its reference point
// on the map, in text cells.  The map's projection is handed in, so that this
// stays a text-and-numbers rule:
//   a point with RowPixels < y < 349 * YScale and 8 < x < 616 gets its prefix
//   (trailing blanks off, cut to CINT((616 - x) / 8) characters) at text row
//   CINT(y / RowPixels), column CINT(x / 8 + 3).
// "END" and the entries without a point (0 degrees: an unallocated range)
// are not prefixes to show, nor a label cut to nothing at the right edge.
#include <functional>
#include <string>
#include <vector>

#include "kivu/decode/dx_prefixes.h"

namespace kivu::dx {

struct ScreenPoint_px {
  float x_px = 0;
  float y_px = 0;
};

struct PrefixLabel {
  int row = 0;
  int col = 0;
  std::string text;
  bool operator==(const PrefixLabel&) const = default;
};

// project: latitude and longitude (west positive) in degrees to screen pixels.
std::vector<PrefixLabel> DxPrefixLabels(const DxPrefixTable& table,
                                        const std::function<ScreenPoint_px(float, float)>& project, int row_px,
                                        float y_scale);

}  // namespace kivu::dx
