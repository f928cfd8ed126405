// The window front end on SDL's offscreen video driver and dummy audio driver:
// key events arrive as inkey() codes, the pointer maps through the letterbox,
// the speaker queues tones, and a screen change makes a new frame.
#include "shared/platform/sdl_frontend.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>

#include "shared/platform/clock.h"
#include "shared/platform/keys.h"
#include "shared/platform/screen.h"

namespace platform {
namespace {

using keys::Extended;

// Writes each byte as a decimal number, so that control characters can be read in a failure
// message. The loop variable is unsigned to keep bytes above 127 positive: "\x82" gives "130 ".
std::string Bytes(const std::string& text) {
  std::string shown;
  for (const unsigned char c : text) shown += std::to_string(c) + " ";
  return shown;
}

// SDL_PushEvent returns 1 only when the event was queued, 0 when a filter dropped it. A failed
// ASSERT here leaves this helper but not the test that called it.
void PushText(const char* utf8) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  SDL_strlcpy(event.text.text, utf8, sizeof event.text.text);
  ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

// Pushing an event does not change SDL's own keyboard state, so the modifiers exist only in
// keysym.mod and the front end has to take them from there.
void PushKey(SDL_Keycode keycode, SDL_Scancode scancode, Uint16 mod) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.keysym.sym = keycode;
  event.key.keysym.scancode = scancode;
  event.key.keysym.mod = mod;
  ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

// The position is in window coordinates, before any mapping to screen pixels.
void PushMouseMotion(int x, int y) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.x = x;
  event.motion.y = y;
  ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

void PushMouseButton(Uint8 button, bool down, int x, int y) {
  SDL_Event event{};
  event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  event.button.button = button;
  event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.button.x = x;
  event.button.y = y;
  ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

// The front end's one window (SDL numbers windows from 1 after start-up).
SDL_Window* TheWindow() {
  for (Uint32 id = 1; id < 64; ++id) {
    if (SDL_Window* window = SDL_GetWindowFromID(id)) return window;
  }
  return nullptr;
}

// The open audio device that is playing, 0 when none.
SDL_AudioDeviceID PlayingAudioDevice() {
  // SDL2 keeps id 1 for the old SDL_OpenAudio call, so devices opened by SDL_OpenAudioDevice start
  // at 2. An id that is not open reports itself as stopped and is passed over.
  for (SDL_AudioDeviceID id = 2; id < 32; ++id) {
    if (SDL_GetAudioDeviceStatus(id) == SDL_AUDIO_PLAYING) return id;
  }
  return 0;
}

class SdlFrontendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // SDL reads these variables when it starts, so they must be set before the devices are opened.
    // The last argument 0 lets a driver chosen in the environment win.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // SDL's software renderer, whose pixels read back exactly, and no GL
    // driver behind the window surface (Mesa's leaks would swamp the
    // sanitizer's report).
    setenv("SDL_RENDER_DRIVER", "software", 1);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
    if (!OpenSdlDevices(screen_, "kivu test", &devices_, &error_, &warning_)) {
      // Second try, for an SDL without the offscreen driver. It must overwrite, because the
      // variable has been set by now. If this fails too, the test is skipped and not failed.
      setenv("SDL_VIDEODRIVER", "dummy", 1);
      if (!OpenSdlDevices(screen_, "kivu test", &devices_, &error_, &warning_)) {
        GTEST_SKIP() << "no SDL video driver for a window here: " << error_;
      }
    }
    window_ = TheWindow();
    ASSERT_NE(window_, nullptr);
  }

  // Every inkey() code waiting, one after the other.
  std::string AllKeys() {
    // Reads until inkey() gives an empty string, which also leaves the buffer empty for the next
    // case of a test.
    std::string keys;
    for (std::string key = devices_.keyboard->inkey(); !key.empty(); key = devices_.keyboard->inkey()) {
      keys += key;
    }
    return keys;
  }

  // The window's pixel at (x, y) as 0xRRGGBB, after the front end has had time to show a frame.
  std::uint32_t WindowPixel(int x, int y) {
    // The wait is what lets the front end draw; reading the pixel straight after a screen change
    // could still find the old frame.
    devices_.frontend->wait(0.05, {});
    SDL_Renderer* renderer = SDL_GetRenderer(window_);
    std::uint32_t pixel = 0;
    const SDL_Rect one{x, y, 1, 1};
    // One pixel in this format takes 4 bytes, hence the pitch of 4. The top byte carries no colour
    // and is masked off below.
    EXPECT_EQ(SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_RGB888, &pixel, 4), 0) << SDL_GetError();
    return pixel & 0xffffff;
  }

