#pragma once
// The optional mouse, in 640x350 screen coordinates.
namespace platform {

struct MouseState {
  int x_px = 320;
  int y_px = 175;
  int buttons = 0;  // bit 0 left, bit 1 right, bit 2 middle
};

class Mouse {
 public:
  virtual ~Mouse() = default;
  virtual bool mouse_reset() = 0;  // true when a mouse is present
  virtual MouseState mouse_read() = 0;
  virtual void mouse_set(int x_px, int y_px) = 0;
};

// No mouse driver: reset answers "absent".
class NoMouse : public Mouse {
 public:
  bool mouse_reset() override { return false; }
  MouseState mouse_read() override { return {}; }
  void mouse_set(int, int) override {}
};

// The mouse of a key script: {move X Y} and {click X Y BUTTON} steps.  A click
// is seen pressed by one read and let go by the next.  Present only when the
// script has mouse steps, so that other headless runs keep having no mouse.
class ScriptMouse : public Mouse {
 public:
  explicit ScriptMouse(bool present) : present_(present) {}
  bool mouse_reset() override { return present_; }
  MouseState mouse_read() override {
    MouseState now = state_;
    now.buttons = pressed_;
    pressed_ = 0;
    return now;
  }
  void mouse_set(int x_px, int y_px) override { state_.x_px = x_px; state_.y_px = y_px; }
  void move(int x_px, int y_px, int click_buttons) {
    mouse_set(x_px, y_px);
    pressed_ |= click_buttons;
  }

 private:
  bool present_;
  MouseState state_;
  int pressed_ = 0;
};

// A mouse whose state a test sets.
class TestMouse : public Mouse {
 public:
  bool mouse_reset() override { return true; }
  MouseState mouse_read() override { return state; }
  void mouse_set(int x_px, int y_px) override { state.x_px = x_px; state.y_px = y_px; }
  MouseState state;
};

}  // namespace platform
