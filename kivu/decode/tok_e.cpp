// The Tok-E compressed mobile format rewritten as a fixed-column position
// report, with its message code, alarm and telemetry.
//
//   KB1TOK>S32U6T,WIDE:`c+5 Nv>x'7F0Aon my way
//   becomes /221200z3325.64N/07115.25W>090/045 on my way/Tok-E/M3/Returning.
//   and the telemetry T#TOK,127,---,010,---,---
//
// Destination "S32U6T", six characters; one above "9" is a digit shifted
// up 32 ("S" is 3, "U" 5, "T" 4):
//   1-4   latitude degrees and minutes (3325); 5-6 its hundredths (.64)
//   1-3   unshifted = message bits 4, 2, 1 (here 0+2+1: M3 "Returning.")
//   4     shifted = North
//   5     shifted = 100 degrees added to the longitude
//   6     shifted = West
// Information field (the values of 2-7 are their byte codes less 28):
//   1     type by its code: 96 ("`") Tok-E, 28 Old-b, 29 Tok-b, 39 Old-E
//   2-4   longitude degrees (71), minutes (15; a leading 6 is 0), hundredths
//         (25); degrees 180-189 read 100-109, 190-199 read 0-9
//   5     speed hundreds and tens (a code above 107 less 80 first)
//   6     two digits: the speed's units, the course's hundreds (less 4
//         when above 3)
//   7     course tens and units (here 90)
//   8     symbol
//   9     code 29: five raw-byte telemetry channels at 10-14, status
//         from 15
//   10    code 96 ("`"): five hexadecimal pairs at 11-20, status from 21;
//         code 39 ("'"): channels 1 and 3 in hexadecimal at 11-14, status
//         from 15
//   else  the status text starts at 9.
// Quirks: a short destination ends at its "," or ":"; a missing byte
// counts as 0 and a digit that is none shows as a blank; message codes 6
// and 7 (PRIORITY, EMERGENCY) make the sender the alarm station.
#include "kivu/decode/tok_e.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "shared/text/basic.h"