  void ResizeWindow(int w, int h) {
    SDL_SetWindowSize(window_, w, h);
    // Handles the resize event now, so that the mapping and the picture's place fit the new size
    // before the test goes on.
    devices_.frontend->pump();
  }

  Screen screen_{nullptr, nullptr};  // outlives the devices below
  SdlDevices devices_;
  std::string error_;
  std::string warning_;
  SDL_Window* window_ = nullptr;
};

TEST_F(SdlFrontendTest, KeyEventsArriveAsInkeyCodes) {
  struct Case {
    const char* name;
    SDL_Keycode keycode;  // SDLK_UNKNOWN: typed text only
    SDL_Scancode scancode;
    Uint16 mod;
    const char* text;  // what the window system types after the press, or null
    std::string code;
  };
  // Printing keys push both a press and a text but must give one code, so the press alone may not
  // count. With Alt it is the other way round: the press gives the code and the text is dropped.
  // Codes in a row are reached by offset: Alt-3 is kAlt1 + 2 and Shift-F2 is kShiftF1 + 1.
  const Case cases[] = {
      {"letter", SDLK_q, SDL_SCANCODE_Q, KMOD_NONE, "q", "q"},
      {"shifted letter", SDLK_q, SDL_SCANCODE_Q, KMOD_LSHIFT, "Q", "Q"},
      {"accented letter in CP437", SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN, KMOD_NONE, "\xc3\xa9", "\x82"},
      {"character not in CP437", SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN, KMOD_NONE, "\xe2\x82\xac", ""},
      {"F1", SDLK_F1, SDL_SCANCODE_F1, KMOD_NONE, nullptr, Extended(keys::kF1)},
      {"Up", SDLK_UP, SDL_SCANCODE_UP, KMOD_NONE, nullptr, Extended(keys::kUp)},
      {"Alt-X, its text dropped", SDLK_x, SDL_SCANCODE_X, KMOD_LALT, "x", Extended(keys::kAltX)},
      {"Ctrl-C", SDLK_c, SDL_SCANCODE_C, KMOD_LCTRL, nullptr, "\x03"},
      {"Ctrl-Enter", SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_RCTRL, nullptr, "\n"},
      {"Enter", SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_NONE, nullptr, "\r"},
      {"Esc", SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, KMOD_NONE, nullptr, "\x1b"},
      {"Shift-Tab", SDLK_TAB, SDL_SCANCODE_TAB, KMOD_LSHIFT, nullptr, Extended(keys::kShiftTab)},
      {"Shift-F2", SDLK_F2, SDL_SCANCODE_F2, KMOD_RSHIFT, nullptr, Extended(keys::kShiftF1 + 1)},
      {"Ctrl-PgUp", SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, KMOD_LCTRL, nullptr, Extended(keys::kCtrlPgUp)},
      {"Alt-3", SDLK_3, SDL_SCANCODE_3, KMOD_LALT, "3", Extended(keys::kAlt1 + 2)},
      {"keypad 8 with NumLock", SDLK_KP_8, SDL_SCANCODE_KP_8, KMOD_NUM, "8", "8"},
      {"keypad 8 without NumLock", SDLK_KP_8, SDL_SCANCODE_KP_8, KMOD_NONE, nullptr, Extended(keys::kUp)},
      {"AltGr types its character", SDLK_q, SDL_SCANCODE_Q, KMOD_MODE, "@", "@"},
  };
  for (const Case& c : cases) {
    // The press goes before its text, the order in which a window system delivers them.
    if (c.keycode != SDLK_UNKNOWN) PushKey(c.keycode, c.scancode, c.mod);
    if (c.text != nullptr) PushText(c.text);
    EXPECT_EQ(Bytes(AllKeys()), Bytes(c.code)) << c.name;
  }
}

