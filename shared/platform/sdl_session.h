#pragma once
// Inside the SDL2 front end: the one SDL session that the window, keyboard,
// mouse and speaker share, and the pure decisions behind them.  Only the SDL
// front end and its tests include this; SDL types appear here only as opaque
// declarations, so that no SDL header is needed.
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shared/platform/frontend.h"
#include "shared/platform/keyboard.h"
#include "shared/platform/mouse.h"
#include "shared/platform/speaker.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace platform {

class Screen;

// --- pure geometry of the window ---

struct PixelRect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
};

// The largest 4:3 rectangle centred in an area of the given size.
PixelRect Letterbox(int area_w_px, int area_h_px);
// The first window size: 1280x960, made smaller (still 4:3) to fit the display.
PixelRect InitialWindowSize(int display_w_px, int display_h_px);
// A window point as a screen pixel (screen_h_px rows), clamped to the screen.
MouseState ScreenPointOfWindow(const PixelRect& shown, int x, int y, int screen_h_px);
// The window point at the centre of a screen pixel.
void WindowPointOfScreen(const PixelRect& shown, int x_px, int y_px, int screen_h_px, int* x, int* y);

// --- keys ---

// Key presses waiting for inkey(), as many as the PC's keyboard buffer holds;
// a key pressed while it is full is lost.
class KeyQueue {
 public:
  static constexpr std::size_t kCapacity = 16;
  // A key going down (SDL keycode, scancode and modifier state).
  void take_key_down(std::int32_t sdl_keycode, int sdl_scancode, std::uint16_t sdl_mod);
  // Typed text (UTF-8) that the window system sends after a key press.
  void take_text(std::string_view utf8);
  std::string pop();  // "" when empty

 private:
  void push(const std::string& code);
  std::deque<std::string> codes_;
  bool drop_text_ = false;  // the text that follows belongs to a press already taken
};

// --- the session ---

class SdlSession {
 public:
  // Initialises SDL video and opens the window.  Null with a message when
  // there is no display.  screen must outlive the session.
  static std::shared_ptr<SdlSession> Open(const Screen& screen, const std::string& title,
                                          std::string* error);
  ~SdlSession();
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;

  // Handles every pending window event; returns how many there were.
  int pump_events();
  // Sleeps until a window event comes or timeout_ms pass, then handles the
  // events there are; returns how many.
  int wait_events(int timeout_ms);
  // The descriptor that becomes readable when window events arrive (the X
  // display connection), or -1 when the video driver offers none.
  int event_fd() const;
  // Milliseconds until a changed page may be shown (present() holds frames
  // to ~30 a second); -1 when no frame waits.
  int frame_due_ms() const;
  // Shows the visible page when it or the window changed, at most ~30 times a second.
  void present();
  bool closed() const { return closed_; }

  KeyQueue& keys() { return keys_; }
  MouseState mouse() const { return mouse_; }
  // Moves the pointer to a screen pixel.
  void warp_mouse(int x_px, int y_px);

 private:
  explicit SdlSession(const Screen& screen) : screen_(screen) {}
  bool create_window(const std::string& title, std::string* error);
  void handle_event(const SDL_Event& event);
  void handle_window_event(int window_event);
  void take_mouse_point(int x, int y);
  void take_mouse_button(int sdl_button, bool down);
  bool frame_wanted() const;
  bool update_texture();
  PixelRect window_letterbox() const;

  static constexpr std::uint64_t kFrameInterval_ms = 33;

  const Screen& screen_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int texture_h_px_ = 0;
  std::optional<std::uint64_t> shown_generation_;
  bool window_changed_ = true;
  std::uint64_t last_present_ms_ = 0;
  bool closed_ = false;
  KeyQueue keys_;
  MouseState mouse_;
};

// --- the devices over a session ---

std::unique_ptr<Frontend> MakeSdlFrontend(std::shared_ptr<SdlSession> session);
std::unique_ptr<Keyboard> MakeSdlKeyboard(std::shared_ptr<SdlSession> session);
std::unique_ptr<Mouse> MakeSdlMouse(std::shared_ptr<SdlSession> session);

// --- the speaker ---

// Samples of a square wave of frequency_hz lasting seconds (at most a minute)
// at rate_hz, at moderate volume; silence for frequencies at or above
// 20000 Hz or at or below 36 Hz.
std::vector<std::int16_t> SquareWave(double frequency_hz, double seconds, int rate_hz);

// The speaker through SDL audio, or a silent one (and warning says so) when no
// audio device opens.
std::unique_ptr<Speaker> OpenSdlSpeaker(std::shared_ptr<SdlSession> session, std::string* warning);

}  // namespace platform
