// PC keyboard codes.  The extended codes are those of the PC BIOS keyboard
// service for the enhanced (101-key) keyboard: F11/F12, Ctrl-Up and the Alt
// cursor keys only exist there.
#include "shared/platform/pc_keys.h"

#include "shared/platform/font.h"
#include "shared/platform/keys.h"

namespace platform {

namespace keys {

// Turns a key press with its modifiers into an inkey() code, and typed UTF-8 into code page 437
// bytes. PcKeyCode finds the key's group by its position in the PcKey enum and hands it to that
// group's function; where modifiers matter, Alt wins over Ctrl and Ctrl over Shift, and "" means
// the press has no code. PcKeyTakesText builds on that result. Range checks and offsets rest on
// the order of PcKey's enumerators, so reordering them changes the codes. No state is kept between
// calls.
unsigned char AltLetterScan(char upper_letter) {
  // A table is needed because scan codes follow a key's place on the keyboard, not the alphabet.
  static constexpr unsigned char kScanOfLetter[26] = {
      kAltA, kAltB, kAltC, kAltD, kAltE, kAltF, kAltG, kAltH, kAltI, kAltJ, kAltK, kAltL, kAltM,
      kAltN, kAltO, kAltP, kAltQ, kAltR, kAltS, kAltT, kAltU, kAltV, kAltW, kAltX, kAltY, kAltZ};
  if (upper_letter >= 'a' && upper_letter <= 'z') upper_letter = static_cast<char>(upper_letter - 'a' + 'A');
  // Besides answering 0 for a non-letter, this keeps the table index within 0..25.
  if (upper_letter < 'A' || upper_letter > 'Z') return 0;
  return kScanOfLetter[upper_letter - 'A'];
}

}  // namespace keys

namespace {

using keys::Extended;

// Enhanced-keyboard scan codes that keys.h has no name for.
constexpr unsigned char kAltBackspace = 14;
constexpr unsigned char kAltLeftBracket = 26;
constexpr unsigned char kAltRightBracket = 27;
constexpr unsigned char kAltEnter = 28;
constexpr unsigned char kAltBackslash = 43;
constexpr unsigned char kAltMinus = 130;
constexpr unsigned char kAltEquals = 131;
constexpr unsigned char kF11 = 133;        // F11, F12 are 133, 134
constexpr unsigned char kShiftF11 = 135;   // 135, 136
constexpr unsigned char kCtrlF11 = 137;    // 137, 138
constexpr unsigned char kAltF11 = 139;     // 139, 140
constexpr unsigned char kCtrlTab = 148;
constexpr unsigned char kAltTab = 165;
// A plain character, not a scan code, so it is returned without the NUL in front.
constexpr char kCtrlBackspace = 127;

int Index(PcKey key) { return static_cast<int>(key); }
int Offset(PcKey key, PcKey first) { return Index(key) - Index(first); }
// Both ends are included, and the test is only as good as the enum's declaration order.
bool InRange(PcKey key, PcKey first, PcKey last) {
  return Index(key) >= Index(first) && Index(key) <= Index(last);
}
// Does no range check: the cast would accept any number, so callers test n first. Nth(kA, 2) is
// kC.
PcKey Nth(PcKey first, int n) { return static_cast<PcKey>(Index(first) + n); }

std::string LetterCode(int index, Modifiers mods) {
  const char upper = static_cast<char>('A' + index);
  if (mods.alt) return Extended(keys::AltLetterScan(upper));
  if (mods.ctrl) return keys::Ctrl(upper);
  return "";
}

// Alt-1..Alt-9, Alt-0; Ctrl-2 is the NUL character key and Ctrl-6 gives 30.
std::string DigitCode(int digit, Modifiers mods) {
  // The Alt codes run 1..9 and then 0, so digit 1 maps to offset 0, 9 to 8 and 0 to 9.
  if (mods.alt) return Extended(static_cast<unsigned char>(keys::kAlt1 + (digit + 9) % 10));
  if (mods.ctrl && digit == 2) return Extended(3);
  if (mods.ctrl && digit == 6) return std::string(1, '\x1e');
  // Ctrl with another digit also ends here, yet PcKeyTakesText still reports true for it.
  return "";
}

std::string FunctionCode(int number, Modifiers mods) {
  const int i = number - 1;
  // F11 and F12 have their own blocks of codes, so they count from 11 instead of 1: Shift-F12 has
  // j = 1 and gives 135 + 1 = 136.
  if (number >= 11) {
    const int j = number - 11;
    if (mods.alt) return Extended(static_cast<unsigned char>(kAltF11 + j));
    if (mods.ctrl) return Extended(static_cast<unsigned char>(kCtrlF11 + j));
    if (mods.shift) return Extended(static_cast<unsigned char>(kShiftF11 + j));
    return Extended(static_cast<unsigned char>(kF11 + j));
  }
  if (mods.alt) return Extended(static_cast<unsigned char>(keys::kAltF1 + i));
  if (mods.ctrl) return Extended(static_cast<unsigned char>(keys::kCtrlF1 + i));
  if (mods.shift) return Extended(static_cast<unsigned char>(keys::kShiftF1 + i));
  return Extended(static_cast<unsigned char>(keys::kF1 + i));
}

// One row per cursor key, with its scan code alone, with Ctrl and with Alt; KeypadCode reaches the
// same rows through CursorCode.
struct CursorCodes {
  PcKey key;
  unsigned char plain;
  unsigned char ctrl;
  unsigned char alt;
};
constexpr CursorCodes kCursorCodes[] = {
    {PcKey::kUp, keys::kUp, 141, 152},
    {PcKey::kDown, keys::kDown, 145, 160},
    {PcKey::kLeft, keys::kLeft, keys::kCtrlLeft, 155},
    {PcKey::kRight, keys::kRight, keys::kCtrlRight, 157},
    {PcKey::kHome, keys::kHome, keys::kCtrlHome, 151},
    {PcKey::kEnd, keys::kEnd, keys::kCtrlEnd, 159},
    {PcKey::kPgUp, keys::kPgUp, keys::kCtrlPgUp, 153},
    {PcKey::kPgDn, keys::kPgDn, keys::kCtrlPgDn, 161},
    {PcKey::kIns, keys::kIns, 146, 162},
    {PcKey::kDel, keys::kDel, 147, 163},
};

// Shift does not change a cursor key.
std::string CursorCode(PcKey key, Modifiers mods) {
  for (const CursorCodes& codes : kCursorCodes) {
    if (codes.key != key) continue;
    if (mods.alt) return Extended(codes.alt);
    if (mods.ctrl) return Extended(codes.ctrl);
    return Extended(codes.plain);
  }
  // Reached for kNone, which is what keypad 5 stands for when it is not a digit.
  return "";
}

// The keypad gives digits when NumLock is on and Shift is up (or NumLock off
// and Shift down), else the cursor key printed under the digit.  Ctrl always
// gives the Ctrl-cursor key; Alt with the keypad (the PC's entry of a
// character by its decimal number) gives nothing.
std::string KeypadCode(PcKey key, Modifiers mods) {
  // Indexed by the digit on the key: 7 is Home, and 5 has no cursor key under it.
  static constexpr PcKey kCursorOfDigit[10] = {
      PcKey::kIns, PcKey::kEnd, PcKey::kDown, PcKey::kPgDn, PcKey::kLeft,
      PcKey::kNone, PcKey::kRight, PcKey::kHome, PcKey::kUp, PcKey::kPgUp};
  if (mods.alt) return "";
  const bool period = key == PcKey::kKpPeriod;
  // The period follows kKp9 in the enum, so its offset would be 10, one past the table; it must be
  // singled out before the lookup.
  const PcKey cursor = period ? PcKey::kDel : kCursorOfDigit[Offset(key, PcKey::kKp0)];
  // Unequal means exactly one of the two is on, so Shift reverses whatever NumLock says.
  const bool digits = mods.num_lock != mods.shift;
  if (digits && !mods.ctrl) return period ? "." : std::string(1, static_cast<char>('0' + Offset(key, PcKey::kKp0)));
  // Only Ctrl needs passing on: Alt has already returned and Shift has done its work in choosing
  // digits or cursor.
  return CursorCode(cursor, Modifiers{.ctrl = mods.ctrl});
}

std::string PunctuationCode(PcKey key, Modifiers mods) {
  // A ctrl of 0 means that Ctrl with this key has no code.
  struct Codes { PcKey key; char ctrl; unsigned char alt; };
  static constexpr Codes kCodes[] = {
      {PcKey::kSpace, ' ', 0},        {PcKey::kMinus, '\x1f', kAltMinus},
      {PcKey::kEquals, 0, kAltEquals}, {PcKey::kLeftBracket, '\x1b', kAltLeftBracket},
      {PcKey::kBackslash, '\x1c', kAltBackslash}, {PcKey::kRightBracket, '\x1d', kAltRightBracket},
  };
  for (const Codes& codes : kCodes) {
    if (codes.key != key) continue;
    // Must come before the Alt line, which would otherwise build an extended code from the 0 in
    // the space row.
    if (key == PcKey::kSpace && (mods.alt || mods.ctrl)) return " ";
    if (mods.alt) return Extended(codes.alt);
    // Ctrl-Equals fails this test, matches no later row and so ends in "".
    if (mods.ctrl && codes.ctrl != 0) return std::string(1, codes.ctrl);
  }
  return "";
}

// Takes whatever PcKeyCode's range tests leave over, including kNone, which falls to the default.
std::string EditingKeyCode(PcKey key, Modifiers mods) {
  switch (key) {
    case PcKey::kEnter:
    case PcKey::kKpEnter:
      if (mods.alt) return Extended(kAltEnter);
      return std::string(1, mods.ctrl ? keys::kCtrlEnter : keys::kEnter);
    case PcKey::kEsc: return std::string(1, keys::kEsc);
    case PcKey::kTab:
      if (mods.alt) return Extended(kAltTab);
      if (mods.ctrl) return Extended(kCtrlTab);
      if (mods.shift) return Extended(keys::kShiftTab);
      return std::string(1, keys::kTab);
    case PcKey::kBackspace:
      if (mods.alt) return Extended(kAltBackspace);
      return std::string(1, mods.ctrl ? kCtrlBackspace : keys::kBackspace);
    // The keypad operators give their character here whatever the modifiers, so PcKeyTakesText is
    // true for them and the typed text that follows is not taken as a second character.
    case PcKey::kKpPlus: return "+";
    case PcKey::kKpMinus: return "-";
    case PcKey::kKpMultiply: return "*";
    case PcKey::kKpDivide: return "/";
    default: return "";
  }
}

// Code page 437 character of a Unicode code point, -1 when it has none.  The
// control range and 127 are left out: typed text never gives a control key.
int Cp437Of(char32_t code_point) {
  if (code_point >= 0x20 && code_point < 0x7f) return static_cast<int>(code_point);
  // Only the upper half needs a search, since 0x20..0x7e are the same in both sets. U+00E9 is
  // found at 130.
  for (int c = 128; c < 256; ++c) {
    if (kCp437ToUnicode[c] == code_point) return c;
  }
  return -1;
}

// Decodes one UTF-8 sequence at *pos and moves past it.  False for a
// malformed sequence, which is skipped one byte at a time.
bool NextCodePoint(std::string_view text, std::size_t* pos, char32_t* code_point) {
  // The caller must keep *pos below text.size(), as this byte is read unchecked.
  const auto lead = static_cast<unsigned char>(text[*pos]);
  int length = 0;
  char32_t value = 0;
  // The lead byte gives the length and the top bits of the value. C3 A9 starts with 3, then (3 <<
  // 6) | 0x29 makes 0xE9. C0 and C1 are refused because they could only spell values below 0x80 in
  // two bytes.
  if (lead < 0x80) { length = 1; value = lead; }
  else if (lead >= 0xc2 && lead < 0xe0) { length = 2; value = lead & 0x1f; }
  else if (lead >= 0xe0 && lead < 0xf0) { length = 3; value = lead & 0x0f; }
  else if (lead >= 0xf0 && lead < 0xf5) { length = 4; value = lead & 0x07; }
  // Length 0 is a stray continuation byte or an impossible lead; the second test stops a sequence
  // cut off by the end of the text before its bytes are read.
  if (length == 0 || *pos + length > text.size()) { ++*pos; return false; }
  for (int i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[*pos + i]);
    // Stepping over the lead alone lets the offending byte be tried next as a lead of its own.
    if ((next & 0xc0) != 0x80) { ++*pos; return false; }
    value = (value << 6) | (next & 0x3f);
  }
  // Smallest value allowed for each length, so longer spellings of a small value fail: E0 80 80
  // decodes to 0, below 0x800. Surrogates and values past 0x10ffff fail too.
  static constexpr char32_t kLeast[5] = {0, 0, 0x80, 0x800, 0x10000};
  const bool valid = value >= kLeast[length] && value <= 0x10ffff && (value < 0xd800 || value > 0xdfff);
  if (!valid) { ++*pos; return false; }
  *pos += length;
  *code_point = value;
  return true;
}

}  // namespace

