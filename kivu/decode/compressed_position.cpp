// Compressed positions read and written out as the text report they stand for.
#include "kivu/decode/compressed_position.h"

#include <algorithm>
#include <cmath>

#include "kivu/decode/position.h"
#include "shared/text/safe_text.h"

namespace kivu {
namespace {

constexpr int kBase = 91;
constexpr char kLowestDigit = '!';    // value 0
constexpr char kHighestDigit = '{';   // value 90
constexpr double kLatDivisor = 380926;
constexpr double kLonDivisor = 190463;
constexpr int kGgaFix = 2;            // bits 3-4 of T
constexpr char kRangeMark = '{';
constexpr std::size_t kStampLength = 7;
constexpr std::size_t kShortestItemName = 3;
constexpr std::size_t kLongestItemName = 9;
constexpr std::size_t kObjectNameLength = 9;

// What the record columns hold at most.
constexpr long kMostSpeed_kn = 999;
constexpr long kMostRange_mi = 9999;
constexpr long kMostAltitude_ft = 999999;

bool IsBase91(char c) { return c >= kLowestDigit && c <= kHighestDigit; }
int Value(char c) { return c - kLowestDigit; }

bool IsTable(char c) {
  return c == '/' || c == '\\' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'j');
}

// Four base-91 characters as one number; nothing when one is not a digit.
std::optional<long> FourDigits(std::string_view text) {
  long n = 0;
  for (const char c : text) {
    if (!IsBase91(c)) return std::nullopt;
    n = n * kBase + Value(c);
  }
  return n;
}

long Held(double value, long most) { return std::lround(std::clamp(value, 0.0, static_cast<double>(most))); }

// c, s and T: nothing after a blank c; else altitude, range or course/speed.
bool ReadExtra(char c, char s, char t, CompressedPosition* p) {
  if (c == ' ') return !textutil::IsControl(s) && !textutil::IsControl(t);
  if (!IsBase91(c) || !IsBase91(s) || !IsBase91(t)) return false;
  if (Value(t) / 8 % 4 == kGgaFix) {
    p->extra = CompressedExtra::kAltitude;
    p->altitude_ft = std::pow(1.002, Value(c) * kBase + Value(s));
  } else if (c == kRangeMark) {
    p->extra = CompressedExtra::kRange;
    p->range_mi = 2 * std::pow(1.08, Value(s));
  } else {
    p->extra = CompressedExtra::kCourseSpeed;
    p->course_deg = Value(c) * 4;
    p->speed_kn = std::pow(1.08, Value(s)) - 1;
  }
  return true;
}

// value (0 up to width digits) zero-padded to width digits.
void AppendDigits(std::string& out, long value, int width) {
  char text[8];
  for (int at = width - 1; at >= 0; --at, value /= 10) text[at] = static_cast<char>('0' + value % 10);
  out.append(text, static_cast<std::size_t>(width));
}

void AppendExtra(std::string& out, const CompressedPosition& p) {
  switch (p.extra) {
    case CompressedExtra::kCourseSpeed:
      AppendDigits(out, p.course_deg, 3);
      out += '/';
      AppendDigits(out, Held(p.speed_kn, kMostSpeed_kn), 3);
      return;
    case CompressedExtra::kRange:
      out += "RNG";
      AppendDigits(out, Held(p.range_mi, kMostRange_mi), 4);
      return;
    case CompressedExtra::kAltitude:
      out += "/A=";
      AppendDigits(out, Held(p.altitude_ft, kMostAltitude_ft), 6);
      return;
    case CompressedExtra::kNone:
      return;
  }
}

// The block's text (see CompressedAsText) appended to out.
void AppendAsText(std::string& out, const CompressedPosition& position) {
  // The text forms count longitude positive west.
  PositionChars text = DegreesToChars(position.lat_deg, -position.lon_deg);
  text[8] = TextTable(position.table);
  out.append(text.data(), text.size());
  out += position.symbol;
  AppendExtra(out, position);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// DDHHMM (or HHMMSS) and the zone letter a text report's stamp ends in.
bool IsStamp(std::string_view text) {
  if (text.size() < kStampLength) return false;
  return std::all_of(text.begin(), text.begin() + 6, IsDigit) &&
         std::string_view("/z!h").find(text[6]) != std::string_view::npos;
}

// Where the kind puts the block, or nothing.  Most fields are no compressed
// report: the block's table character tells them before anything else.
std::optional<std::size_t> BlockAt(std::string_view info) {
  switch (info[0]) {
    case '!':
    case '=':
      return 1;
    case '/':
    case '@':
      if (info.size() <= 1 + kStampLength || !IsTable(info[1 + kStampLength])) return std::nullopt;
      if (IsStamp(info.substr(1))) return 1 + kStampLength;
      return std::nullopt;
    case ';': {
      const std::size_t live_at = 1 + kObjectNameLength;
      if (info.size() <= live_at || (info[live_at] != '*' && info[live_at] != '_')) return std::nullopt;
      if (info.size() <= live_at + 1 + kStampLength || !IsTable(info[live_at + 1 + kStampLength])) return std::nullopt;
      const std::string_view name = info.substr(1, kObjectNameLength);
      if (textutil::HasControl(name) || !IsStamp(info.substr(live_at + 1))) return std::nullopt;
      return live_at + 1 + kStampLength;
    }
    case ')': {
      // The name (3 to 9 characters, no control among them) ends at the first
      // "!" or "_".
      const std::size_t end = info.find_first_of("!_", 1);
      if (end == std::string_view::npos || end < 1 + kShortestItemName || end > 1 + kLongestItemName) {
        return std::nullopt;
      }
      const std::string_view name = info.substr(1, end - 1);
      if (textutil::HasControl(name)) return std::nullopt;
      return end + 1;
    }
    default:
      return std::nullopt;
  }
}

}  // namespace

std::optional<CompressedPosition> ReadCompressedPosition(std::string_view text) {
  if (text.size() < kCompressedBlockLength) return std::nullopt;
  CompressedPosition p;
  p.table = text[0];
  p.symbol = text[9];
  if (!IsTable(p.table) || p.symbol <= ' ' || p.symbol > '~') return std::nullopt;
  const std::optional<long> y = FourDigits(text.substr(1, 4));
  const std::optional<long> x = FourDigits(text.substr(5, 4));
  if (!y || !x) return std::nullopt;
  p.lat_deg = 90 - *y / kLatDivisor;
  p.lon_deg = -180 + *x / kLonDivisor;
  if (std::fabs(p.lat_deg) > 90 || std::fabs(p.lon_deg) > 180) return std::nullopt;
  if (!ReadExtra(text[10], text[11], text[12], &p)) return std::nullopt;
  return p;
}

char TextTable(char table) { return table >= 'a' && table <= 'j' ? static_cast<char>('0' + (table - 'a')) : table; }

std::string CompressedAsText(const CompressedPosition& position) {
  std::string text;
  AppendAsText(text, position);
  return text;
}

std::optional<std::string> ExpandCompressedReport(std::string_view info) {
  if (info.empty()) return std::nullopt;
  const std::optional<std::size_t> at = BlockAt(info);
  if (!at || *at >= info.size() || !IsTable(info[*at])) return std::nullopt;
  const std::optional<CompressedPosition> position = ReadCompressedPosition(info.substr(*at));
  if (!position) return std::nullopt;
  std::string text;
  text.reserve(info.size() + 16);
  text += info.substr(0, *at);
  AppendAsText(text, *position);
  text += info.substr(*at + kCompressedBlockLength);
  return text;
}

}  // namespace kivu
