/*
 * Checks names against DOS rules and finds the directory entry that a DOS name stands for. The two
 * jobs are separate: CheckName looks at characters alone and never touches the disk, while
 * FindEntry does no checking of its own. Case is folded by UpperChar for a-z only, so the locale
 * plays no part.
 */
#include "shared/platform/station_names.h"

#include <algorithm>
#include <system_error>

#include "shared/platform/error_numbers.h"

namespace platform::dosname {
namespace {

char UpperChar(char ch) { return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch; }

bool IsForbidden(char ch, bool allow_wildcards) {
  // char may be signed; without the cast a byte such as 0xE9 would be negative and count as a
  // control character.
  const auto code = static_cast<unsigned char>(ch);
  if (code < 0x20 || code == 0x7F) return true;
  if (ch == '*' || ch == '?') return !allow_wildcards;
  return ch == '"' || ch == '<' || ch == '>' || ch == '|';
}

}  // namespace

bool HasDrive(std::string_view name) {
  if (name.size() < 2 || name[1] != ':') return false;
  const char letter = UpperChar(name[0]);
  return letter >= 'A' && letter <= 'Z';
}

int CheckName(std::string_view name, bool allow_wildcards) {
  if (name.empty()) return kBadFileName;
  if (HasDrive(name)) name.remove_prefix(2);
  std::size_t component_bytes = 0;
  for (char ch : name) {
    if (ch == ':' || IsForbidden(ch, allow_wildcards)) return kBadFileName;
    // A separator restarts the count, so the limit holds for each component and not for the whole
    // path.
    component_bytes = IsSeparator(ch) ? 0 : component_bytes + 1;
    if (component_bytes > kMaxComponentBytes) return kBadFileName;
  }
  return kNoError;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(),
                    [](char x, char y) { return UpperChar(x) == UpperChar(y); });
}

std::string Upper(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), UpperChar);
  return out;
}

std::optional<std::filesystem::path> FindEntry(const std::filesystem::path& dir,
                                               std::string_view name) {
  std::error_code ec;
  const std::filesystem::path exact = dir / std::string(name);
  // symlink_status does not follow links, so a dangling link still counts as an existing entry.
  if (std::filesystem::symlink_status(exact, ec).type() != std::filesystem::file_type::not_found &&
      !ec) {
    return exact;
  }
  std::optional<std::string> best;
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string candidate = it->path().filename().string();
    // Directory order is unspecified, so the smallest match is kept: of "a.txt" and "A.TXT" the
    // latter wins.
    if (SameIgnoringCase(candidate, name) && (!best || candidate < *best)) best = candidate;
  }
  if (!best) return std::nullopt;
  return dir / *best;
}

}  // namespace platform::dosname