PcKey LetterKey(char letter) {
  if (letter >= 'a' && letter <= 'z') return Nth(PcKey::kA, letter - 'a');
  if (letter >= 'A' && letter <= 'Z') return Nth(PcKey::kA, letter - 'A');
  return PcKey::kNone;
}

PcKey DigitKey(int digit) { return digit >= 0 && digit <= 9 ? Nth(PcKey::k0, digit) : PcKey::kNone; }

PcKey FunctionKey(int number) {
  return number >= 1 && number <= 12 ? Nth(PcKey::kF1, number - 1) : PcKey::kNone;
}

PcKey KeypadDigitKey(int digit) {
  return digit >= 0 && digit <= 9 ? Nth(PcKey::kKp0, digit) : PcKey::kNone;
}

std::string PcKeyCode(PcKey key, Modifiers mods) {
  if (InRange(key, PcKey::kA, PcKey::kZ)) return LetterCode(Offset(key, PcKey::kA), mods);
  if (InRange(key, PcKey::k0, PcKey::k9)) return DigitCode(Offset(key, PcKey::k0), mods);
  if (InRange(key, PcKey::kSpace, PcKey::kRightBracket)) return PunctuationCode(key, mods);
  // FunctionCode takes the number printed on the key, hence the 1 added to the offset.
  if (InRange(key, PcKey::kF1, PcKey::kF12)) return FunctionCode(Offset(key, PcKey::kF1) + 1, mods);
  if (InRange(key, PcKey::kUp, PcKey::kDel)) return CursorCode(key, mods);
  // The range stops at the period, so keypad Enter and the operators go on to EditingKeyCode.
  if (InRange(key, PcKey::kKp0, PcKey::kKpPeriod)) return KeypadCode(key, mods);
  return EditingKeyCode(key, mods);
}

bool PcKeyTakesText(PcKey key, Modifiers mods) {
  // A plain letter gives false, so its typed text is kept; plain Enter has a code of its own and
  // gives true.
  return mods.ctrl || mods.alt || !PcKeyCode(key, mods).empty();
}

std::string Cp437FromUtf8(std::string_view utf8) {
  std::string cp437;
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    char32_t code_point = 0;
    // NextCodePoint has already moved pos past the bad byte, so skipping it cannot loop forever.
    if (!NextCodePoint(utf8, &pos, &code_point)) continue;
    const int c = Cp437Of(code_point);
    if (c >= 0) cp437.push_back(static_cast<char>(c));
  }
  return cp437;
}

}  // namespace platform
