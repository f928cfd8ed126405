// The SDL session: video start-up, the window and its renderer, the event
// pump and the frames.  The visible page goes into a streaming texture only
// when the screen's generation moved, and is drawn letterboxed at 4:3 with
// nearest-neighbour scaling.
#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <cstring>

#include "shared/platform/screen.h"
#include "shared/platform/sdl_session.h"

namespace platform {

namespace {

constexpr int kLeastWindow_w_px = 320;
constexpr int kLeastWindow_h_px = 240;

// SDL keeps only its latest error message, so call this right after the call that failed, before
// any clean-up.
std::string SdlError(const char* what) { return std::string(what) + ": " + SDL_GetError(); }

// SDL falls back to drivers that show nothing when no display exists; those
// count as no display unless SDL_VIDEODRIVER asked for them (as tests do).
bool ShowsNothing(const char* driver) {
  if (driver == nullptr) return true;
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  // A driver named by the hint or the environment is accepted whatever it shows.
  if (asked != nullptr && *asked != '\0') return false;
  return std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
}

// The bits of MouseState's buttons as take_mouse_button sets them. Any other button gives 0, which
// leaves the state as it was.
int ButtonBit(int sdl_button) {
  switch (sdl_button) {
    case SDL_BUTTON_LEFT: return 1;
    case SDL_BUTTON_RIGHT: return 2;
    case SDL_BUTTON_MIDDLE: return 4;
    default: return 0;
  }
}

}  // namespace

std::shared_ptr<SdlSession> SdlSession::Open(const Screen& screen, const std::string& title,
                                             std::string* error) {
  // Made before SDL_Init, so that each early return below runs the destructor and with it
  // SDL_Quit. The constructor is private, which rules out make_shared.
  std::shared_ptr<SdlSession> session(new SdlSession(screen));  // SDL_Quit when it goes
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    *error = SdlError("no display");
    return nullptr;
  }
  if (ShowsNothing(SDL_GetCurrentVideoDriver())) {
    *error = "no display: only SDL's invisible video driver is available";
    return nullptr;
  }
  // SDL reads this hint when a texture is created, so it has to be set before update_texture()
  // first runs; "0" selects nearest-neighbour.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  if (!session->create_window(title, error)) return nullptr;
  // Turns on the SDL_TEXTINPUT events that feed KeyQueue::take_text.
  SDL_StartTextInput();
  return session;
}

// Each object goes before the one it was made from: texture, renderer, window, then SDL itself.
// The null tests cover a session whose opening stopped halfway.
SdlSession::~SdlSession() {
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  SDL_Quit();
}

bool SdlSession::create_window(const std::string& title, std::string* error) {
  SDL_Rect usable{};
  // If the query fails the zero size goes on to InitialWindowSize, which then uses 1280x960.
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = SDL_Rect{};
  const PixelRect size = InitialWindowSize(usable.w, usable.h);
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.w,
                             size.h, SDL_WINDOW_RESIZABLE);
  if (window_ == nullptr) {
    *error = SdlError("no display: cannot open a window");
    return false;
  }
  SDL_SetWindowMinimumSize(window_, kLeastWindow_w_px, kLeastWindow_h_px);
  renderer_ = SDL_CreateRenderer(window_, -1, 0);
  // When no default renderer can be had, SDL's software one is asked for by name.
  if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (renderer_ == nullptr) {
    *error = SdlError("no display: cannot draw in the window");
    return false;
  }
  return true;
}

int SdlSession::wait_events(int timeout_ms) {
  SDL_Event event;
  // SDL takes a timeout of -1 as waiting without end, hence the floor of 0.
  if (SDL_WaitEventTimeout(&event, std::max(timeout_ms, 0)) == 0) return 0;
  handle_event(event);
  // The event that ended the wait is already off SDL's queue, so it is handled above and counted
  // here beside the rest.
  return 1 + pump_events();
}

int SdlSession::event_fd() const {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  // SDL needs the version filled in before it will fill the rest of the structure.
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window_, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) {
    // Events already read from the connection no longer make it readable, so pump before each
    // poll, as SdlFrontend::wait does.
    return ConnectionNumber(info.info.x11.display);
  }
#endif
  return -1;
}

int SdlSession::frame_due_ms() const {
  if (!frame_wanted()) return -1;
  // The first frame is not held back.
  if (!shown_generation_) return 0;
  const std::uint64_t since_ms = SDL_GetTicks64() - last_present_ms_;
  // 10 ms after the last frame this gives 23; from 33 ms on it gives 0. The test comes first, so
  // the unsigned subtraction cannot wrap.
  return since_ms >= kFrameInterval_ms ? 0 : static_cast<int>(kFrameInterval_ms - since_ms);
}

int SdlSession::pump_events() {
  int count = 0;
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    ++count;
    handle_event(event);
  }
  return count;
}

