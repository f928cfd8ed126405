#include "shared/text/basic.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>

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

std::size_t SkipDigits(std::string_view text, std::size_t pos) {
  while (pos < text.size() && IsDigit(text[pos])) ++pos;
  return pos;
}

// digits with at most one "." and no exponent, read exactly as from_chars
// reads them when they fit: at most 15 digits make a whole number below 2^53
// and a power of ten up to 10^15 is exact, so the one division rounds
// correctly.  Nothing for longer numbers.
std::optional<double> ShortDecimal(std::string_view digits) {
  static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  constexpr std::size_t kMostDigits = 15;
  std::uint64_t whole = 0;
  std::size_t count = 0;
  std::size_t fraction = 0;
  bool after_point = false;
  for (char ch : digits) {
    if (ch == '.') {
      after_point = true;
      continue;
    }
    if (++count > kMostDigits) return std::nullopt;
    whole = whole * 10 + static_cast<std::uint64_t>(ch - '0');
    if (after_point) ++fraction;
  }
  return static_cast<double>(whole) / kPowers[fraction];
}

// The decimal number at the front of text (blanks already skipped), read in
// place: an optional sign, digits with at most one ".", an exponent only
// when it has digits.  A "D" exponent or a value beyond the double range is
// rewritten in the form from_chars and strtod read.
double DecimalValue(std::string_view text) {
  std::size_t pos = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) ++pos;
  const std::size_t mantissa = pos;
  pos = SkipDigits(text, pos);
  bool digits = pos > mantissa;
  if (pos < text.size() && text[pos] == '.') {
    const std::size_t fraction = ++pos;
    pos = SkipDigits(text, pos);
    digits = digits || pos > fraction;
  }
  if (!digits) return 0;
  const std::size_t mantissa_end = pos;
  bool d_exponent = false;
  if (pos < text.size() && (Upper(text[pos]) == 'E' || Upper(text[pos]) == 'D')) {
    d_exponent = Upper(text[pos]) == 'D';
    std::size_t exponent = pos + 1;
    if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) ++exponent;
    const std::size_t exponent_end = SkipDigits(text, exponent);
    if (exponent_end > exponent) pos = exponent_end;
  }
  if (pos == mantissa_end) {
    if (const std::optional<double> exact = ShortDecimal(text.substr(mantissa, pos - mantissa))) {
      return negative ? -*exact : *exact;
    }
    d_exponent = false;
  }
  // The number as from_chars reads it: a "-" kept, a "+" left out.
  const std::size_t begin = negative ? 0 : mantissa;
  std::string_view number = text.substr(begin, pos - begin);
  std::string rewritten;
  if (d_exponent) {
    rewritten = number;
    rewritten[mantissa_end - begin] = 'e';
    number = rewritten;
  }
  double value = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  // Beyond the double range: strtod gives the infinity or zero that from_chars leaves out.
  if (error == std::errc::result_out_of_range) return std::strtod(std::string(number).c_str(), nullptr);
  return value;
}

}  // namespace

double Val(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size() && (text[start] == ' ' || text[start] == '\t')) ++start;
  text.remove_prefix(start);
  if (text.size() >= 2 && text[0] == '&' && Upper(text[1]) == 'H') return HexValue(text.substr(2));
  return DecimalValue(text);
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

std::string Mid(std::string_view text, int start, int length) { return std::string(MidView(text, start, length)); }
std::string Mid(std::string_view text, int start) { return std::string(MidView(text, start)); }
std::string Left(std::string_view text, int count) { return std::string(LeftView(text, count)); }
std::string Right(std::string_view text, int count) { return std::string(RightView(text, count)); }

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

std::string Rtrim(std::string_view text) { return std::string(RtrimView(text)); }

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
