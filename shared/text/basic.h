#pragma once
// The string and number functions whose exact meanings the record layouts and
// file formats rely on: reading a number from the front of a text, the three
// ways of making a whole number, and 1-based substring work.  All are pure.
//
// Positions are 1-based as in the layouts.  Where the classic functions would
// raise "illegal function call" (a start below 1, a negative length or count)
// these clamp instead: a start below 1 counts as 1, a negative length or count
// as 0.  Bytes are unsigned: Asc gives 0..255.
#include <cstddef>
#include <string>
#include <string_view>

namespace textutil {

// The number at the front of text: leading blanks and tabs skipped, an
// optional sign, digits with at most one ".", an optional exponent "E" or "D"
// (either case) with its own optional sign.  Reading stops at the first
// character that does not fit; no digits at all give 0.  "&H" (either case)
// followed by hex digits is a hexadecimal integer: up to 4 digits are a 16-bit
// signed value ("&HFFFF" is -1), 5 to 8 digits a 32-bit signed one, further
// digits are ignored.
double Val(std::string_view text);

double Int(double x);  // the largest whole number not above x (floor)
double Fix(double x);  // x with its fraction cut off (toward zero)
// x rounded to the nearest whole number, halves to the even one (2.5 -> 2,
// 3.5 -> 4, -2.5 -> -2); values outside the int range saturate, NaN gives 0.
int Cint(double x);
// x as a whole number the way a cast to int makes it (the fraction cut off)
// and the largest whole number not above x; both saturate at the ends of the
// int range and give 0 for NaN, so a number read from a packet, a file or a
// menu can never overflow the conversion.
int FixInt(double x);
int FloorInt(double x);

// The 1-based position of needle in haystack searched from start, 0 when it
// does not occur.  A start past the end gives 0; an empty needle gives start
// when start <= length + 1.
// (Inline with the views below: the decoders call them several times a line.)
inline int Instr(int start, std::string_view haystack, std::string_view needle) {
  if (start < 1) start = 1;
  if (static_cast<std::size_t>(start) > haystack.size() + 1) return 0;
  if (needle.empty()) return start;
  const std::size_t from = static_cast<std::size_t>(start - 1);
  const std::size_t found = needle.size() == 1 ? haystack.find(needle[0], from) : haystack.find(needle, from);
  return found == std::string_view::npos ? 0 : static_cast<int>(found) + 1;
}
inline int Instr(std::string_view haystack, std::string_view needle) { return Instr(1, haystack, needle); }

// length characters of text from the 1-based start (all the rest when length
// is left out); empty when start lies past the end.
std::string Mid(std::string_view text, int start, int length);
std::string Mid(std::string_view text, int start);
std::string Left(std::string_view text, int count);
std::string Right(std::string_view text, int count);
// The same parts as views into text, for callers that only read them (no
// copy; the view lives as long as text does).
inline std::string_view MidView(std::string_view text, int start, int length) {
  if (start < 1) start = 1;
  if (length <= 0 || static_cast<std::size_t>(start) > text.size()) return std::string_view();
  return text.substr(static_cast<std::size_t>(start) - 1, static_cast<std::size_t>(length));
}
inline std::string_view MidView(std::string_view text, int start) {
  if (start < 1) start = 1;
  if (static_cast<std::size_t>(start) > text.size()) return std::string_view();
  return text.substr(static_cast<std::size_t>(start) - 1);
}
inline std::string_view LeftView(std::string_view text, int count) {
  return text.substr(0, count > 0 ? static_cast<std::size_t>(count) : 0);
}
inline std::string_view RightView(std::string_view text, int count) {
  const std::size_t wanted = count > 0 ? static_cast<std::size_t>(count) : 0;
  return text.substr(text.size() - (wanted < text.size() ? wanted : text.size()));
}
inline std::string_view RtrimView(std::string_view text) {  // trailing blanks off
  std::size_t length = text.size();
  while (length > 0 && text[length - 1] == ' ') --length;
  return text.substr(0, length);
}

std::string Ucase(std::string_view text);  // a-z to A-Z, other bytes unchanged
std::string Lcase(std::string_view text);  // A-Z to a-z, other bytes unchanged
std::string Ltrim(std::string_view text);  // leading blanks off
std::string Rtrim(std::string_view text);  // trailing blanks off
std::string Trim(std::string_view text);   // both

std::string Space(int count);
std::string StringOf(int count, char ch);
std::string Chr(int code);         // the one byte code & 255
int Asc(std::string_view text);    // first byte 0..255; 0 for an empty text

}  // namespace textutil
