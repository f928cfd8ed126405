/*
 * Projects the prefix table's entries to the screen and returns text labels for those inside the
 * plot area, clipped at its right edge. Entries with a latitude or longitude of exactly 0 are left
 * out.
 */
#include "kivu/decode/dx_prefix_labels.h"

#include "shared/text/basic.h"

namespace kivu::dx {
namespace {

constexpr float kLeftEdge_px = 8;
constexpr float kRightEdge_px = 616;
constexpr float kBottom_px = 349;

}  // namespace

std::vector<PrefixLabel> DxPrefixLabels(const DxPrefixTable& table,
                                        const std::function<ScreenPoint_px(float, float)>& project, int row_px,
                                        float y_scale) {
  std::vector<PrefixLabel> labels;
  if (row_px <= 0) return labels;
  for (const DxPrefix& entry : table.entries) {
    if (entry.prefix == "END" || entry.lat_deg == 0 || entry.lon_deg == 0) continue;
    const ScreenPoint_px at = project(static_cast<float>(entry.lat_deg), static_cast<float>(entry.lon_deg));
    // Written as a negated "inside" test, so a NaN from project is skipped as well.
    if (!(at.y_px > static_cast<float>(row_px) && at.y_px < kBottom_px * y_scale)) continue;
    if (!(at.x_px > kLeftEdge_px && at.x_px < kRightEdge_px)) continue;
    // At x 600 two characters fit, from column 78; at 613 the width rounds to 0 and the label is
    // dropped.
    const int width = textutil::Cint((kRightEdge_px - at.x_px) / 8);
    std::string text = textutil::Left(textutil::Rtrim(entry.prefix), width);
    if (text.empty()) continue;
    labels.push_back({textutil::Cint(at.y_px / static_cast<float>(row_px)), textutil::Cint(at.x_px / 8 + 3),
                      std::move(text)});
  }
  return labels;
}

}  // namespace kivu::dx
