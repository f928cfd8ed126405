#pragma once
// The PC keyboard as inkey() codes: which code a key gives with Shift, Ctrl,
// Alt and NumLock, and which typed characters exist in code page 437.  Pure
// functions over our own key names, so that a window front end only has to
// name the key that went down.
#include <string>
#include <string_view>

namespace platform {

// The keys of a PC keyboard that inkey() can tell apart.  Letters, digits and
// the keypad digits are contiguous so that the helpers below can count.
enum class PcKey {
  kNone,
  kA, kB, kC, kD, kE, kF, kG, kH, kI, kJ, kK, kL, kM,
  kN, kO, kP, kQ, kR, kS, kT, kU, kV, kW, kX, kY, kZ,
  k0, k1, k2, k3, k4, k5, k6, k7, k8, k9,
  kSpace, kMinus, kEquals, kLeftBracket, kBackslash, kRightBracket,
  kEnter, kEsc, kTab, kBackspace,
  kF1, kF2, kF3, kF4, kF5, kF6, kF7, kF8, kF9, kF10, kF11, kF12,
  kUp, kDown, kLeft, kRight, kHome, kEnd, kPgUp, kPgDn, kIns, kDel,
  kKp0, kKp1, kKp2, kKp3, kKp4, kKp5, kKp6, kKp7, kKp8, kKp9,
  kKpPeriod, kKpEnter, kKpPlus, kKpMinus, kKpMultiply, kKpDivide,
};

struct Modifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  bool num_lock = false;
};

// Key names for a letter ('a'..'z' or 'A'..'Z'), a digit (0..9), a function
// key (1..12) and a keypad digit (0..9); kNone when out of range.
PcKey LetterKey(char letter);
PcKey DigitKey(int digit);
PcKey FunctionKey(int number);
PcKey KeypadDigitKey(int digit);

// The inkey() code of a key going down with these modifiers: one character,
// NUL + scan code, or "" when the key gives nothing by itself.  Plain typing
// keys (letters, digits, punctuation without Ctrl or Alt) give "": their
// character comes as typed text, in the keyboard layout the user has.
std::string PcKeyCode(PcKey key, Modifiers mods);

// True when the typed text that a window system sends right after this key
// press belongs to the press and must be dropped: the press gave its own code,
// or Ctrl or Alt was held (with any key, even one that has no code).
bool PcKeyTakesText(PcKey key, Modifiers mods);

// Typed UTF-8 text as code page 437 characters.  Characters that code page 437
// lacks, control characters and malformed UTF-8 bytes are dropped.
std::string Cp437FromUtf8(std::string_view utf8);

}  // namespace platform