TEST_F(SdlFrontendTest, KeysKeepTheirOrderAndAFullBufferLosesTheRest) {
  // Twenty letters for a buffer of 16: a to p are kept, q to t are lost. Once the buffer has been
  // emptied it takes keys again.
  const std::string typed = "abcdefghijklmnopqrst";
  for (const char c : typed) PushText(std::string(1, c).c_str());
  EXPECT_EQ(AllKeys(), typed.substr(0, 16));
  PushText("z");
  EXPECT_EQ(AllKeys(), "z");
}

TEST_F(SdlFrontendTest, MouseMapsThroughTheLetterbox) {
  ResizeWindow(1000, 600);  // the picture is 800x600 at x 100
  EXPECT_TRUE(devices_.mouse->mouse_reset());
  struct Case {
    const char* name;
    int x, y;
    int x_px, y_px;
  };
  // The picture is 800 wide for 640 columns and 600 high for 350 rows. The centre gives (500 -
  // 100) * 640 / 800 = 320 and 300 * 350 / 600 = 175. Row 10 gives 5.83 and is expected as 6, so
  // simply cutting off the fraction would fail. Points in the bars are clamped to the nearest
  // column and keep their row.
  const Case cases[] = {
      {"top left of the picture", 100, 0, 0, 0},
      {"centre", 500, 300, 320, 175},
      {"bottom right", 899, 599, 639, 349},
      {"in the left bar", 30, 300, 0, 175},
      {"in the right bar", 980, 10, 639, 6},
  };
  for (const Case& c : cases) {
    PushMouseMotion(c.x, c.y);
    const MouseState state = devices_.mouse->mouse_read();
    EXPECT_EQ(state.x_px, c.x_px) << c.name;
    EXPECT_EQ(state.y_px, c.y_px) << c.name;
  }
}

// Left is 1, right 2 and middle 4, and a button stays set until its release: 1, then 1 + 2 = 3,
// then 3 + 4 - 1 = 6.
TEST_F(SdlFrontendTest, MouseButtonsAreBitsLeftRightMiddle) {
  PushMouseButton(SDL_BUTTON_LEFT, true, 10, 10);
  EXPECT_EQ(devices_.mouse->mouse_read().buttons, 1);
  PushMouseButton(SDL_BUTTON_RIGHT, true, 10, 10);
  EXPECT_EQ(devices_.mouse->mouse_read().buttons, 3);
  PushMouseButton(SDL_BUTTON_MIDDLE, true, 10, 10);
  PushMouseButton(SDL_BUTTON_LEFT, false, 10, 10);
  EXPECT_EQ(devices_.mouse->mouse_read().buttons, 6);
}

TEST_F(SdlFrontendTest, MouseSetMovesThePointerToThatScreenPoint) {
  ResizeWindow(1000, 600);
  // The point goes to window coordinates and back and must survive the rounding. Row 45 lies at
  // window row 77.1, and row 77 maps back to 44.9, so cutting off fractions both ways would read
  // 44.
  devices_.mouse->mouse_set(123, 45);
  MouseState state = devices_.mouse->mouse_read();
  EXPECT_EQ(state.x_px, 123);
  EXPECT_EQ(state.y_px, 45);
  devices_.mouse->mouse_set(5000, -20);  // clamped to the screen
  state = devices_.mouse->mouse_read();
  EXPECT_EQ(state.x_px, 639);
  EXPECT_EQ(state.y_px, 0);
}

TEST_F(SdlFrontendTest, MouseUsesThePixelRowsOfTheScreenMode) {
  ASSERT_TRUE(screen_.screen_mode(8));  // 640x200
  ResizeWindow(800, 600);
  // The window's last pixel must be row 199 here; with the 350 rows of the starting mode it would
  // be 349.
  PushMouseMotion(799, 599);
  const MouseState state = devices_.mouse->mouse_read();
  EXPECT_EQ(state.x_px, 639);
  EXPECT_EQ(state.y_px, 199);
}

TEST_F(SdlFrontendTest, AScreenChangeMakesANewFrame) {
  ResizeWindow(1000, 600);
  screen_.line(0, 0, 639, 349, 15, LineMode::kFilledBox);
  EXPECT_EQ(WindowPixel(500, 300), kEgaPalette[15]);
  EXPECT_EQ(WindowPixel(50, 300), 0u) << "the bar beside the picture stays black";
  // A second colour over the same area shows that later changes are drawn too, not just the first
  // frame.
  screen_.line(0, 0, 639, 349, 4, LineMode::kFilledBox);
  EXPECT_EQ(WindowPixel(500, 300), kEgaPalette[4]);
}

