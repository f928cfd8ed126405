/*
 * Completes a typed file name in two independent steps, extension first and then directory, each
 * judged on the name as typed.
 */
#include "shared/text/file_names.h"

namespace textutil {
namespace {

bool HasExtension(std::string_view name) {
  // A "." in the first two characters is part of "." or ".." or a one-letter
  // stem and does not count.
  return name.size() > 2 && name.find('.', 2) != std::string_view::npos;
}

bool IsLetter(char ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'); }

// A separator further in does not count: "SUB\FOO.BK" with default directory "BAKS" becomes
// "BAKS\SUB\FOO.BK".
bool HasOwnDirectory(std::string_view name) {
  const bool drive = name.size() >= 2 && IsLetter(name[0]) && name[1] == ':';
  const bool rooted = name.front() == '\\' || name.front() == '/';
  return drive || rooted || name.starts_with("..");
}

}  // namespace

std::string CompleteFileName(std::string_view name, std::string_view default_dir,
                             std::string_view default_ext) {
  // Must come before HasOwnDirectory, whose front() is undefined on an empty view.
  if (name.empty()) return std::string();
  std::string completed(name);
  if (!HasExtension(name) && !default_ext.empty()) completed += "." + std::string(default_ext);
  if (!HasOwnDirectory(name) && !default_dir.empty()) {
    // Either slash counts as an ending, but the one added is a backslash.
    const bool ends_in_separator = default_dir.back() == '\\' || default_dir.back() == '/';
    completed = std::string(default_dir) + (ends_in_separator ? "" : "\\") + completed;
  }
  return completed;
}

}  // namespace textutil