void SdlSession::handle_event(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT: closed_ = true; break;
    case SDL_WINDOWEVENT: handle_window_event(event.window.event); break;
    case SDL_KEYDOWN:
      keys_.take_key_down(event.key.keysym.sym, event.key.keysym.scancode, event.key.keysym.mod);
      break;
    case SDL_TEXTINPUT:
      // The length is bounded by the array, so the scan stops at its end even without a
      // terminator.
      keys_.take_text(std::string_view(event.text.text, strnlen(event.text.text, sizeof event.text.text)));
      break;
    case SDL_MOUSEMOTION: take_mouse_point(event.motion.x, event.motion.y); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // The place is taken before the button, so that a click is stored with its own position even
      // if no motion event came first.
      take_mouse_point(event.button.x, event.button.y);
      take_mouse_button(event.button.button, event.type == SDL_MOUSEBUTTONDOWN);
      break;
    default: break;
  }
}

void SdlSession::handle_window_event(int window_event) {
  switch (window_event) {
    case SDL_WINDOWEVENT_CLOSE: closed_ = true; break;
    case SDL_WINDOWEVENT_FOCUS_LOST: mouse_.buttons = 0; break;  // their release goes elsewhere
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    // The page may be unchanged, but the window needs drawing again; this flag makes
    // frame_wanted() true until present() has drawn.
    case SDL_WINDOWEVENT_RESTORED: window_changed_ = true; break;
    default: break;
  }
}

PixelRect SdlSession::window_letterbox() const {
  int w = 0;
  int h = 0;
  // Mouse events come in window coordinates, so the window's size is used here; present() uses the
  // renderer's output size, which is what it draws in.
  SDL_GetWindowSize(window_, &w, &h);
  return Letterbox(w, h);
}

void SdlSession::take_mouse_point(int x, int y) {
  const MouseState point = ScreenPointOfWindow(window_letterbox(), x, y, screen_.height_px());
  // Only the place is copied: point is a fresh state, and assigning it whole would lose the
  // buttons held down.
  mouse_.x_px = point.x_px;
  mouse_.y_px = point.y_px;
}

void SdlSession::take_mouse_button(int sdl_button, bool down) {
  const int bit = ButtonBit(sdl_button);
  mouse_.buttons = down ? (mouse_.buttons | bit) : (mouse_.buttons & ~bit);
}

void SdlSession::warp_mouse(int x_px, int y_px) {
  const int rows = screen_.height_px();
  // The new place is stored at once instead of waiting for the motion event that the warp may
  // cause. Both coordinates are clamped to the screen, and a height of 0 counts as one row.
  mouse_.x_px = std::clamp(x_px, 0, Screen::kWidth - 1);
  mouse_.y_px = std::clamp(y_px, 0, std::max(rows, 1) - 1);
  int x = 0;
  int y = 0;
  WindowPointOfScreen(window_letterbox(), mouse_.x_px, mouse_.y_px, rows, &x, &y);
  SDL_WarpMouseInWindow(window_, x, y);
}

bool SdlSession::frame_wanted() const {
  // An empty shown_generation_ differs from every generation, so a new session always wants a
  // frame.
  return window_changed_ || shown_generation_ != screen_.generation() ||
         texture_h_px_ != screen_.height_px();
}

void SdlSession::present() {
  if (!frame_wanted()) return;
  const std::uint64_t now_ms = SDL_GetTicks64();
  // A frame that comes too early is put off, not lost: frame_wanted() stays true, and
  // frame_due_ms() tells the wait when to come back.
  if (shown_generation_ && now_ms - last_present_ms_ < kFrameInterval_ms) return;
  // On failure nothing is marked as shown, so window_changed_ keeps its value for the next call.
  if (!update_texture()) return;
  int out_w = 0;
  int out_h = 0;
  SDL_GetRendererOutputSize(renderer_, &out_w, &out_h);
  const PixelRect shown = Letterbox(out_w, out_h);
  const SDL_Rect target{shown.x, shown.y, shown.w, shown.h};
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, SDL_ALPHA_OPAQUE);
  // Clears the whole output, which paints the black bars; the copy then covers only the 4:3 part.
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, &target);
  SDL_RenderPresent(renderer_);
  last_present_ms_ = now_ms;
  window_changed_ = false;
}

// Copies the visible page into the texture (made anew when the page height changed).
bool SdlSession::update_texture() {
  const int h_px = screen_.height_px();
  // When only the window changed, the texture still holds the right page and is just drawn again.
  if (texture_ != nullptr && texture_h_px_ == h_px && shown_generation_ == screen_.generation()) {
    return true;
  }
  if (texture_ == nullptr || texture_h_px_ != h_px) {
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                 Screen::kWidth, h_px);
    // A height of 0 after a failed creation differs from the screen's, so the frame stays wanted
    // and creation is tried again.
    texture_h_px_ = texture_ != nullptr ? h_px : 0;
    if (texture_ == nullptr) return false;
  }
  const std::vector<std::uint32_t> rgb = screen_.visible_rgb();
  // SDL reads kWidth * h_px pixels from the buffer whatever its real size, so a shorter one must
  // not reach it.
  if (rgb.size() < static_cast<std::size_t>(Screen::kWidth) * h_px) return false;
  // The last argument is the length of a row in bytes, four to a pixel with no padding.
  SDL_UpdateTexture(texture_, nullptr, rgb.data(), Screen::kWidth * static_cast<int>(sizeof(std::uint32_t)));
  shown_generation_ = screen_.generation();
  return true;
}

}  // namespace platform
