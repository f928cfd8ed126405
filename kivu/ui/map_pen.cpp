#include "kivu/ui/map_pen.h"

namespace kivu {

MapPen::MapPen(platform::Screen& s)
    : s_(s), direct_(s.mode() != 2), pixels_(s.active_pixels()), height_(s.height_px()) {}

MapPen::~MapPen() {
  if (!moved_) return;
  s_.set_pen(last_x_, last_y_);
  s_.active_pixels();  // what was drawn since the start is a change for the front end to show
}

}  // namespace kivu
