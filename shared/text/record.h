#pragma once
// A fixed-width text record of exactly N characters, blank-filled, with
// 1-based column access so that code reads like the record layouts:
//   rec.col(11), rec.cols(19, 26), rec.setCols(12, stamp).
// Columns outside 1..N are never written: writes there are ignored and reads
// give a blank (col) or only the part inside the record (cols).
#include <algorithm>
#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace textutil {

template <std::size_t N>
class Record {
 public:
  static constexpr int kWidth = static_cast<int>(N);

  constexpr Record() { chars_.fill(' '); }
  constexpr explicit Record(std::string_view text) { assign(text); }

  // The text cut or blank-padded to exactly N characters.
  constexpr void assign(std::string_view text) {
    chars_.fill(' ');
    setCols(1, text);
  }

  constexpr char col(int c) const { return inside(c) ? chars_[index(c)] : ' '; }

  // Columns first..last, limited to the record; empty when none of them is inside.
  constexpr std::string cols(int first, int last) const {
    if (first < 1) first = 1;
    if (last > kWidth) last = kWidth;
    if (first > last) return std::string();
    return std::string(chars_.data() + index(first), static_cast<std::size_t>(last - first + 1));
  }

  // The same columns as a view into the record, for callers that only read them.
  constexpr std::string_view colsView(int first, int last) const {
    if (first < 1) first = 1;
    if (last > kWidth) last = kWidth;
    if (first > last) return std::string_view();
    return std::string_view(chars_.data() + index(first), static_cast<std::size_t>(last - first + 1));
  }

  // The text without its trailing blanks, as a view into the record.
  constexpr std::string_view trimmedView() const { return std::string_view(chars_.data(), trimmedLength()); }

  constexpr void setCol(int c, char ch) {
    if (inside(c)) chars_[index(c)] = ch;
  }

  // Writes text from column first on; whatever passes column N is cut off.
  constexpr void setCols(int first, std::string_view text) {
    const long long last = static_cast<long long>(first) + static_cast<long long>(text.size()) - 1;
    write_span(first, last, text);
  }

  // Writes text over exactly columns first..last: cut when longer, blank-padded when shorter.
  constexpr void setCols(int first, int last, std::string_view text) {
    write_span(first, last, text);
  }

  constexpr std::string text() const { return std::string(chars_.data(), N); }
  constexpr std::string_view view() const { return std::string_view(chars_.data(), N); }

  // The text without its trailing blanks.
  constexpr std::string trimmed() const { return std::string(chars_.data(), trimmedLength()); }

  constexpr bool blank() const {
    for (char ch : chars_) {
      if (ch != ' ') return false;
    }
    return true;
  }

  constexpr bool operator==(const Record&) const = default;
  constexpr auto operator<=>(const Record&) const = default;

 private:
  // The length without trailing blanks; at run time sixteen columns at a
  // time from the end (records are mostly blank there), the last character
  // found in its chunk by a mask, or eight at a time without SSE2.
  constexpr std::size_t trimmedLength() const {
    std::size_t length = N;
    if (!std::is_constant_evaluated()) {
#if defined(__SSE2__)
      const __m128i blanks = _mm_set1_epi8(' ');
      while (length >= 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(chars_.data() + length - 16));
        const unsigned others = ~static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, blanks))) & 0xFFFFu;
        if (others != 0) return length - 16 + (32 - static_cast<std::size_t>(__builtin_clz(others)));
        length -= 16;
      }
#endif
      constexpr std::uint64_t kBlanks = 0x2020202020202020ULL;
      while (length >= 8) {
        std::uint64_t word;
        std::memcpy(&word, chars_.data() + length - 8, 8);
        if (word != kBlanks) break;
        length -= 8;
      }
    }
    while (length > 0 && chars_[length - 1] == ' ') --length;
    return length;
  }

  static constexpr bool inside(int c) { return c >= 1 && c <= kWidth; }
  static constexpr std::size_t index(int c) { return static_cast<std::size_t>(c - 1); }

  // Columns first..last (as far as they lie inside) get text[c - first], or a blank past its end.
  constexpr void write_span(long long first, long long last, std::string_view text) {
    const long long from = first < 1 ? 1 : first;
    const long long to = last > kWidth ? kWidth : last;
    if (from > to) return;
    const auto skip = static_cast<std::size_t>(from - first);  // text before column from
    const auto span = static_cast<std::size_t>(to - from + 1);
    const std::size_t copied = skip < text.size() ? std::min(text.size() - skip, span) : 0;
    char* out = chars_.data() + (from - 1);
    if (copied > 0) std::copy_n(text.data() + skip, copied, out);
    std::fill_n(out + copied, span - copied, ' ');
  }

  std::array<char, N> chars_{};
};

}  // namespace textutil
