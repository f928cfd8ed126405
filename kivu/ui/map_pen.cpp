#include "kivu/ui/map_pen.h"

namespace kivu {

MapPen::MapPen(platform::Screen& s)
    : s_(s), direct_(s.mode() != 2), pixels_(s.active_pixels()), height_(s.height_px()) {}

MapPen::~MapPen() {
  if (moved_) s_.set_pen(last_x_, last_y_);
}

}  // namespace kivu
