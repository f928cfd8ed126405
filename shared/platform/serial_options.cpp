// The options of a device spec: "kiss-tcp:HOST:PORT?tx=FILE",
// "tcp:HOST:PORT?login=user%20{CALL}&keepalive=60".  Values may carry %XX
// escapes for the characters that would end them ("&", "%") or that a shell
// makes awkward (blanks).
#include <algorithm>

#include "shared/platform/serial_kinds.h"

namespace platform::serial {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Each escape is a % and two hex digits, either case: "%20" gives 2 * 16 + 0 = 32, a blank. On
// false, out keeps what was decoded before the bad escape.
bool Unescape(std::string_view text, std::string* out) {
  out->clear();
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out->push_back(text[i]);
      continue;
    }
    // Both digits must lie inside the text: "%4" has size 2, so 0 + 2 >= 2 refuses it before
    // text[i + 2] is read.
    if (i + 2 >= text.size()) return false;
    const int high = HexDigit(text[i + 1]);
    const int low = HexDigit(text[i + 2]);
    if (high < 0 || low < 0) return false;
    out->push_back(static_cast<char>(high * 16 + low));
    i += 2;
  }
  return true;
}

}  // namespace

bool SplitOptions(const std::string& spec, const std::vector<std::string>& known, std::string* base,
                  std::map<std::string, std::string>* options, std::string* error) {
  const std::size_t question = spec.find('?');
  *base = spec.substr(0, question);
  options->clear();
  // Must come before the substr below: npos + 1 wraps to 0 and the whole spec would be read as
  // options.
  if (question == std::string::npos) return true;
  const std::string_view list = std::string_view(spec).substr(question + 1);
  for (std::size_t at = 0; at < list.size();) {
    // With no further "&" the item runs to the end; at then becomes size + 1, which ends the loop.
    const std::size_t amp = std::min(list.find('&', at), list.size());
    const std::string_view item = list.substr(at, amp - at);
    at = amp + 1;
    if (item.empty()) continue;
    const std::size_t equals = std::min(item.find('='), item.size());
    const std::string name(item.substr(0, equals));
    if (std::find(known.begin(), known.end(), name) == known.end()) {
      *error = spec + ": unknown option \"" + name + "\"";
      return false;
    }
    std::string value;
    // A name without "=" gets an empty value; the size test keeps substr from starting past the
    // end. Only the first "=" splits, and a repeated name keeps its last value.
    if (equals < item.size() && !Unescape(item.substr(equals + 1), &value)) {
      *error = spec + ": option " + name + " has a bad %XX escape";
      return false;
    }
    (*options)[name] = value;
  }
  return true;
}

}  // namespace platform::serial
