// The borders task: the area of every map-list entry drawn over the map, the
// larger ones in warmer colours, with the entry's name in its corner.
#include <cmath>
#include <string>

#include "etcher/file_commands.h"
#include "etcher/map_tasks.h"
#include "etcher/map_view.h"
#include "etcher/screen_rows.h"
#include "shared/text/number_text.h"

namespace etcher {
namespace {

// The limits are strict: a range of exactly 256 gets 11, not 13, and one of 32 gets 15.
int BorderColour(float range) {
  if (range > 256) return 13;
  if (range > 128) return 11;
  if (range > 64) return 12;
  if (range > 32) return 14;
  return 15;
}

// Guards the casts to int of screen positions; a NaN fails the comparison too.
bool Drawable(double v) { return std::fabs(v) < 1e6; }

}  // namespace

void ShowMapBorders(Editor& ed) {
  if (!EnsureMapList(ed)) return;
  TaskState& t = ed.tasks;
  const View& v = ed.view;
  // The filter is only ever lowered here. At a display range of 100 a filter of 80 becomes 50, so
  // zooming in and drawing again brings out smaller maps.
  if (v.DisplayRange / 2 < t.BorderSizeFilter) t.BorderSizeFilter = v.DisplayRange / 2;
  ShowMessage(
      ed, kKeyRow,
      " Displaying map borders >" + textutil::StrText(t.BorderSizeFilter) + "mi.  ZOOM and re-do to see smaller.", 10);
  const Projection pr = ProjectionOf(ed.model, v);
  if (!pr.usable) return;
  platform::Screen& s = *ed.platform.screen;
  for (const maplist::MapListLine& entry : ed.MapList->entries) {
    if (!(entry.Range > t.BorderSizeFilter)) continue;
    const auto [x, y] = PixelOf(v, pr, entry.Lat, entry.Lon);
    // Half the height and width of the box, at 60 miles to a degree and with the same 1.8
    // proportion as the task box.
    const double h = entry.Range * pr.scale / 60, w = 1.8 * h;
    if (!Drawable(x) || !Drawable(y) || !Drawable(h)) continue;
    s.line(static_cast<int>(x - w), static_cast<int>(y - h), static_cast<int>(x + w), static_cast<int>(y + h),
           BorderColour(entry.Range), platform::LineMode::kBox);
    const int length = static_cast<int>(entry.MapName.size());
    // The name is printed only for a map larger than a quarter of the display range whose lower
    // right corner is on screen, with room to its left at 8 pixels a letter.
    if (!(entry.Range > v.DisplayRange / 4) || !(y + h > 8 && y + h < 344) ||
        !(x + w > 8.0 * length + 8 && x + w < 632))
      continue;
    const int row = static_cast<int>(std::lround((y + h) / 8));
    const int col = static_cast<int>(std::lround((x + w) / 8)) - length;
    if (row < 1 || row > kTextRows || col < 1) continue;
    s.color(15, 0);
    s.locate(row, col);
    s.print(entry.MapName);
  }
}

}  // namespace etcher