namespace kivu {
namespace {

using textutil::Mid;

constexpr int kValueBase = 28;       // a byte's value is its code minus this
constexpr int kSpeedFold = 107;      // speed codes above this lose 80 first
constexpr int kRawTelemetry = 29;    // at position 9: five raw-byte channels
constexpr int kHexTelemetry = 96;    // at position 10: five hexadecimal channels
constexpr int kHexPairTelemetry = 39;  // at position 10: channels 1 and 3 in hexadecimal
constexpr int kTrailingBlanks = 24;

// Above "9" means "0".."9" shifted 32 codes up; it also carries the 0 of a
// message bit and the North, 100-degree and West flags.
bool Shifted(char ch) { return static_cast<unsigned char>(ch) > '9'; }

// A destination character as a latitude digit; one that gives no digit is
// shown as a blank, as an ambiguous trailing digit is.
char LatitudeDigit(char ch) {
  const int code = static_cast<unsigned char>(ch) - (Shifted(ch) ? 32 : 0);
  return code >= '0' && code <= '9' ? static_cast<char>(code) : ' ';
}

// The byte at information position pos; a missing byte counts as value 0.
int CodeAt(std::string_view info, int pos) {
  return pos >= 1 && static_cast<std::size_t>(pos) <= info.size()
             ? static_cast<unsigned char>(info[static_cast<std::size_t>(pos - 1)])
             : kValueBase;
}

// A code's value as two digits; values outside 0..99 are kept inside it.
std::string TwoDigits(int code) {
  int value = code - kValueBase;
  if (value < 0) value = 0;
  if (value > 99) value = 99;
  return {static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
}

std::string LongitudeText(std::string_view info, const TokDestination& dest) {
  std::string degrees = (dest.lon_offset ? "1" : "0") + TwoDigits(CodeAt(info, 2));
  if (degrees.compare(0, 2, "18") == 0) degrees.replace(0, 2, "10");
  if (degrees.compare(0, 2, "19") == 0) degrees.replace(0, 2, "00");
  std::string minutes = TwoDigits(CodeAt(info, 3));
  if (minutes[0] == '6') minutes[0] = '0';
  return degrees + minutes + "." + TwoDigits(CodeAt(info, 4)) + (dest.west ? "W" : "E");
}

// Course (3) + "/" + speed (3).
std::string CourseSpeedText(std::string_view info) {
  int speed_code = CodeAt(info, 5);
  if (speed_code > kSpeedFold) speed_code -= 80;
  const std::string middle = TwoDigits(CodeAt(info, 6));
  std::string course = middle.substr(1, 1) + TwoDigits(CodeAt(info, 7));
  if (course[0] > '3') course[0] = static_cast<char>(course[0] - 4);
  return course + "/" + TwoDigits(speed_code) + middle.substr(0, 1);
}

int HexDigit(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  return 0;
}

// "," and the value as three digits (a channel is a byte: 0..255).
std::string Channel(int value) {
  if (value < 0 || value > 999) {
    char text[16];
    std::snprintf(text, sizeof text, ",%03d", value);
    return text;
  }
  return {',', static_cast<char>('0' + value / 100), static_cast<char>('0' + value / 10 % 10),
          static_cast<char>('0' + value % 10)};
}

std::string HexChannel(std::string_view info, int pos) {
  const std::string pair = Mid(info, pos, 2) + "00";
  return Channel(HexDigit(pair[0]) * 16 + HexDigit(pair[1]));
}

// The telemetry text and where the status text starts.
struct Telemetry {
  std::string text;
  int status_at = 9;
};

Telemetry TelemetryOf(std::string_view info) {
  Telemetry out;
  if (CodeAt(info, 9) == kRawTelemetry) {
    out.text = "T#TOK";
    for (int pos = 10; pos <= 14; ++pos) {
      out.text += Channel(static_cast<std::size_t>(pos) <= info.size() ? CodeAt(info, pos) : 0);
    }
    out.status_at = 15;
  } else if (CodeAt(info, 10) == kHexTelemetry) {
    out.text = "T#TOK";
    for (int pos = 11; pos <= 19; pos += 2) out.text += HexChannel(info, pos);
    out.status_at = 21;
  } else if (CodeAt(info, 10) == kHexPairTelemetry) {
    out.text = "T#TOK" + HexChannel(info, 11) + ",---" + HexChannel(info, 13) + ",---,---";
    out.status_at = 15;
  }
  return out;
}

std::string LabelOf(int type_code) {
  switch (type_code) {
    case 29: return "Tok-b";
    case 39: return "Old-E";
    case 28: return "Old-b";
    default: return "Tok-E";
  }
}

}  // namespace

TokDestination TokDestinationOf(std::string_view dest6) {
  // A shorter destination ends at the "," or ":" after it; what follows
  // belongs to the header and counts as missing.
  dest6 = dest6.substr(0, std::min(dest6.find_first_of(",:"), dest6.size()));
  std::array<char, 6> d{};
  for (std::size_t i = 0; i < d.size(); ++i) d[i] = i < dest6.size() ? dest6[i] : ' ';
  TokDestination out;
  out.message_code = (Shifted(d[0]) ? 0 : 4) + (Shifted(d[1]) ? 0 : 2) + (Shifted(d[2]) ? 0 : 1);
  out.lon_offset = Shifted(d[4]);
  out.west = Shifted(d[5]);
  for (std::size_t i = 0; i < 4; ++i) out.latitude += LatitudeDigit(d[i]);
  out.latitude += ".";
  out.latitude += LatitudeDigit(d[4]);
  out.latitude += LatitudeDigit(d[5]);
  out.latitude += Shifted(d[3]) ? "N" : "S";
  return out;
}

std::string TokStatusWord(int message_code) {
  static constexpr std::array<const char*, 8> kWords = {"Off duty..", "Enroute...", "In Service", "Returning.",
                                                        "Committed.", "Special...", "PRIORITY..", "EMERGENCY!"};
  return message_code >= 0 && message_code < 8 ? kWords[static_cast<std::size_t>(message_code)] : "";
}

TokReport DecodeTokReport(const std::string& dest6, const std::string& line, int info_pos,
                          const std::string& zulu_stamp) {
  TokReport out{line, "", false};
  if (info_pos < 1 || static_cast<std::size_t>(info_pos) > line.size()) return out;
  const std::string_view info = textutil::MidView(line, info_pos + 1);
  const TokDestination dest = TokDestinationOf(dest6);
  const Telemetry telemetry = TelemetryOf(info);
  const char symbol = info.size() >= 8 ? info[7] : ' ';
  const std::string tag = "/" + LabelOf(CodeAt(info, 1)) + "/M" + std::to_string(dest.message_code) + "/" +
                          TokStatusWord(dest.message_code);
  // A blank after course and speed, where a report's comment begins one
  // place on: the status text then reaches the station's status line whole.
  const std::string report = "/" + zulu_stamp + dest.latitude + "/" + LongitudeText(info, dest) + symbol +
                             CourseSpeedText(info) + " " + Mid(info, telemetry.status_at) + tag;
  out.line = textutil::Left(line, info_pos) + report + textutil::Space(kTrailingBlanks);
  out.alarm = dest.message_code >= 6;
  out.telemetry = telemetry.text;
  return out;
}

}  // namespace kivu
