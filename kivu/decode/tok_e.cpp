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

#include "shared/text/basic.h"

namespace kivu {
namespace {

constexpr int kValueBase = 28;       // a byte's value is its code minus this
constexpr int kSpeedFold = 107;      // speed codes above this lose 80 first
constexpr int kRawTelemetry = 29;    // at position 9: five raw-byte channels
constexpr int kHexTelemetry = 96;    // at position 10: five hexadecimal channels
constexpr int kHexPairTelemetry = 39;  // at position 10: channels 1 and 3 in hexadecimal
constexpr std::size_t kTrailingBlanks = 24;
constexpr std::string_view kTelemetryHead = "T#TOK";

constexpr std::array<std::string_view, 8> kStatusWords = {"Off duty..", "Enroute...", "In Service", "Returning.",
                                                          "Committed.", "Special...", "PRIORITY..", "EMERGENCY!"};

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
std::array<char, 2> TwoDigits(int code) {
  const int value = std::clamp(code - kValueBase, 0, 99);
  return {static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
}

void Append(std::string& out, std::array<char, 2> digits) { out.append(digits.data(), digits.size()); }

// Degrees (3), minutes (2), ".", hundredths (2) and E or W.
void AppendLongitude(std::string& out, std::string_view info, const TokDestination& dest) {
  std::array<char, 3> degrees{dest.lon_offset ? '1' : '0'};
  const std::array<char, 2> tens_units = TwoDigits(CodeAt(info, 2));
  degrees[1] = tens_units[0];
  degrees[2] = tens_units[1];
  // 180-189 read 100-109, 190-199 read 0-9.
  if (degrees[0] == '1' && degrees[1] == '8') degrees[1] = '0';
  if (degrees[0] == '1' && degrees[1] == '9') degrees[0] = degrees[1] = '0';
  out.append(degrees.data(), degrees.size());
  std::array<char, 2> minutes = TwoDigits(CodeAt(info, 3));
  if (minutes[0] == '6') minutes[0] = '0';
  Append(out, minutes);
  out += '.';
  Append(out, TwoDigits(CodeAt(info, 4)));
  out += dest.west ? 'W' : 'E';
}

// Course (3) + "/" + speed (3).
void AppendCourseSpeed(std::string& out, std::string_view info) {
  int speed_code = CodeAt(info, 5);
  if (speed_code > kSpeedFold) speed_code -= 80;
  const std::array<char, 2> middle = TwoDigits(CodeAt(info, 6));
  char hundreds = middle[1];
  if (hundreds > '3') hundreds = static_cast<char>(hundreds - 4);
  out += hundreds;
  Append(out, TwoDigits(CodeAt(info, 7)));
  out += '/';
  Append(out, TwoDigits(speed_code));
  out += middle[0];
}

int HexDigit(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  return 0;
}

// "," and a channel's value (a byte: 0..255) as three digits.
void AppendChannel(std::string& out, int value) {
  const char text[4] = {',', static_cast<char>('0' + value / 100), static_cast<char>('0' + value / 10 % 10),
                        static_cast<char>('0' + value % 10)};
  out.append(text, sizeof text);
}

// The hexadecimal pair at information position pos; a missing digit is 0.
void AppendHexChannel(std::string& out, std::string_view info, int pos) {
  const std::string_view pair = textutil::MidView(info, pos, 2);
  const int high = pair.size() >= 1 ? HexDigit(pair[0]) : 0;
  const int low = pair.size() >= 2 ? HexDigit(pair[1]) : 0;
  AppendChannel(out, high * 16 + low);
}

// The telemetry text written into text ("" none), and where the status text starts.
int ReadTelemetry(std::string_view info, std::string& text) {
  if (CodeAt(info, 9) == kRawTelemetry) {
    text.assign(kTelemetryHead);
    for (int pos = 10; pos <= 14; ++pos) {
      AppendChannel(text, static_cast<std::size_t>(pos) <= info.size() ? CodeAt(info, pos) : 0);
    }
    return 15;
  }
  if (CodeAt(info, 10) == kHexTelemetry) {
    text.assign(kTelemetryHead);
    for (int pos = 11; pos <= 19; pos += 2) AppendHexChannel(text, info, pos);
    return 21;
  }
  if (CodeAt(info, 10) == kHexPairTelemetry) {
    text.assign(kTelemetryHead);
    AppendHexChannel(text, info, 11);
    text += ",---";
    AppendHexChannel(text, info, 13);
    text += ",---,---";
    return 15;
  }
  return 9;
}

std::string_view LabelOf(int type_code) {
  switch (type_code) {
    case 29: return "Tok-b";
    case 39: return "Old-E";
    case 28: return "Old-b";
    default: return "Tok-E";
  }
}

std::string_view StatusWordOf(int message_code) {
  return message_code >= 0 && message_code < 8 ? kStatusWords[static_cast<std::size_t>(message_code)]
                                               : std::string_view();
}

}  // namespace

TokDestination TokDestinationOf(std::string_view dest6) {
  // A shorter destination ends at the "," or ":" after it; what follows
  // belongs to the header and counts as missing.
  std::array<char, 6> d;
  d.fill(' ');
  for (std::size_t i = 0; i < d.size() && i < dest6.size() && dest6[i] != ',' && dest6[i] != ':'; ++i) d[i] = dest6[i];
  TokDestination out;
  out.message_code = (Shifted(d[0]) ? 0 : 4) + (Shifted(d[1]) ? 0 : 2) + (Shifted(d[2]) ? 0 : 1);
  out.lon_offset = Shifted(d[4]);
  out.west = Shifted(d[5]);
  const char latitude[8] = {LatitudeDigit(d[0]), LatitudeDigit(d[1]), LatitudeDigit(d[2]), LatitudeDigit(d[3]),
                            '.', LatitudeDigit(d[4]), LatitudeDigit(d[5]), Shifted(d[3]) ? 'N' : 'S'};
  out.latitude.assign(latitude, sizeof latitude);
  return out;
}

std::string TokStatusWord(int message_code) { return std::string(StatusWordOf(message_code)); }

TokReport DecodeTokReport(std::string_view dest6, std::string_view line, int info_pos, std::string_view zulu_stamp) {
  TokReport out;
  if (info_pos < 1 || static_cast<std::size_t>(info_pos) > line.size()) {
    out.line.assign(line);
    return out;
  }
  const std::string_view info = line.substr(static_cast<std::size_t>(info_pos));
  const TokDestination dest = TokDestinationOf(dest6);
  const int status_at = ReadTelemetry(info, out.telemetry);
  const std::string_view status = textutil::MidView(info, status_at);
  const std::string_view label = LabelOf(CodeAt(info, 1));
  const std::string_view word = StatusWordOf(dest.message_code);
  // "/" + stamp + latitude + "/" + longitude + symbol + course/speed + " " +
  // status + "/" + label + "/M" + code + "/" + word, then the blanks.
  std::string& text = out.line;
  text.reserve(static_cast<std::size_t>(info_pos) + zulu_stamp.size() + status.size() + label.size() + word.size() +
               kTrailingBlanks + 32);
  text.assign(line.substr(0, static_cast<std::size_t>(info_pos)));
  text += '/';
  text += zulu_stamp;
  text += dest.latitude;
  text += '/';
  AppendLongitude(text, info, dest);
  text += info.size() >= 8 ? info[7] : ' ';  // the symbol
  AppendCourseSpeed(text, info);
  // A blank after course and speed, where a report's comment begins one
  // place on: the status text then reaches the station's status line whole.
  text += ' ';
  text += status;
  text += '/';
  text += label;
  text += "/M";
  text += static_cast<char>('0' + dest.message_code);
  text += '/';
  text += word;
  text.append(kTrailingBlanks, ' ');
  out.alarm = dest.message_code >= 6;
  return out;
}

}  // namespace kivu
