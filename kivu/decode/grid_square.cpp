// Maidenhead locators as degrees, and degrees as the latitude/longitude text
// of a position record.
//
//   [FN42ab] from KB3GRD  ->  4203.8 N/07158.2 W (six characters)
//   [FN42]   from KB4GRD  ->  4219.  N/07039.  W (four characters)
//   The locator text counts from the character before it ("[", or the ">"
//   of a destination locator as in ">EN34FX:"), case-blind:
//   2  longitude field, A-R: 180 degrees west less 20 per letter
//   3  latitude field, A-R: 90 south plus 10 per letter
//   4  longitude square digit (2 degrees each)
//   5  latitude square digit (1 degree each)
//   6-7  sub-square letters, 5' of longitude and 2.5' of latitude each;
//        a "]" at 6 ends a four-character locator
//   Squares 4 and 5 must be digits and the result on the globe, else the
//   locator is no fix.
// Quirks: stations in one square would stand on one point, so the first
// four characters of the call spread them around it (less so in a
// six-character square); a "^" + beam + power code at
// the end of a six-character report is a meteor-scatter note.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "kivu/decode/position.h"
#include "kivu/model/lat_lon_text.h"
#include "shared/text/basic.h"

namespace kivu {
namespace {

// The character code of text position pos (1-based), upper-cased; a blank
// when the text is shorter.
int CodeAt(std::string_view text, int pos) {
  if (pos < 1 || static_cast<std::size_t>(pos) > text.size()) return ' ';
  const auto code = static_cast<unsigned char>(text[static_cast<std::size_t>(pos) - 1]);
  return code >= 'a' && code <= 'z' ? code - 'a' + 'A' : code;
}

bool IsDigit(int code) { return code >= '0' && code <= '9'; }

// The sub-square and the call-sign spread of a six-character locator.
void SixCharacterSquare(std::string_view locator, std::string_view call, GridFix& fix) {
  const int c5 = CodeAt(locator, 6);
  const int c6 = CodeAt(locator, 7);
  fix.lon_deg -= (5.0 * c5 - 325) / 60 + 0.02;
  fix.lat_deg += (c6 - 65) * 2.5 / 60 + 0.01;
  fix.lon_deg -= (CodeAt(call, 3) + CodeAt(call, 4) - 110) / 1200.0;
  fix.lat_deg += (CodeAt(call, 2) + CodeAt(call, 1) - 110) / 2400.0;
  fix.precision = 8;
  fix.six_characters = true;
}

// The call-sign spread inside a four-character square.
void FourCharacterSquare(std::string_view call, GridFix& fix) {
  fix.lon_deg -= 0.5 + (CodeAt(call, 4) + CodeAt(call, 3) - 96) / 32.0;
  fix.lat_deg += (CodeAt(call, 2) + CodeAt(call, 1) - 110) / 96.0;
  fix.precision = 128;
}

// The meteor-scatter beam and power code after a "^": beam in tens of
// degrees (digits and letters, 1..36), power as a power of two of 100 W.
std::string MeteorNote(char beam_code, char power_code) {
  int beam = static_cast<unsigned char>(beam_code) - 48;
  if (beam > 16) beam -= 7;
  const int beam_deg = beam >= 1 && beam <= 36 ? beam * 10 : 0;
  const int power = static_cast<unsigned char>(power_code) - 48;
  const long power_w = power >= 1 && power <= 9 ? (1L << power) * 100 : 0;
  char text[64];
  std::snprintf(text, sizeof text, "G%03d/%03ld watts Meteor Scatter!", beam_deg, power_w);
  return text;
}

}  // namespace

GridFix GridToDegrees(std::string_view locator, std::string_view call) {
  GridFix fix;
  fix.lon_deg = 1480 - 20.0 * CodeAt(locator, 2);
  fix.lat_deg = 10.0 * CodeAt(locator, 3) - 740;
  const int c3 = CodeAt(locator, 4);
  const int c4 = CodeAt(locator, 5);
  const bool digits = IsDigit(c3) && IsDigit(c4);
  if (digits) {
    fix.lon_deg -= 2.0 * (c3 - 48);
    fix.lat_deg += c4 - 48;
  }
  if (textutil::MidView(locator, 6, 1) == "]") {
    FourCharacterSquare(call, fix);
  } else {
    SixCharacterSquare(locator, call, fix);
  }
  fix.valid = digits && std::fabs(fix.lat_deg) < 90 && std::fabs(fix.lon_deg) < 180;
  return fix;
}

std::string GridComment(const GridFix& fix, std::string_view info) {
  if (!fix.valid) return "c";
  std::string note;
  if (!fix.six_characters) {
    note += 'q';
    note += textutil::MidView(info, 7);
  } else if (info.size() >= 3 && info[info.size() - 3] == '^') {
    note = MeteorNote(info[info.size() - 2], info[info.size() - 1]);
  } else {
    note += 'G';
    note += textutil::MidView(info, 10);
  }
  note.append(36, '.');
  return note;
}

std::string DegreesToText(double lat_deg, double lon_deg) {
  const PositionChars text = DegreesToChars(lat_deg, lon_deg);
  return std::string(text.data(), text.size());
}

PositionChars DegreesToChars(double lat_deg, double lon_deg) {
  if (!std::isfinite(lat_deg) || !std::isfinite(lon_deg)) lat_deg = lon_deg = 0;
  lat_deg = std::fmax(-90.0, std::fmin(90.0, lat_deg));
  // West from 0 to 180, East beyond: 360 - the value.
  double west_deg = std::fmod(lon_deg, 360.0);
  if (west_deg < 0) west_deg += 360;
  if (west_deg > 180) west_deg -= 360;
  // The text of the position as the records hold it, in single precision:
  // two digits of latitude and three of longitude, 18 characters.
  char text[kMostDegreesText];
  const std::size_t length = WriteDegreesText(text, static_cast<float>(lat_deg), static_cast<float>(west_deg));
  PositionChars chars;
  chars.fill(' ');
  std::copy_n(text, std::min(length, chars.size()), chars.begin());
  return chars;
}

}  // namespace kivu
