// Single-precision number text.  The value is rounded to 7 significant digits
// by printing it with "%.6e"; the digits and the decimal exponent then choose
// between the fixed form ("39.5", ".001", "1234567") and the exponent form
// ("1E-05", "1.234568E+07").
//
// Values that are not finite never come from the programs' own arithmetic on
// sane data, but a bad file can produce them; they print as "INF", "-INF" and
// "NAN" instead of crashing or printing garbage.
#include "shared/text/number_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace textutil {
namespace {

constexpr int kSignificantDigits = 7;

// The rounded digits of a positive finite value: at most 7, without trailing
// zeros, and the decimal exponent of the first one.
struct Digits {
  std::string digits;
  int exponent = 0;
};

Digits RoundedDigits(float magnitude) {
  char buffer[32] = {};
  std::snprintf(buffer, sizeof buffer, "%.*e", kSignificantDigits - 1,
                static_cast<double>(magnitude));
  // buffer holds "d.dddddde+XX".
  Digits result;
  result.digits += buffer[0];
  result.digits.append(buffer + 2, kSignificantDigits - 1);
  result.exponent = std::atoi(buffer + kSignificantDigits + 2);
  while (result.digits.size() > 1 && result.digits.back() == '0') result.digits.pop_back();
  return result;
}

bool UsesFixedForm(const Digits& d) {
  const int count = static_cast<int>(d.digits.size());
  if (d.exponent > kSignificantDigits - 1) return false;
  if (d.exponent >= 0) return true;
  const int digits_after_point = -d.exponent - 1 + count;
  return d.exponent >= -3 && digits_after_point <= kSignificantDigits;
}

std::string FixedForm(const Digits& d) {
  const int count = static_cast<int>(d.digits.size());
  if (d.exponent < 0) return "." + std::string(-d.exponent - 1, '0') + d.digits;
  const int integer_digits = d.exponent + 1;
  if (count <= integer_digits) return d.digits + std::string(integer_digits - count, '0');
  return d.digits.substr(0, integer_digits) + "." + d.digits.substr(integer_digits);
}

std::string ExponentForm(const Digits& d) {
  std::string text = d.digits.substr(0, 1);
  if (d.digits.size() > 1) text += "." + d.digits.substr(1);
  char exponent[16] = {};
  std::snprintf(exponent, sizeof exponent, "E%c%02d", d.exponent < 0 ? '-' : '+',
                std::abs(d.exponent));
  return text + exponent;
}

}  // namespace

std::string NumberText(float value) {
  if (std::isnan(value)) return "NAN";
  const std::string sign = value < 0 ? "-" : "";
  if (std::isinf(value)) return sign + "INF";
  if (value == 0) return "0";
  const Digits d = RoundedDigits(std::fabs(value));
  return sign + (UsesFixedForm(d) ? FixedForm(d) : ExponentForm(d));
}

std::string StrText(float value) {
  std::string text = NumberText(value);
  if (text.front() != '-') text.insert(text.begin(), ' ');
  return text;
}

std::string PrintText(float value) { return StrText(value) + " "; }

}  // namespace textutil
