// The mouse in the window, in screen pixels: the pointer's place is mapped
// back through the letterbox, so the black bars count as the nearest edge.
#include <SDL.h>

#include "shared/platform/sdl_session.h"

namespace platform {

namespace {

class SdlMouse : public Mouse {
 public:
  explicit SdlMouse(std::shared_ptr<SdlSession> session) : session_(std::move(session)) {}

  bool mouse_reset() override { return true; }  // the window always has a pointer

  MouseState mouse_read() override {
    session_->pump_events();
    return session_->mouse();
  }

  void mouse_set(int x_px, int y_px) override { session_->warp_mouse(x_px, y_px); }

 private:
  std::shared_ptr<SdlSession> session_;
};

}  // namespace

std::unique_ptr<Mouse> MakeSdlMouse(std::shared_ptr<SdlSession> session) {
  return std::make_unique<SdlMouse>(std::move(session));
}

}  // namespace platform
