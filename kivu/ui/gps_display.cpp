#include "kivu/ui/gps_display.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "kivu/model/station.h"
#include "kivu/station/page_text.h"
#include "kivu/station/ui_port.h"
#include "kivu/ui/map_legends.h"

namespace kivu {
namespace {

constexpr int kCellPx = 8;
constexpr int kBoxColour = 14;
constexpr int kHairColour = 7;
constexpr int kErrorColour = 14;
constexpr int kMotionRow = 4, kMotionColumn = 2;
constexpr int kWarningColumn = 21;
constexpr int kPdcColumn = 12;
constexpr int kPdcWidth = 4;         // columns 12-15 hold the label, the plot or the components
constexpr int kComponentWidth = 10;  // a printed component, blank-padded
constexpr int kHairPx = 10;          // the cross-hair's arms

int RowTopPx(const Station& st, int row) { return static_cast<int>(std::lround(st.screen.RowPixels * (row - 1))); }
int ColumnLeftPx(int column) { return (column - 1) * kCellPx; }

// A component of the error in degrees to 0.00001, with a leading blank when
// not negative: "-0.00175", " 0.00000".
std::string DegreesText(double degrees) {
  const long units = std::lround(degrees * 1e5);
  char text[32];
  std::snprintf(text, sizeof text, "%c%ld.%05ld", units < 0 ? '-' : ' ', std::labs(units) / 100000,
                std::labs(units) % 100000);
  return text;
}

// Rows 2-3 of columns 12-15: the error's cross-hair, or its components.
void ShowPdcError(Station& st, const PdcOwnFix& pdc) {
  platform::Screen& s = *st.platform.screen;
  PrintAt(st, 1, kPdcColumn, "PDC ");
  const int left = ColumnLeftPx(kPdcColumn), right = ColumnLeftPx(kPdcColumn + kPdcWidth) - 1;
  const int top = RowTopPx(st, 2), bottom = RowTopPx(st, 4) - 1;
  if (!pdc.cross_x_px || !pdc.cross_y_px) {
    PrintAt(st, 2, kPdcColumn, Padded(DegreesText(pdc.error.lat), kComponentWidth));
    PrintAt(st, 3, kPdcColumn, Padded(DegreesText(pdc.error.lon), kComponentWidth));
    return;
  }
  PrintAt(st, 2, kPdcColumn, textutil::Space(kPdcWidth));
  PrintAt(st, 3, kPdcColumn, textutil::Space(kPdcWidth));
  s.line(left, top, right, bottom, 0, platform::LineMode::kFilledBox);
  const int cx = (left + right) / 2, cy = (top + bottom) / 2;
  s.line(cx - kHairPx, cy, cx + kHairPx, cy, kHairColour);
  s.line(cx, cy - kHairPx, cx, cy + kHairPx, kHairColour);
  // North up; the longitude counts west, to the left.
  const int x = cx - *pdc.cross_x_px, y = cy - *pdc.cross_y_px;
  s.line(x - 1, y - 1, x + 1, y + 1, kErrorColour, platform::LineMode::kFilledBox);
}

}  // namespace

void ShowOwnFix(Station& st, const OwnFixShown& shown) {
  if (st.screen.Dozing) return;
  if (shown.pdc) {
    if (shown.pdc->warning) BoxedText(st, 1, kWarningColumn, kPdcWarning, kBoxColour);
    if (st.screen.CurrentPage == Page::kMap) ShowPdcError(st, *shown.pdc);
  }
  // The satellite page's row 4 holds the receiver's VTG sentence.
  if (!shown.motion.empty() && st.screen.CurrentPage != Page::kSatellites)
    BoxedText(st, kMotionRow, kMotionColumn, shown.motion, kBoxColour);
}

}  // namespace kivu
