/*
 * Turns mouse changes into cursor moves, key commands and new points, and lets a key wait serve
 * both pointing devices between keyboard polls. MouseService compares each reading with the one
 * kept in ed.mouse, so a resting pointer or a held button causes nothing. ResetPointer writes that
 * same state.
 */
#include "etcher/pointing.h"

#include "etcher/command_loop.h"
#include "etcher/digitizer.h"
#include "etcher/edit_commands.h"
#include "etcher/map_view.h"
#include "etcher/view_commands.h"

namespace etcher {
namespace {

constexpr int kLeft = 1, kRight = 2;
constexpr double kRightRepeat_s = 0.4;

}  // namespace

void MouseService(Editor& ed) {
  const platform::MouseState now = ed.platform.mouse->mouse_read();
  MouseTrack& track = ed.mouse;
  if (now.x_px != track.x_px || now.y_px != track.y_px) {
    track.x_px = now.x_px;
    track.y_px = now.y_px;
    const Projection pr = ProjectionOf(ed.model, ed.view);
    if (pr.usable) {
      // The exact inverse of where the cursor is drawn.
      ed.view.CursorLon = ed.view.CentreLon - static_cast<float>((now.x_px - 320) / (pr.scale * pr.h_factor));
      ed.view.CursorLat = ed.view.CentreLat - static_cast<float>((now.y_px - 175) / pr.scale);
      CursorDisplay(ed);
    }
  }
  // Keeps the buttons that went down since the last pass: with 1 held and 3 read now, 3 & ~1 gives
  // 2, a right press alone.
  const int pressed = now.buttons & ~track.buttons;
  track.buttons = now.buttons;
  if (pressed & kLeft) RunKey(ed, "\r");
  if (pressed & kRight) {
    const double at_s = ed.platform.clock.elapsed();
    if (track.LastAddTime >= 0 && at_s - track.LastAddTime < kRightRepeat_s) return;
    track.LastAddTime = at_s;
    AddPoint(ed);
  }
}

void ResetPointer(Editor& ed) {
  if (!ed.view.MousePresent) return;
  ed.platform.mouse->mouse_set(320, 175);
  // Recording the new position stops the next MouseService pass from taking this jump for a hand
  // movement and moving the map cursor.
  ed.mouse.x_px = 320;
  ed.mouse.y_px = 175;
}

std::string WaitCommandKey(Editor& ed) {
  auto& p = ed.platform;
  for (;;) {
    if (ed.view.MousePresent) MouseService(ed);
    if (ed.digitizer.DigitizerOn) TabletService(ed);
    if (ed.Quitting || ed.input_ended) return "";
    std::string key = p.keyboard->inkey();
    if (!key.empty()) return key;
    if (p.keyboard->finished() || p.frontend->closed()) {
      ed.input_ended = true;
      return "";
    }
    p.idle();
  }
}

}  // namespace etcher
