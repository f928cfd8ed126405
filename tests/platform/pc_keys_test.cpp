// The PC key codes: what inkey() gives for each key and modifier, and which
// typed characters reach the program in code page 437.
#include "shared/platform/pc_keys.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "shared/platform/keys.h"

namespace platform {
namespace {

using keys::Extended;

constexpr Modifiers kPlain{};
constexpr Modifiers kShift{.shift = true};
constexpr Modifiers kCtrl{.ctrl = true};
constexpr Modifiers kAlt{.alt = true};
constexpr Modifiers kShiftAlt{.shift = true, .alt = true};
constexpr Modifiers kNumLock{.num_lock = true};
constexpr Modifiers kNumLockShift{.shift = true, .num_lock = true};
constexpr Modifiers kNumLockCtrl{.ctrl = true, .num_lock = true};
constexpr Modifiers kNumLockAlt{.alt = true, .num_lock = true};

std::string Char(int c) { return std::string(1, static_cast<char>(c)); }

// One expected answer of PcKeyCode(): empty when the key gives no code, one character, or the two
// bytes of Extended(). It has to be a std::string, since an extended code starts with NUL and a C
// string would end there.
struct CodeCase {
  const char* name;
  PcKey key;
  Modifiers mods;
  std::string code;
};

// Shown as bytes, so that a failure names the codes.
std::string Bytes(const std::string& text) {
  // The loop reads unsigned bytes, or 130 would show as -126 where char is signed. The Up key,
  // Extended(72), shows as 0 72.
  std::string shown;
  for (const unsigned char c : text) shown += std::to_string(c) + " ";
  return shown;
}

TEST(PcKeyCode, GivesThePcCodeOfEachKey) {
  // The function keys lie in banks of ten: F1 to F10 give 59 to 68, with Shift 84 to 93, with Ctrl
  // 94 to 103, with Alt 104 to 113. Both ends of each bank are tried. Unmodified letters and
  // digits expect an empty code because their character arrives as typed text instead.
  const CodeCase cases[] = {
      {"plain letter is typed text", PcKey::kA, kPlain, ""},
      {"shifted letter is typed text", PcKey::kA, kShift, ""},
      {"plain digit is typed text", PcKey::k5, kPlain, ""},
      {"Ctrl-A", PcKey::kA, kCtrl, Char(1)},
      {"Ctrl-C", PcKey::kC, kCtrl, Char(3)},
      {"Ctrl-Z", PcKey::kZ, kCtrl, Char(26)},
      {"Alt-X", PcKey::kX, kAlt, Extended(keys::kAltX)},
      {"Alt-Q", PcKey::kQ, kAlt, Extended(16)},
      {"Shift-Alt-M", PcKey::kM, kShiftAlt, Extended(50)},
      {"Alt-1", PcKey::k1, kAlt, Extended(120)},
      {"Alt-9", PcKey::k9, kAlt, Extended(128)},
      {"Alt-0", PcKey::k0, kAlt, Extended(129)},
      {"Ctrl-2 is NUL", PcKey::k2, kCtrl, Extended(3)},
      {"Alt-minus", PcKey::kMinus, kAlt, Extended(130)},
      {"Alt-equals", PcKey::kEquals, kAlt, Extended(131)},
      {"Ctrl-[ is Esc", PcKey::kLeftBracket, kCtrl, Char(27)},
      {"Ctrl-space", PcKey::kSpace, kCtrl, " "},
      {"F1", PcKey::kF1, kPlain, Extended(59)},
      {"F10", PcKey::kF10, kPlain, Extended(68)},
      {"Shift-F1", PcKey::kF1, kShift, Extended(84)},
      {"Shift-F10", PcKey::kF10, kShift, Extended(93)},
      {"Ctrl-F1", PcKey::kF1, kCtrl, Extended(94)},
      {"Ctrl-F10", PcKey::kF10, kCtrl, Extended(103)},
      {"Alt-F1", PcKey::kF1, kAlt, Extended(104)},
      {"Alt-F10", PcKey::kF10, kAlt, Extended(113)},
      {"F11", PcKey::kF11, kPlain, Extended(133)},
      {"Shift-F12", PcKey::kF12, kShift, Extended(136)},
      {"Up", PcKey::kUp, kPlain, Extended(72)},
      {"Down", PcKey::kDown, kPlain, Extended(80)},
      {"Left", PcKey::kLeft, kPlain, Extended(75)},
      {"Right", PcKey::kRight, kPlain, Extended(77)},
      {"Home", PcKey::kHome, kPlain, Extended(71)},
      {"End", PcKey::kEnd, kPlain, Extended(79)},
      {"PgUp", PcKey::kPgUp, kPlain, Extended(73)},
      {"PgDn", PcKey::kPgDn, kPlain, Extended(81)},
      {"Ins", PcKey::kIns, kPlain, Extended(82)},
      {"Del", PcKey::kDel, kPlain, Extended(83)},
      {"Shift-Up is Up", PcKey::kUp, kShift, Extended(72)},
      {"Ctrl-Left", PcKey::kLeft, kCtrl, Extended(115)},
      {"Ctrl-Right", PcKey::kRight, kCtrl, Extended(116)},
      {"Ctrl-End", PcKey::kEnd, kCtrl, Extended(117)},
      {"Ctrl-PgDn", PcKey::kPgDn, kCtrl, Extended(118)},
      {"Ctrl-Home", PcKey::kHome, kCtrl, Extended(119)},
      {"Ctrl-PgUp", PcKey::kPgUp, kCtrl, Extended(132)},
      {"Alt-Up", PcKey::kUp, kAlt, Extended(152)},
      {"Enter", PcKey::kEnter, kPlain, Char(13)},
      {"Ctrl-Enter", PcKey::kEnter, kCtrl, Char(10)},
      {"Esc", PcKey::kEsc, kPlain, Char(27)},
      {"Tab", PcKey::kTab, kPlain, Char(9)},
      {"Shift-Tab", PcKey::kTab, kShift, Extended(15)},
      {"Backspace", PcKey::kBackspace, kPlain, Char(8)},
      {"Ctrl-Backspace", PcKey::kBackspace, kCtrl, Char(127)},
      {"unknown key", PcKey::kNone, kCtrl, ""},
  };
  for (const CodeCase& c : cases) {
    EXPECT_EQ(Bytes(PcKeyCode(c.key, c.mods)), Bytes(c.code)) << c.name;
  }
}

// NumLock and Shift cancel each other: either one alone gives the digit, both or neither the
// cursor key. Ctrl is stronger than NumLock and picks the Ctrl-cursor code, while Alt silences the
// keypad digit. The 5 has no cursor key under it, so without NumLock it gives nothing.
TEST(PcKeyCode, KeypadFollowsNumLockAndShift) {
  const CodeCase cases[] = {
      {"NumLock: digit", PcKey::kKp8, kNumLock, "8"},
      {"NumLock: zero", PcKey::kKp0, kNumLock, "0"},
      {"NumLock: period", PcKey::kKpPeriod, kNumLock, "."},
      {"no NumLock: Up", PcKey::kKp8, kPlain, Extended(keys::kUp)},
      {"no NumLock: Down", PcKey::kKp2, kPlain, Extended(keys::kDown)},
      {"no NumLock: Left", PcKey::kKp4, kPlain, Extended(keys::kLeft)},
      {"no NumLock: Right", PcKey::kKp6, kPlain, Extended(keys::kRight)},
      {"no NumLock: Home", PcKey::kKp7, kPlain, Extended(keys::kHome)},
      {"no NumLock: End", PcKey::kKp1, kPlain, Extended(keys::kEnd)},
      {"no NumLock: PgUp", PcKey::kKp9, kPlain, Extended(keys::kPgUp)},
      {"no NumLock: PgDn", PcKey::kKp3, kPlain, Extended(keys::kPgDn)},
      {"no NumLock: Ins", PcKey::kKp0, kPlain, Extended(keys::kIns)},
      {"no NumLock: Del", PcKey::kKpPeriod, kPlain, Extended(keys::kDel)},
      {"no NumLock: 5 gives nothing", PcKey::kKp5, kPlain, ""},
      {"NumLock with Shift: cursor", PcKey::kKp8, kNumLockShift, Extended(keys::kUp)},
      {"Shift without NumLock: digit", PcKey::kKp8, kShift, "8"},
      {"Ctrl: Ctrl-cursor even with NumLock", PcKey::kKp4, kNumLockCtrl, Extended(keys::kCtrlLeft)},
      {"Alt: nothing", PcKey::kKp4, kNumLockAlt, ""},
      {"keypad Enter", PcKey::kKpEnter, kPlain, Char(13)},
      {"keypad plus", PcKey::kKpPlus, kPlain, "+"},
      {"keypad divide", PcKey::kKpDivide, kNumLock, "/"},
  };
  for (const CodeCase& c : cases) {
    EXPECT_EQ(Bytes(PcKeyCode(c.key, c.mods)), Bytes(c.code)) << c.name;
  }
}

// Scan codes run without gaps along each row of letters, so a letter's code is the first of its
// row plus its place in it. M is seventh in the row from Z: 44 + 6 = 50, the value expected for
// Shift-Alt-M in the table above.
TEST(PcKeyCode, EveryLetterHasItsCtrlAndAltCode) {
  const std::string rows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
  const int first_scan[] = {16, 30, 44};
  for (int r = 0; r < 3; ++r) {
    for (std::size_t i = 0; i < rows[r].size(); ++i) {
      const char letter = rows[r][i];
      const int scan = first_scan[r] + static_cast<int>(i);
      EXPECT_EQ(keys::AltLetterScan(letter), scan) << letter;
      EXPECT_EQ(PcKeyCode(LetterKey(letter), kAlt), Extended(static_cast<unsigned char>(scan))) << letter;
      EXPECT_EQ(PcKeyCode(LetterKey(letter), kCtrl), keys::Ctrl(letter)) << letter;
    }
  }
  // Lower case counts as upper case, and X is 44 + 1 = 45. Anything but a letter gives 0; '@' is
  // tried because it sits just before 'A' in ASCII, at the edge of the range.
  EXPECT_EQ(keys::AltLetterScan('x'), keys::kAltX);
  EXPECT_EQ(keys::AltLetterScan('1'), 0);
  EXPECT_EQ(keys::AltLetterScan('@'), 0);
}

// A number outside a family's range gives kNone, not a neighbouring key of the enumeration. Digits
// end at 9, so 10 is refused; function keys count from 1, so 0 is refused.
TEST(PcKeyCode, KeyNamesCountFromTheirFirst) {
  EXPECT_EQ(LetterKey('q'), PcKey::kQ);
  EXPECT_EQ(LetterKey('Q'), PcKey::kQ);
  EXPECT_EQ(LetterKey('!'), PcKey::kNone);
  EXPECT_EQ(DigitKey(7), PcKey::k7);
  EXPECT_EQ(DigitKey(10), PcKey::kNone);
  EXPECT_EQ(FunctionKey(12), PcKey::kF12);
  EXPECT_EQ(FunctionKey(0), PcKey::kNone);
  EXPECT_EQ(KeypadDigitKey(9), PcKey::kKp9);
  EXPECT_EQ(KeypadDigitKey(-1), PcKey::kNone);
}

// One press can bring both a key code and a typed character. True means the character is dropped;
// otherwise a keypad 8 would arrive twice, once from PcKeyCode() and once as text. With Ctrl or
// Alt the answer is true even when there is no code to give, as for Ctrl-1.
TEST(PcKeyTakesText, DropsTheTextOfPressesThatGaveTheirOwnCode) {
  struct Case {
    const char* name;
    PcKey key;
    Modifiers mods;
    bool takes;
  };
  const Case cases[] = {
      {"plain letter types", PcKey::kA, kPlain, false},
      {"shifted letter types", PcKey::kA, kShift, false},
      {"space types", PcKey::kSpace, kPlain, false},
      {"unknown key types", PcKey::kNone, kShift, false},
      {"Ctrl-letter", PcKey::kC, kCtrl, true},
      {"Alt-digit", PcKey::k3, kAlt, true},
      {"Ctrl-digit without a code", PcKey::k1, kCtrl, true},
      {"Ctrl with an unknown key", PcKey::kNone, kCtrl, true},
      {"keypad digit", PcKey::kKp8, kNumLock, true},
      {"keypad plus", PcKey::kKpPlus, kPlain, true},
      {"F1", PcKey::kF1, kPlain, true},
  };
  for (const Case& c : cases) EXPECT_EQ(PcKeyTakesText(c.key, c.mods), c.takes) << c.name;
}

TEST(Cp437FromUtf8, KeepsWhatCodePage437HasAndDropsTheRest) {
  struct Case {
    const char* name;
    std::string utf8;
    std::string cp437;
  };
  // Some literals are split because a hex escape swallows the hex digits after it, and a and b are
  // such digits. A lead byte without its continuation is dropped alone, so the b after it
  // survives. The smiley is character 1 in code page 437, the same number as Ctrl-A, and would
  // pass for that key.
  const Case cases[] = {
      {"ASCII", "Ab1 ~", "Ab1 ~"},
      {"e acute", "\xc3\xa9", Char(130)},
      {"n tilde", "\xc3\xb1", Char(164)},
      {"degree sign", "\xc2\xb0", Char(248)},
      {"right guillemet", "\xc2\xbb", Char(175)},
      {"identical to", "\xe2\x89\xa1", Char(240)},
      {"euro sign is not in CP437", "x\xe2\x82\xacy", "xy"},
      {"emoji", "\xf0\x9f\x98\x80", ""},
      {"control characters", "\x01\x1b\x7f", ""},
      {"smiley glyph is not a control key", "\xe2\x98\xba", ""},
      {"stray bytes", "\xff\xfe" "a", "a"},
      {"overlong slash", "\xc0\xaf", ""},
      {"surrogate", "\xed\xa0\x80", ""},
      {"cut short", "a\xc3", "a"},
      {"lead without continuation", "\xc3" "b", "b"},
  };
  for (const Case& c : cases) EXPECT_EQ(Bytes(Cp437FromUtf8(c.utf8)), Bytes(c.cp437)) << c.name;
}

TEST(Cp437FromUtf8, AnyBytesGiveOnlyPrintableCharacters) {
  // The fixed seed makes a failure come back on the next run. Lengths go round from 0 to 11 bytes,
  // so the empty string is covered too.
  std::mt19937 random(7);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int round = 0; round < 2000; ++round) {
    std::string text(static_cast<std::size_t>(round % 12), '\0');
    for (char& c : text) c = static_cast<char>(byte(random));
    for (const unsigned char c : Cp437FromUtf8(text)) {
      // Below 32 and at 127 lie codes that PcKeyCode() gives for keys such as Enter, Esc and
      // Ctrl-Backspace, so text must not produce them.
      EXPECT_TRUE(c >= 32 && c != 127) << Bytes(text);
    }
  }
}

TEST(PcKeyCode, EveryKeyAndModifierGivesAWellFormedCode) {
  // The loop ends at kKpDivide, so a key with a higher number in the enumeration is not covered
  // unless this bound moves with it.
  for (int k = 0; k <= static_cast<int>(PcKey::kKpDivide); ++k) {
    // The four low bits of m stand for the four modifiers, so 0 to 15 runs through every
    // combination; m = 5 is Shift with Alt.
    for (int m = 0; m < 16; ++m) {
      const Modifiers mods{.shift = (m & 1) != 0, .ctrl = (m & 2) != 0, .alt = (m & 4) != 0,
                           .num_lock = (m & 8) != 0};
      const std::string code = PcKeyCode(static_cast<PcKey>(k), mods);
      // NUL may only lead an extended code: a lone NUL is malformed, and so is a pair that ends in
      // NUL. Ctrl-2 passes because it is Extended(3).
      const bool one_character = code.size() == 1 && code[0] != '\0';
      const bool extended = code.size() == 2 && code[0] == '\0' && code[1] != '\0';
      EXPECT_TRUE(code.empty() || one_character || extended) << k << " " << m << ": " << Bytes(code);
    }
  }
}

}  // namespace
}  // namespace platform
