#pragma once
// Key codes as inkey() returns them: one character for an ordinary key, or NUL
// followed by the PC keyboard scan code for function, cursor, Alt and Ctrl keys.
#include <string>

namespace platform::keys {

// Scan codes of the extended keys (second byte after NUL).
enum Scan : unsigned char {
  kShiftTab = 15,
  kAltQ = 16, kAltW = 17, kAltE = 18, kAltR = 19, kAltT = 20, kAltY = 21, kAltU = 22,
  kAltI = 23, kAltO = 24, kAltP = 25,
  kAltA = 30, kAltS = 31, kAltD = 32, kAltF = 33, kAltG = 34, kAltH = 35, kAltJ = 36,
  kAltK = 37, kAltL = 38,
  kAltZ = 44, kAltX = 45, kAltC = 46, kAltV = 47, kAltB = 48, kAltN = 49, kAltM = 50,
  kF1 = 59, kF2 = 60, kF3 = 61, kF4 = 62, kF5 = 63, kF6 = 64, kF7 = 65, kF8 = 66,
  kF9 = 67, kF10 = 68,
  kHome = 71, kUp = 72, kPgUp = 73, kLeft = 75, kRight = 77, kEnd = 79, kDown = 80,
  kPgDn = 81, kIns = 82, kDel = 83,
  kShiftF1 = 84,  // Shift-F1..Shift-F10 are 84..93
  kCtrlF1 = 94,   // Ctrl-F1..Ctrl-F10 are 94..103
  kAltF1 = 104,   // Alt-F1..Alt-F10 are 104..113
  kCtrlLeft = 115, kCtrlRight = 116, kCtrlEnd = 117, kCtrlPgDn = 118, kCtrlHome = 119,
  kAlt1 = 120,    // Alt-1..Alt-0 are 120..129
  kCtrlPgUp = 132,
};

// Ordinary control characters.
inline constexpr char kBackspace = 8;
inline constexpr char kTab = 9;
inline constexpr char kCtrlEnter = 10;  // Ctrl-Enter gives a line feed
inline constexpr char kEnter = 13;
inline constexpr char kEsc = 27;

// The two-character text of an extended key.
inline std::string Extended(unsigned char scan) { return std::string(1, '\0') + static_cast<char>(scan); }
inline std::string Ctrl(char letter) { return std::string(1, static_cast<char>(letter - 'A' + 1)); }

// Scan code of Alt with a letter, 0 when the letter has none.
unsigned char AltLetterScan(char upper_letter);

}  // namespace platform::keys
