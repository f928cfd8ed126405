/*
 * Cuts text to a column width, then fills it with blanks.
 */
#include "shared/text/padded.h"

namespace textutil {

std::string Padded(std::string_view text, int width) {
  // A negative width would become a huge size_t below.
  if (width < 1) return std::string();
  std::string out(text.substr(0, static_cast<std::size_t>(width)));
  out.resize(static_cast<std::size_t>(width), ' ');
  return out;
}

std::string Call9(std::string_view call) { return Padded(call, 9); }

}  // namespace textutil
