/*
 * Cuts map file bytes into lines and lines into comma parts, and tests whether a part is a number.
 * The splitters return views into the caller's bytes and copy nothing, so those bytes must outlive
 * the results. IsNumberText moves one position through the text with the two Skip helpers and
 * accepts only if it ends behind the last character.
 */
#include "shared/mapfile/map_text.h"

namespace mapfile {
namespace {

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }
bool IsBlank(char ch) { return ch == ' ' || ch == '\t'; }

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Digits from pos on; returns how many.
std::size_t SkipDigits(std::string_view text, std::size_t& pos) {
  const std::size_t start = pos;
  while (pos < text.size() && IsDigit(text[pos])) ++pos;
  return pos - start;
}

void SkipSign(std::string_view text, std::size_t& pos) {
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) ++pos;
}

}  // namespace

std::size_t LabelCoordinateWidth(float dots_per_degree) {
  if (dots_per_degree <= 30) return 5;
  if (dots_per_degree <= 300) return 6;
  if (dots_per_degree <= 3000) return 7;
  return 8;
}

std::vector<std::string_view> SplitLines(std::string_view bytes) {
  const std::size_t eof = bytes.find(kEndOfFileByte);
  if (eof != std::string_view::npos) bytes = bytes.substr(0, eof);
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  // Text that ends in a line break adds no empty last line.
  while (start < bytes.size()) {
    const std::size_t end = bytes.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      lines.push_back(bytes.substr(start));
      break;
    }
    lines.push_back(bytes.substr(start, end - start));
    start = end + 1;
    // CR LF counts as one line end; without this step the LF would add an empty line and shift the
    // line numbers.
    if (bytes[end] == '\r' && start < bytes.size() && bytes[start] == '\n') ++start;
  }
  return lines;
}

bool IsNumberText(std::string_view text) {
  text = TrimBlanks(text);
  std::size_t pos = 0;
  SkipSign(text, pos);
  std::size_t digits = SkipDigits(text, pos);
  if (pos < text.size() && text[pos] == '.') {
    ++pos;
    digits += SkipDigits(text, pos);
  }
  // Digits on both sides of the point are counted together, so ".5" and "5." pass while "-" and
  // "." fail.
  if (digits == 0) return false;
  if (pos < text.size() && (text[pos] == 'E' || text[pos] == 'e' || text[pos] == 'D' || text[pos] == 'd')) {
    ++pos;
    SkipSign(text, pos);
    if (SkipDigits(text, pos) == 0) return false;
  }
  return pos == text.size();
}

CommaSplit SplitAtComma(std::string_view text) {
  const std::size_t comma = text.find(',');
  if (comma == std::string_view::npos) return CommaSplit{text, std::string_view(), false};
  return CommaSplit{text.substr(0, comma), text.substr(comma + 1), true};
}

}  // namespace mapfile
