/*
 * Looks for control characters in text, replaces them with blanks, and checks the form of calls.
 * The two Has functions share one template scan that stops at the first hit, while the three
 * blanking functions hand their own test to one helper that works on a copy of the same length.
 * Nothing here keeps state, so the functions can be called in any order.
 */
#include "shared/text/safe_text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Sixteen characters at a time where the machine has SSE2, else eight in a
// word: a byte below 32 anywhere in the word sets its top bit in
// BelowBlankBits, one equal to 127 in DelBits (exact tests, no false hits).
constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
constexpr std::uint64_t kTops = 0x8080808080808080ULL;

// Bytes of 128 and up may keep their top bit after the subtraction, and ~word drops them. A byte
// of 31 borrows from the byte above it, so a blank there gets marked too: rely on zero or not
// zero, not on which bit is set.
std::uint64_t BelowBlankBits(std::uint64_t word) { return (word - kOnes * 32) & ~word & kTops; }

std::uint64_t DelBits(std::uint64_t word) {
  const std::uint64_t del_bytes = word ^ (kOnes * 127);
  return (del_bytes - kOnes) & ~del_bytes & kTops;
}

template <bool kDel>
bool AnyBelowBlank(std::string_view text) {
  std::size_t at = 0;
#if defined(__SSE2__)
  // The overlapping last read needs this: with fewer than sixteen characters, size - 16 would wrap
  // round. With 20, the loop sees 0-15 and the last read 4-19.
  if (text.size() >= 16) {
    const __m128i below = _mm_set1_epi8(31);
    const __m128i del = _mm_set1_epi8(127);
    const auto hits = [&](std::size_t from) {
      const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + from));
      // The minimum is unsigned, so bytes 128-255 stay above 31; a signed compare would count them
      // as below a blank.
      __m128i hit = _mm_cmpeq_epi8(_mm_min_epu8(chunk, below), chunk);  // chunk <= 31
      if constexpr (kDel) hit = _mm_or_si128(hit, _mm_cmpeq_epi8(chunk, del));
      return _mm_movemask_epi8(hit) != 0;
    };
    for (; at + 16 <= text.size(); at += 16) {
      if (hits(at)) return true;
    }
    // The last sixteen, overlapping those already seen: no tail loop.
    return at < text.size() && hits(text.size() - 16);
  }
#endif
  for (; at + 8 <= text.size(); at += 8) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + at, 8);
    std::uint64_t bits = BelowBlankBits(word);
    if constexpr (kDel) bits |= DelBits(word);
    if (bits != 0) return true;
  }
  for (; at < text.size(); ++at) {
    const auto c = static_cast<unsigned char>(text[at]);
    if (c < ' ' || (kDel && c == 127)) return true;
  }
  return false;
}

}  // namespace

bool HasControl(std::string_view text) { return AnyBelowBlank<true>(text); }

bool HasBelowBlank(std::string_view text) { return AnyBelowBlank<false>(text); }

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
  // all_of is true for an empty range, so an empty call has to be refused first.
  return !call.empty() && call.size() <= kLongestCallSign && std::all_of(call.begin(), call.end(), CallSignChar);
}

bool IsStationCall(std::string_view call) {
  return !call.empty() && call.size() <= kLongestSource && std::all_of(call.begin(), call.end(), PrintableAscii);
}

}  // namespace textutil
