// The map cursor, the cursor keys and the mouse.
#include "kivu/ui/cursor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "kivu/station/logs.h"
#include "kivu/station/geometry.h"
#include "shared/platform/keys.h"

namespace kivu {
namespace {

namespace keys = platform::keys;

// Half sizes without the middle pixel: 4 + 1 + 4 wide and 3 + 1 + 3 high. DrawCursor subtracts
// them to get the image's top left corner from its centre.
constexpr int kCursorHalfWidth_px = 4;   // the image is 9 x 7 pixels
constexpr int kCursorHalfHeight_px = 3;
constexpr double kMouseRepeat_s = 0.2;
constexpr int kLeftButton = 1;
constexpr int kRightButton = 2;
constexpr int kZoomBarCol = 26;
constexpr int kZoomBarColour = 14;
constexpr const char* kZoomBarText = "ZOOM .1 .2 .5  1  2  4  8  16";

bool MapShowing(const Station& st) { return st.screen.CurrentPage == Page::kMap && !st.screen.Dozing; }

// Splits the text at its ninth character, which is not printed, so CursorText must return at least
// nine characters or substr throws. The colours are put back so that later printing keeps its own.
void PrintCursorPosition(Station& st) {
  platform::Screen& s = *st.platform.screen;
  const std::string text = CursorText(st.CursorLat, st.CursorLon);
  const int fg = s.foreground();
  const int bg = s.background();
  s.color(15, 0);
  s.locate(2, 3);
  s.print(text.substr(0, 8));
  s.locate(3, 2);
  s.print(text.substr(9, 9));
  s.color(fg, bg);
}

bool FarOff(float v_px) { return std::fabs(v_px) > 10000; }

void ShowZoomBar(Station& st) {
  platform::Screen& s = *st.platform.screen;
  const int row = st.screen.Lines / 2 + 1;
  s.locate(row, kZoomBarCol);
  s.print(kZoomBarText);
  // The box runs from x 197 to 434 around the bar. The 29 is the length of kZoomBarText; a change
  // to the text or its column must also reach this number and the 312 in ZoomBarClick.
  const int x1 = (kZoomBarCol - 1) * 8 - 3;
  const int x2 = (kZoomBarCol - 1 + 29) * 8 + 2;
  const int y1 = (row - 1) * s.row_px() - 2;
  s.line(x1, y1, x2, y1 + s.row_px() + 3, kZoomBarColour, platform::LineMode::kBox);
}

// On the map this saves the cursor before returning "c", so that ZoomBarClick can put it back.
// Elsewhere there is nothing to zoom and the click counts as Home.
std::string RightClick(Station& st) {
  if (!MapShowing(st)) return keys::Extended(keys::kHome);
  ShowZoomBar(st);
  st.pointer.ZoomBarShown = true;
  st.pointer.SavedCursorLat = st.CursorLat;
  st.pointer.SavedCursorLon = st.CursorLon;
  return "c";
}

// A click on the zoom bar: Range times 2^floor((x - 312) / 24), the cursor
// as it was, and Home to redraw centred on it.
std::string ZoomBarClick(Station& st, int x_px) {
  // Each factor has three characters, 24 pixels. The cell of "1" starts at 312 and leaves the
  // range alone; x = 340 gives 2, and x = 290, on ".5", gives a half. The labels .2 and .1 stand
  // for 1/4 and 1/8.
  st.view.range *= std::exp2(std::floor((x_px - 312) / 24.0f));
  st.pointer.ZoomBarShown = false;
  st.CursorLat = st.pointer.SavedCursorLat;
  st.CursorLon = st.pointer.SavedCursorLon;
  return keys::Extended(keys::kHome);
}

// The bar is tested first, so while it is shown a left click goes to it wherever the pointer is.
// On the map, the corner with the position readout gives "P" and the rest gives Enter.
std::string LeftClick(Station& st, int x_px, int y_px) {
  if (st.pointer.ZoomBarShown) return ZoomBarClick(st, x_px);
  if (!MapShowing(st)) return "";
  if (x_px < 104 && y_px < 42 * st.screen.YScale) return "P";
  return std::string(1, keys::kEnter);
}

// A pointer that moved over the map takes the cursor with it.
void FollowPointer(Station& st, int x_px, int y_px) {
  PointerState& p = st.pointer;
  // A resting pointer must not pull the cursor back from where the keys moved it.
  if (x_px == p.LastX_px && y_px == p.LastY_px) return;
  // Stored before the page test, so a move made off the map or over the zoom bar is used up and
  // does not make the cursor jump later.
  p.LastX_px = x_px;
  p.LastY_px = y_px;
  if (!MapShowing(st) || p.ZoomBarShown) return;
  float lat = 0;
  float lon = 0;
  Unproject(st, static_cast<float>(x_px), static_cast<float>(y_px), &lat, &lon);
  SetCursor(st, lat, lon);
}

}  // namespace

// XOR restores the pixels only at the place where the image was drawn, so the stored corner is
// used rather than a new projection, which would differ once the view has changed.
void EraseCursor(Station& st) {
  PointerState& p = st.pointer;
  if (!p.CursorShown) return;
  st.platform.screen->put_block(p.CursorX_px, p.CursorY_px, st.CursorImage, platform::PutMode::kXor);
  p.CursorShown = false;
}

void DrawCursor(Station& st) {
  EraseCursor(st);
  if (!MapShowing(st)) return;
  const ScreenPoint at = ProjectPoint(st, st.CursorLat, st.CursorLon);
  // Printed before the distance test: a cursor far off the screen has no image but still shows its
  // position.
  PrintCursorPosition(st);
  if (FarOff(at.x_px) || FarOff(at.y_px)) return;
  PointerState& p = st.pointer;
  p.CursorX_px = static_cast<int>(std::lround(at.x_px)) - kCursorHalfWidth_px;
  p.CursorY_px = static_cast<int>(std::lround(at.y_px)) - kCursorHalfHeight_px;
  st.platform.screen->put_block(p.CursorX_px, p.CursorY_px, st.CursorImage, platform::PutMode::kXor);
  p.CursorShown = true;
}

void SetCursor(Station& st, float lat_deg, float lon_deg) {
  EraseCursor(st);
  st.CursorLat = lat_deg;
  st.CursorLon = lon_deg;
  DrawCursor(st);
}

void MoveCursor(Station& st, float north_deg, float east_deg) {
  SetCursor(st, st.CursorLat + north_deg, st.CursorLon - east_deg);
}

void CursorToCentre(Station& st) { SetCursor(st, st.view.lat, st.view.lon); }

// A slot outside PosList, or a record that RecordLatLon cannot read, leaves the cursor where it
// is.
void PutCursorOn(Station& st, int slot) {
  if (slot < 0 || slot >= static_cast<int>(st.tables.PosList.size())) return;
  float lat = 0;
  float lon = 0;
  if (RecordLatLon(st.tables.PosList[static_cast<std::size_t>(slot)], &lat, &lon)) SetCursor(st, lat, lon);
}

std::string MouseToKey(Station& st, int x_px, int y_px, int buttons) {
  FollowPointer(st, x_px, y_px);
  if ((buttons & (kLeftButton | kRightButton)) == 0) return "";
  const double now_s = st.platform.clock.elapsed();
  PointerState& p = st.pointer;
  // A held button gives at most one key per 0.2 s. A negative time means that no key has been
  // given yet, and a click that yields no key does not start the wait.
  if (p.LastMouseKeyTime >= 0 && now_s - p.LastMouseKeyTime < kMouseRepeat_s) return "";
  // With both buttons down the right one wins.
  const std::string key = (buttons & kRightButton) ? RightClick(st) : LeftClick(st, x_px, y_px);
  if (!key.empty()) p.LastMouseKeyTime = now_s;
  return key;
}

}  // namespace kivu