TEST_F(SdlFrontendTest, PixelsAreScaledWithoutBlending) {
  // The window has the picture's 4:3 shape, so there are no bars. Screen pixel (0, 0) covers
  // columns 0 and 1 and rows 0 to 2; the window pixels just beyond, (2, 0) and (0, 3), must be
  // pure black, where blending would leave a tint.
  ResizeWindow(1280, 960);  // each screen pixel is 2 wide and about 2.7 high
  screen_.pset(0, 0, 14);
  EXPECT_EQ(WindowPixel(0, 0), kEgaPalette[14]);
  EXPECT_EQ(WindowPixel(1, 2), kEgaPalette[14]);
  EXPECT_EQ(WindowPixel(2, 0), 0u);
  EXPECT_EQ(WindowPixel(0, 3), 0u);
}

TEST_F(SdlFrontendTest, TheVisiblePageIsShownAndAModeChangeShowsTheNewHeight) {
  ResizeWindow(800, 600);
  // The first argument is the page drawn on, the second the page shown.
  ASSERT_TRUE(screen_.set_pages(1, 0));
  screen_.line(0, 0, 639, 349, 2, LineMode::kFilledBox);  // drawn on the hidden page
  EXPECT_EQ(WindowPixel(400, 300), 0u);
  ASSERT_TRUE(screen_.set_pages(1, 1));
  EXPECT_EQ(WindowPixel(400, 300), kEgaPalette[2]);
  ASSERT_TRUE(screen_.screen_mode(8));
  screen_.line(0, 199, 639, 199, 12);  // the last row of 200 fills the window's last rows
  EXPECT_EQ(WindowPixel(400, 599), kEgaPalette[12]);
}

TEST_F(SdlFrontendTest, SpeakerQueuesTonesOneAfterAnother) {
  // A warning here would mean that the window opened but the sound did not, and the rest of the
  // test needs a playing device.
  ASSERT_TRUE(warning_.empty()) << warning_;
  const SDL_AudioDeviceID device = PlayingAudioDevice();
  ASSERT_NE(device, 0u);
  const double one_second_ticks = Clock::kTicksPerSecond;
  devices_.speaker->sound(440, one_second_ticks);
  devices_.speaker->sound(20000, one_second_ticks);  // a rest takes its time too
  const Uint32 queued = SDL_GetQueuedAudioSize(device);
  // One second is 22050 samples of 2 bytes, 44100 bytes. The device may already have taken some of
  // the queue, so the two seconds are checked as a range: more than one tone, at most two.
  EXPECT_GT(queued, 22050u * 2);  // more than the first tone: the rest follows it
  EXPECT_LE(queued, 2u * 22050u * 2);
  devices_.speaker->sound(440, 0);  // a zero length stops what still sounds
  EXPECT_EQ(SDL_GetQueuedAudioSize(device), 0u);
  devices_.speaker->beep();
  EXPECT_GT(SDL_GetQueuedAudioSize(device), 0u);
}

TEST_F(SdlFrontendTest, WaitEndsOnAWindowEvent) {
  PushText("k");
  const auto start = std::chrono::steady_clock::now();
  // The event is queued before the wait begins and must end it at once. The limit of one second is
  // far below the 5 s asked for, yet leaves room for a slow machine.
  devices_.frontend->wait(5.0, {});
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  // The wait may take the event off SDL's queue, but the key must still reach inkey().
  EXPECT_EQ(devices_.keyboard->inkey(), "k");
}

TEST_F(SdlFrontendTest, WaitEndsOnInputFromADescriptor) {
  int pipe_fds[2];
  ASSERT_EQ(pipe(pipe_fds), 0);
  // The byte is in the pipe before the wait starts, so its read end is ready from the first look.
  ASSERT_EQ(write(pipe_fds[1], "x", 1), 1);
  const auto start = std::chrono::steady_clock::now();
  devices_.frontend->wait(5.0, {pipe_fds[0]});
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  close(pipe_fds[0]);
  close(pipe_fds[1]);
}

