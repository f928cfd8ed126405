#pragma once
// Text of at most N characters held inside the object, for the texts and
// records decoding makes for every received line (the first characters of
// an information field, the echo of a line, a header, a position record):
// no allocation, read as a std::string_view.  Whatever would pass N
// characters is cut off.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>

namespace textutil {

// count characters from from to to (not overlapping).  Most texts copied
// here are a few characters long: up to 32 are moved as two words that may
// overlap, without a call to memcpy.
inline void CopyChars(char* to, const char* from, std::size_t count) {
  const auto two = [&](auto word) {
    constexpr std::size_t kSize = sizeof word;
    std::memcpy(&word, from, kSize);
    std::memcpy(to, &word, kSize);
    std::memcpy(&word, from + count - kSize, kSize);
    std::memcpy(to + count - kSize, &word, kSize);
  };
  struct Sixteen {
    std::uint64_t a, b;
  };
  if (count >= 16) {
    if (count > 32) return static_cast<void>(std::memcpy(to, from, count));
    two(Sixteen{});
  } else if (count >= 8) {
    two(std::uint64_t{});
  } else if (count >= 4) {
    two(std::uint32_t{});
  } else if (count > 0) {
    to[0] = from[0];
    to[count / 2] = from[count / 2];
    to[count - 1] = from[count - 1];
  }
}

template <std::size_t N>
class InlineText {
  static_assert(N < 65536);
  using Size = std::conditional_t<(N < 256), std::uint8_t, std::uint16_t>;

 public:
  static constexpr std::size_t kCapacity = N;

  InlineText() = default;
  InlineText(std::string_view text) { assign(text); }  // NOLINT: reads like the text it holds
  InlineText& operator=(std::string_view text) {
    assign(text);
    return *this;
  }

  void assign(std::string_view text) {
    size_ = 0;
    append(text);
  }
  void append(std::string_view text) {
    const std::size_t count = std::min(text.size(), N - size_);
    CopyChars(chars_.data() + size_, text.data(), count);
    size_ = static_cast<Size>(size_ + count);
  }
  void append(std::size_t count, char ch) {
    count = std::min(count, N - size_);
    std::fill_n(chars_.data() + size_, count, ch);
    size_ = static_cast<Size>(size_ + count);
  }
  InlineText& operator+=(std::string_view text) {
    append(text);
    return *this;
  }
  InlineText& operator+=(char ch) {
    if (size_ < N) chars_[size_++] = ch;
    return *this;
  }
  // Cut to count characters, or filled up to it with ch.
  void resize(std::size_t count, char ch = ' ') {
    count = std::min(count, N);
    if (count > size_) std::fill_n(chars_.data() + size_, count - size_, ch);
    size_ = static_cast<Size>(count);
  }
  void clear() { size_ = 0; }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const char* data() const { return chars_.data(); }
  char& operator[](std::size_t i) { return chars_[i]; }
  char operator[](std::size_t i) const { return chars_[i]; }

  std::string_view view() const { return std::string_view(chars_.data(), size_); }
  operator std::string_view() const { return view(); }  // NOLINT: a text is read as one
  std::string str() const { return std::string(view()); }
  std::string_view substr(std::size_t from, std::size_t count = std::string_view::npos) const {
    return view().substr(from, count);
  }
  bool starts_with(std::string_view prefix) const { return view().starts_with(prefix); }

  friend bool operator==(const InlineText& a, std::string_view b) { return a.view() == b; }
  friend bool operator==(const InlineText& a, const InlineText& b) { return a.view() == b.view(); }
  friend std::string operator+(const InlineText& a, std::string_view b) {
    std::string text = a.str();
    text += b;
    return text;
  }
  friend std::string operator+(std::string_view a, const InlineText& b) {
    std::string text(a);
    text += b.view();
    return text;
  }
  friend std::ostream& operator<<(std::ostream& out, const InlineText& text) { return out << text.view(); }

 private:
  std::array<char, N> chars_;  // only the first size_ are set: a new text costs no fill
  Size size_ = 0;
};

}  // namespace textutil
