#pragma once
// Puts a program on the SDL window when there is a display.  Header-only so
// that KIVU_HAVE_SDL is the including program's: a program built without the
// window front end runs headless.
#include <string>
#include <utility>
#include <vector>

#include "shared/platform/platform.h"
#ifdef KIVU_HAVE_SDL
#include "shared/platform/sdl_frontend.h"
#endif

namespace platform {

// Replaces the headless devices with the window's.  False when there is no
// display; the run then goes on headless.
inline bool OpenWindow(Platform& p, const std::string& title, std::vector<std::string>* notes) {
#ifdef KIVU_HAVE_SDL
  SdlDevices window;
  std::string error, warning;
  if (!OpenSdlDevices(*p.screen, title, &window, &error, &warning)) {
    notes->push_back("no window (" + error + "): running headless");
    return false;
  }
  if (!warning.empty()) notes->push_back(warning);
  p.frontend = std::move(window.frontend);
  // A key script keeps driving the program; otherwise the window's keys do.
  if (dynamic_cast<QueueKeyboard*>(p.keyboard.get())) p.keyboard = std::move(window.keyboard);
  // So does its mouse, when it moves one (the script's keyboard writes to it).
  const auto* script_mouse = dynamic_cast<ScriptMouse*>(p.mouse.get());
  if (!script_mouse || !p.mouse->mouse_reset()) p.mouse = std::move(window.mouse);
  p.speaker = std::move(window.speaker);
  return true;
#else
  (void)p;
  (void)title;
  notes->push_back("built without a window front end: running headless");
  return false;
#endif
}

}  // namespace platform