TEST_F(SdlFrontendTest, WaitSleepsItsTimeEvenOnAHungUpDescriptor) {
  devices_.frontend->wait(0.05, {});  // the first frames are out of the way
  int pipe_fds[2];
  ASSERT_EQ(pipe(pipe_fds), 0);
  close(pipe_fds[1]);  // the read end now reports a hang-up at once, every time
  // std::clock counts the processor time of the process and steady_clock real time. Comparing them
  // tells a sleeping wait from one that loops for the same 0.3 s.
  const std::clock_t cpu_start = std::clock();
  const auto start = std::chrono::steady_clock::now();
  // The -1 in the list must neither end the wait nor upset it.
  devices_.frontend->wait(0.3, {pipe_fds[0], -1});
  const double cpu_s = static_cast<double>(std::clock() - cpu_start) / CLOCKS_PER_SEC;
  // Allows 10 ms for timer rounding. The processor limit below is half of the waiting time.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(290));
  EXPECT_LT(cpu_s, 0.15) << "the wait spun instead of sleeping";
  close(pipe_fds[0]);
}

TEST_F(SdlFrontendTest, ClosingTheWindowIsSeen) {
  EXPECT_FALSE(devices_.frontend->closed());
  SDL_Event event{};
  event.type = SDL_QUIT;
  ASSERT_EQ(SDL_PushEvent(&event), 1);
  // The event is only queued until the front end pumps; closed() is expected to change after that.
  devices_.frontend->pump();
  EXPECT_TRUE(devices_.frontend->closed());
}

TEST_F(SdlFrontendTest, SdlStopsWithTheLastDevice) {
  // Takes one device out so that it outlives the rest. Assigning an empty SdlDevices destroys the
  // others, yet video must stay up until the keyboard goes as well. From here on window_ may no
  // longer be used.
  std::unique_ptr<Keyboard> keyboard = std::move(devices_.keyboard);
  devices_ = SdlDevices{};
  EXPECT_NE(SDL_WasInit(SDL_INIT_VIDEO), 0u);
  keyboard.reset();
  EXPECT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING), 0u);
}

// Without a display the caller gets a message and can run headless.
class SdlFrontendNoDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    // The environment belongs to the whole process, so the value is saved here and put back in
    // TearDown; otherwise later tests would start with the driver set below.
    if (const char* driver = std::getenv("SDL_VIDEODRIVER")) saved_driver_ = driver;
  }
  void TearDown() override {
    if (saved_driver_) setenv("SDL_VIDEODRIVER", saved_driver_->c_str(), 1);
    else unsetenv("SDL_VIDEODRIVER");
  }
  bool Open() { return OpenSdlDevices(screen_, "kivu test", &devices_, &error_, &warning_); }

  // Empty when the variable was not set at all, in which case TearDown removes it again.
  std::optional<std::string> saved_driver_;
  Screen screen_{nullptr, nullptr};
  SdlDevices devices_;
  std::string error_;
  std::string warning_;
};

TEST_F(SdlFrontendNoDisplay, AMissingVideoDriverFailsWithAMessage) {
  setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
  EXPECT_FALSE(Open());
  EXPECT_NE(error_.find("no display"), std::string::npos) << error_;
  // A failed opening hands out no devices and leaves no part of SDL running, so the caller can go
  // on without a window.
  EXPECT_EQ(devices_.frontend, nullptr);
  EXPECT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING), 0u);
}

// SDL falls back to its invisible offscreen driver when nothing else works; a
// window nobody can see is no display.
TEST_F(SdlFrontendNoDisplay, TheInvisibleFallbackDriverIsNoDisplay) {
  // Checks for an X11 or Wayland display, or a graphics device that SDL can draw on without
  // either. With one of these SDL might find a real driver, and the fallback would not be reached.
  if (std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr ||
      access("/dev/dri", F_OK) == 0) {
    GTEST_SKIP() << "this machine has a display";
  }
  // With no driver named, SDL goes through its own list, which is the case being tested.
  unsetenv("SDL_VIDEODRIVER");
  EXPECT_FALSE(Open());
  EXPECT_NE(error_.find("no display"), std::string::npos) << error_;
  EXPECT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING), 0u);
}

}  // namespace
}  // namespace platform
