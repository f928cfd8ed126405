/*
 * Prints call-sign prefixes on the map by handing the label code a projection of the current view,
 * then writing the labels it returns at their text rows and columns.
 */
#include "kivu/ui/dx_prefix_overlay.h"

#include "kivu/decode/dx_prefix_labels.h"
#include "kivu/model/station.h"
#include "kivu/station/dx_cluster.h"
#include "kivu/station/geometry.h"
#include "kivu/station/page_text.h"

namespace kivu {

void ShowDxPrefixes(Station& st) {
  // Converts between the two point types, so the label code needs no Station.
  const auto project = [&st](float lat_deg, float lon_deg) {
    const ScreenPoint p = ProjectPoint(st, lat_deg, lon_deg);
    return dx::ScreenPoint_px{p.x_px, p.y_px};
  };
  const auto labels = dx::DxPrefixLabels(DxPrefixes(st), project, static_cast<int>(st.screen.RowPixels),
                                         st.screen.YScale);
  for (const dx::PrefixLabel& label : labels) PrintAt(st, label.row, label.col, label.text);
}

}  // namespace kivu
