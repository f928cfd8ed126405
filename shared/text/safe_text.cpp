#include "shared/text/safe_text.h"

#include <algorithm>

namespace textutil {
namespace {

constexpr std::size_t kLongestCallSign = 9;
constexpr std::size_t kLongestSource = 10;

std::string BlankWhere(std::string_view text, bool (*unsafe)(char)) {
  std::string out(text);
  std::replace_if(out.begin(), out.end(), unsafe, ' ');
  return out;
}

bool CallSignChar(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'; }

bool PrintableAscii(char c) { return c > ' ' && c < 127; }

}  // namespace

bool HasControl(std::string_view text) { return std::any_of(text.begin(), text.end(), IsControl); }

std::string BlankControls(std::string_view text) {
  return BlankWhere(text, [](char c) { return IsControl(c); });
}

std::string BlankBelowBlank(std::string_view text) {
  return BlankWhere(text, [](char c) { return static_cast<unsigned char>(c) < ' '; });
}

std::string ConverseSafe(std::string_view text) {
  return BlankWhere(text, [](char c) { return IsControlTo7BitTnc(c); });
}

bool IsCallSign(std::string_view call) {
  return !call.empty() && call.size() <= kLongestCallSign && std::all_of(call.begin(), call.end(), CallSignChar);
}

bool IsStationCall(std::string_view call) {
  return !call.empty() && call.size() <= kLongestSource && std::all_of(call.begin(), call.end(), PrintableAscii);
}

}  // namespace textutil
