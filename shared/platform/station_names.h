#pragma once
// The DOS name rules the station directory applies, shared by its file,
// listing and seeding code.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform::dosname {

constexpr std::size_t kMaxComponentBytes = 255;

inline bool IsSeparator(char ch) { return ch == '\\' || ch == '/'; }

// "X:" in front: a letter and a colon.
bool HasDrive(std::string_view name);

// 0 for a name DOS would take, 64 for an empty one, one holding a control
// character, one of "*?<>| (wildcards only when allow_wildcards), a ":" other
// than the drive's, or a component longer than 255 bytes.
int CheckName(std::string_view name, bool allow_wildcards = false);

// ASCII letters compared without case; other bytes as they are.
bool SameIgnoringCase(std::string_view a, std::string_view b);
std::string Upper(std::string_view text);

// The entry of dir named name: the exact name when it exists, otherwise the
// first (in byte order) whose name equals it without case.
std::optional<std::filesystem::path> FindEntry(const std::filesystem::path& dir,
                                               std::string_view name);

}  // namespace platform::dosname
