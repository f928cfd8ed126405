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

// A mouse whose state a test sets.
class TestMouse : public Mouse {
 public:
  bool mouse_reset() override { return true; }
  MouseState mouse_read() override { return state; }
  void mouse_set(int x_px, int y_px) override { state.x_px = x_px; state.y_px = y_px; }
  MouseState state;
};

}  // namespace platform
