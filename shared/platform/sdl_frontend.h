#pragma once
// The SDL2 window front end.  No SDL type appears here: the window, keyboard,
// mouse and speaker come out as the device interfaces.
#include <memory>
#include <string>

#include "shared/platform/frontend.h"
#include "shared/platform/keyboard.h"
#include "shared/platform/mouse.h"
#include "shared/platform/speaker.h"

namespace platform {

class Screen;

struct SdlDevices {
  std::unique_ptr<Frontend> frontend;  // shows the screen's visible page
  std::unique_ptr<Keyboard> keyboard;  // SDL key events as inkey() codes
  std::unique_ptr<Mouse> mouse;        // in 640x350 screen coordinates
  std::unique_ptr<Speaker> speaker;    // square waves; silent when no audio device
};

// Opens a resizable window showing the screen at the 4:3 display aspect.
// False with a message when there is no display.  A missing audio device is
// not a failure: the speaker is silent and warning says so.
bool OpenSdlDevices(const Screen& screen, const std::string& title, SdlDevices* devices,
                    std::string* error, std::string* warning);

}  // namespace platform
