#pragma once
// A text of at most N characters held in place, without the heap: the short
// texts a decoded line hands on (the first characters of an information
// field, the echo of a line, a header) are copied for every line heard.
// Longer texts are cut to N.  Compared and viewed as a string is.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

namespace textutil {

template <std::size_t N>
class InlineText {
  using Size = std::conditional_t<(N < 256), std::uint8_t, std::uint16_t>;
  static_assert(N < 65536);

 public:
  static constexpr std::size_t kMost = N;

  InlineText() = default;
  explicit InlineText(std::string_view text) { assign(text); }

  void assign(std::string_view text) {
    size_ = static_cast<Size>(text.size() < N ? text.size() : N);
    if (size_ != 0) std::memcpy(chars_, text.data(), size_);
  }
  InlineText& operator=(std::string_view text) {
    assign(text);
    return *this;
  }
  void clear() { size_ = 0; }
  bool empty() const { return size_ == 0; }
  std::size_t size() const { return size_; }
  std::string_view view() const { return std::string_view(chars_, size_); }
  operator std::string_view() const { return view(); }
  std::string str() const { return std::string(view()); }
  char operator[](std::size_t i) const { return chars_[i]; }
  bool starts_with(std::string_view prefix) const { return view().starts_with(prefix); }

  friend bool operator==(const InlineText& a, std::string_view b) { return a.view() == b; }
  friend bool operator==(const InlineText& a, const InlineText& b) { return a.view() == b.view(); }

 private:
  char chars_[N];  // only the first size_ are set
  Size size_ = 0;
};

}  // namespace textutil
