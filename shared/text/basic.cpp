#include "shared/text/basic.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace textutil {
namespace {

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }
char Upper(char ch) { return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch; }
char Lower(char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch; }

int HexDigit(char ch) {
  if (IsDigit(ch)) return ch - '0';
  const char upper = Upper(ch);
  if (upper >= 'A' && upper <= 'F') return upper - 'A' + 10;
  return -1;
}

// "&H" has been read; the hex digits follow at text[0].
double HexValue(std::string_view text) {
  std::uint32_t value = 0;
  std::size_t count = 0;
  while (count < text.size() && count < 8 && HexDigit(text[count]) >= 0) {
    value = value * 16 + static_cast<std::uint32_t>(HexDigit(text[count]));
    ++count;
  }
  if (count <= 4) return static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
  return static_cast<std::int32_t>(value);
}

// Copies the digits of text[*pos..] to out, moving *pos past them.
void TakeDigits(std::string_view text, std::size_t* pos, std::string* out) {
  while (*pos < text.size() && IsDigit(text[*pos])) *out += text[(*pos)++];
}

// The decimal number at the front of text, rewritten in the form from_chars
// reads; "0" when it has no digits.
std::string DecimalPart(std::string_view text) {
  std::size_t pos = 0;
  std::string number;
  if (pos < text.size() && text[pos] == '-') number += text[pos];
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) ++pos;
  std::string mantissa;
  TakeDigits(text, &pos, &mantissa);
  if (pos < text.size() && text[pos] == '.') {
    mantissa += text[pos++];
    TakeDigits(text, &pos, &mantissa);
  }
  if (mantissa.find_first_of("0123456789") == std::string::npos) return "0";
  number += mantissa;
  if (pos < text.size() && (Upper(text[pos]) == 'E' || Upper(text[pos]) == 'D')) {
    std::string exponent = "e";
    ++pos;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) exponent += text[pos++];
    const std::size_t before = exponent.size();
    TakeDigits(text, &pos, &exponent);
    if (exponent.size() > before) number += exponent;
  }
  return number;
}

}  // namespace

double Val(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size() && (text[start] == ' ' || text[start] == '\t')) ++start;
  text.remove_prefix(start);
  if (text.size() >= 2 && text[0] == '&' && Upper(text[1]) == 'H') return HexValue(text.substr(2));
  const std::string number = DecimalPart(text);
  double value = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  // Beyond the double range: strtod gives the infinity or zero that from_chars leaves out.
  if (error == std::errc::result_out_of_range) return std::strtod(number.c_str(), nullptr);
  return value;
}

double Int(double x) { return std::floor(x); }
double Fix(double x) { return std::trunc(x); }

namespace {

// A whole-numbered (or NaN, or infinite) x as an int, saturating.
int SaturatedInt(double whole) {
  if (std::isnan(whole)) return 0;
  if (whole <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  if (whole >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  return static_cast<int>(whole);
}

}  // namespace

int Cint(double x) { return SaturatedInt(std::nearbyint(x)); }  // default rounding: halves to even
int FixInt(double x) { return SaturatedInt(std::trunc(x)); }
int FloorInt(double x) { return SaturatedInt(std::floor(x)); }

int Instr(int start, std::string_view haystack, std::string_view needle) {
  if (start < 1) start = 1;
  const auto length = static_cast<long long>(haystack.size());
  if (start > length + 1) return 0;
  if (needle.empty()) return start;
  const std::size_t found = haystack.find(needle, static_cast<std::size_t>(start - 1));
  return found == std::string_view::npos ? 0 : static_cast<int>(found) + 1;
}

int Instr(std::string_view haystack, std::string_view needle) { return Instr(1, haystack, needle); }

std::string Mid(std::string_view text, int start, int length) {
  if (start < 1) start = 1;
  if (length <= 0 || static_cast<std::size_t>(start) > text.size()) return std::string();
  return std::string(
      text.substr(static_cast<std::size_t>(start) - 1, static_cast<std::size_t>(length)));
}

std::string Mid(std::string_view text, int start) {
  return Mid(text, start, std::numeric_limits<int>::max());
}

std::string Left(std::string_view text, int count) {
  return std::string(text.substr(0, static_cast<std::size_t>(std::max(count, 0))));
}

std::string Right(std::string_view text, int count) {
  const std::size_t keep = std::min(text.size(), static_cast<std::size_t>(std::max(count, 0)));
  return std::string(text.substr(text.size() - keep));
}

std::string Ucase(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), Upper);
  return out;
}

std::string Lcase(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), Lower);
  return out;
}

std::string Ltrim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string() : std::string(text.substr(first));
}

std::string Rtrim(std::string_view text) {
  const std::size_t last = text.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string() : std::string(text.substr(0, last + 1));
}

std::string Trim(std::string_view text) { return Ltrim(Rtrim(text)); }

std::string Space(int count) { return StringOf(count, ' '); }

std::string StringOf(int count, char ch) {
  return std::string(static_cast<std::size_t>(std::max(count, 0)), ch);
}

std::string Chr(int code) { return std::string(1, static_cast<char>(code & 255)); }

int Asc(std::string_view text) {
  return text.empty() ? 0 : static_cast<unsigned char>(text.front());
}

}  // namespace textutil
