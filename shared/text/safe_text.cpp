#include "shared/text/safe_text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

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

// Eight characters at a time: a byte below 32 anywhere in the word sets its
// top bit in below, one equal to 127 in del (exact tests, no false hits).
constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
constexpr std::uint64_t kTops = 0x8080808080808080ULL;

std::uint64_t BelowBlankBits(std::uint64_t word) { return (word - kOnes * 32) & ~word & kTops; }

std::uint64_t DelBits(std::uint64_t word) {
  const std::uint64_t del_bytes = word ^ (kOnes * 127);
  return (del_bytes - kOnes) & ~del_bytes & kTops;
}

template <typename Bits, typename One>
bool AnyByte(std::string_view text, Bits bits, One one) {
  std::size_t at = 0;
  for (; at + 8 <= text.size(); at += 8) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + at, 8);
    if (bits(word) != 0) return true;
  }
  return std::any_of(text.begin() + static_cast<std::ptrdiff_t>(at), text.end(), one);
}

}  // namespace

bool HasControl(std::string_view text) {
  return AnyByte(
      text, [](std::uint64_t word) { return BelowBlankBits(word) | DelBits(word); }, IsControl);
}

bool HasBelowBlank(std::string_view text) {
  return AnyByte(text, BelowBlankBits, [](char c) { return static_cast<unsigned char>(c) < ' '; });
}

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
