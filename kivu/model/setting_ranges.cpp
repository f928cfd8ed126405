/*
 * Yes-or-no checks on setting texts, each judging the whole text and changing nothing, plus the
 * wording of a range for messages.
 */
#include "kivu/model/setting_ranges.h"

#include <algorithm>

#include "shared/text/number_text.h"

namespace kivu {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsCallChar(char c) { return IsDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-'; }

}  // namespace

bool IsBaudText(std::string_view text) {
  // Six digits at most keep the sum within 999999, which a float holds exactly, so the range test
  // sees the true number.
  if (text.empty() || text.size() > 6 || !std::all_of(text.begin(), text.end(), IsDigit)) return false;
  float baud = 0;
  for (const char c : text) baud = baud * 10 + static_cast<float>(c - '0');
  return kBaudRange.holds(baud);
}

bool IsCallText(std::string_view text) {
  return !text.empty() && text.size() <= 9 && std::all_of(text.begin(), text.end(), IsCallChar);
}

bool IsPortText(std::string_view text) {
  if (text == "NONE") return true;
  const bool colon = text.size() == 5 && text[4] == ':';
  // Five characters pass only with the colon last: COM2: is taken, COM2X is not.
  return (text.size() == 4 || colon) && text.starts_with("COM") && text[3] >= '1' && text[3] <= '4';
}

bool IsTncText(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= ' ' && c <= '~'; });
}

bool HasNoControl(std::string_view text) {
  // Compared unsigned, because bytes from 0x80 up would otherwise be negative where char is signed
  // and count as controls.
  return std::none_of(text.begin(), text.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < ' ' || byte == 0x7f;
  });
}

std::string RangeText(const NumberRange& range) {
  return textutil::NumberText(range.lo) + " to " + textutil::NumberText(range.hi);
}

}  // namespace kivu
