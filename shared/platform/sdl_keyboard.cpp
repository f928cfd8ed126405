// SDL key events as PC keys: the SDL keycode (layout-dependent, so Alt-Q is
// the key marked Q) or, for the keypad, the scancode (the keypad's place does
// not depend on the layout) names a PcKey, and pc_keys gives its code.
#include <SDL.h>

#include "shared/platform/keyboard.h"
#include "shared/platform/pc_keys.h"
#include "shared/platform/sdl_session.h"

namespace platform {

namespace {

PcKey KeypadKeyOf(int scancode) {
  // SDL numbers keypad 1 to 9 in a row and puts 0 after 9, so 0 has its own case below.
  if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_9) {
    return KeypadDigitKey(scancode - SDL_SCANCODE_KP_1 + 1);
  }
  switch (scancode) {
    case SDL_SCANCODE_KP_0: return PcKey::kKp0;
    case SDL_SCANCODE_KP_PERIOD: return PcKey::kKpPeriod;
    case SDL_SCANCODE_KP_ENTER: return PcKey::kKpEnter;
    case SDL_SCANCODE_KP_PLUS: return PcKey::kKpPlus;
    case SDL_SCANCODE_KP_MINUS: return PcKey::kKpMinus;
    case SDL_SCANCODE_KP_MULTIPLY: return PcKey::kKpMultiply;
    case SDL_SCANCODE_KP_DIVIDE: return PcKey::kKpDivide;
    default: return PcKey::kNone;
  }
}

PcKey NamedKeyOf(SDL_Keycode keycode) {
  switch (keycode) {
    case SDLK_SPACE: return PcKey::kSpace;
    case SDLK_MINUS: return PcKey::kMinus;
    case SDLK_EQUALS: return PcKey::kEquals;
    case SDLK_LEFTBRACKET: return PcKey::kLeftBracket;
    case SDLK_BACKSLASH: return PcKey::kBackslash;
    case SDLK_RIGHTBRACKET: return PcKey::kRightBracket;
    case SDLK_RETURN: return PcKey::kEnter;
    case SDLK_ESCAPE: return PcKey::kEsc;
    case SDLK_TAB: return PcKey::kTab;
    case SDLK_BACKSPACE: return PcKey::kBackspace;
    case SDLK_UP: return PcKey::kUp;
    case SDLK_DOWN: return PcKey::kDown;
    case SDLK_LEFT: return PcKey::kLeft;
    case SDLK_RIGHT: return PcKey::kRight;
    case SDLK_HOME: return PcKey::kHome;
    case SDLK_END: return PcKey::kEnd;
    case SDLK_PAGEUP: return PcKey::kPgUp;
    case SDLK_PAGEDOWN: return PcKey::kPgDn;
    case SDLK_INSERT: return PcKey::kIns;
    case SDLK_DELETE: return PcKey::kDel;
    default: return PcKey::kNone;
  }
}

// The keypad is tried first, by scancode, so that its digits and signs stay apart from the same
// ones on the main keys. Letters, digits and F1 to F12 are runs of consecutive keycodes and are
// computed; whatever is left goes to the table, which gives kNone for a key it lacks.
PcKey PcKeyOf(SDL_Keycode keycode, int scancode) {
  if (const PcKey keypad = KeypadKeyOf(scancode); keypad != PcKey::kNone) return keypad;
  if (keycode >= SDLK_a && keycode <= SDLK_z) return LetterKey(static_cast<char>(keycode));
  if (keycode >= SDLK_0 && keycode <= SDLK_9) return DigitKey(keycode - SDLK_0);
  if (keycode >= SDLK_F1 && keycode <= SDLK_F12) return FunctionKey(keycode - SDLK_F1 + 1);
  return NamedKeyOf(keycode);
}

// AltGr (reported as the mode key, or as left Ctrl with right Alt on some
// systems) types characters: it counts as neither Ctrl nor Alt.
Modifiers ModifiersOf(Uint16 mod) {
  // Left Ctrl with right Alt clears both flags below, while left Ctrl with left Alt sets both.
  const bool alt_gr = (mod & KMOD_MODE) != 0 || ((mod & KMOD_LCTRL) && (mod & KMOD_RALT));
  Modifiers mods;
  mods.shift = (mod & KMOD_SHIFT) != 0;
  mods.ctrl = !alt_gr && (mod & KMOD_CTRL) != 0;
  mods.alt = !alt_gr && (mod & KMOD_ALT) != 0;
  mods.num_lock = (mod & KMOD_NUM) != 0;
  return mods;
}

class SdlKeyboard : public Keyboard {
 public:
  explicit SdlKeyboard(std::shared_ptr<SdlSession> session) : session_(std::move(session)) {}

  // Codes already waiting go out first, in the order pressed. Events are pumped only when the
  // queue is empty, and then it is tried once more, so the call returns "" at once instead of
  // waiting for a key.
  std::string inkey() override {
    std::string key = session_->keys().pop();
    if (!key.empty()) return key;
    session_->pump_events();
    return session_->keys().pop();
  }

 private:
  std::shared_ptr<SdlSession> session_;
};

}  // namespace

// SDL sends the key press before the text it types, so drop_text_ is settled here for the
// take_text that may follow. It is assigned on every press, not only set, so a flag left by a
// press that brought no text cannot swallow the text of a later key.
void KeyQueue::take_key_down(std::int32_t sdl_keycode, int sdl_scancode, std::uint16_t sdl_mod) {
  const PcKey key = PcKeyOf(sdl_keycode, sdl_scancode);
  const Modifiers mods = ModifiersOf(sdl_mod);
  drop_text_ = PcKeyTakesText(key, mods);
  const std::string code = PcKeyCode(key, mods);
  // An empty code must stay out of the queue: inkey() would take it for an empty queue.
  if (!code.empty()) push(code);
}

void KeyQueue::take_text(std::string_view utf8) {
  // The flag covers one text event; clearing it lets the next text through.
  if (drop_text_) {
    drop_text_ = false;
    return;
  }
  // Each CP437 character becomes a code of its own, so a longer text takes several places in the
  // queue.
  for (const char c : Cp437FromUtf8(utf8)) push(std::string(1, c));
}

std::string KeyQueue::pop() {
  // front() on an empty deque is undefined, so this test has to come first.
  if (codes_.empty()) return "";
  std::string code = std::move(codes_.front());
  codes_.pop_front();
  return code;
}

void KeyQueue::push(const std::string& code) {
  // With 16 codes waiting the new one is dropped and the older ones keep their places.
  if (codes_.size() < kCapacity) codes_.push_back(code);
}

std::unique_ptr<Keyboard> MakeSdlKeyboard(std::shared_ptr<SdlSession> session) {
  return std::make_unique<SdlKeyboard>(std::move(session));
}

}  // namespace platform
