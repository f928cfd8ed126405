// Kills of objects and items, and whose they are to kill.
#include "kivu/decode/object_kill.h"

#include "shared/text/basic.h"
#include "shared/text/safe_text.h"

namespace kivu {
namespace {

constexpr std::size_t kNameLength = 9;
constexpr std::size_t kShortestItemName = 3;
constexpr char kKillMark = '_';


// The name cut or blank-padded to 9.
std::string Name9(std::string_view name) {
  std::string name9(name.substr(0, kNameLength));
  name9.resize(kNameLength, ' ');
  return name9;
}

// Our own objects: transmitted ("+") or killed and being sent as killed ("_").
bool IsOwnObject(char kind) { return kind == '+' || kind == '_'; }

}  // namespace

std::optional<HeardKill> ReadKill(std::string_view info) {
  if (info.starts_with(';')) {
    // The size test comes first so that index 10, right behind the nine name characters, exists
    // before it is read; in ";LEADER   _2212" the "_" stands there.
    if (info.size() <= 1 + kNameLength || info[1 + kNameLength] != kKillMark) return std::nullopt;
    const std::string_view name = info.substr(1, kNameLength);
    if (textutil::HasControl(name)) return std::nullopt;
    return HeardKill{std::string(name), KilledEntry::kObject};
  }
  if (info.starts_with(')')) {
    // Whichever mark comes first ends the name, so a "!" ahead of a "_" means a live item;
    // ")AID#2_4500" gives end 6 and the name "AID#2".
    const std::size_t end = info.find_first_of("!_", 1);
    if (end == std::string_view::npos || info[end] != kKillMark) return std::nullopt;
    const std::string_view name = info.substr(1, end - 1);
    if (name.size() < kShortestItemName || name.size() > kNameLength || textutil::HasControl(name)) return std::nullopt;
    // An object's name already fills 9 columns; an item's is padded so that both reach the lookup
    // alike.
    return HeardKill{Name9(name), KilledEntry::kItem};
  }
  return std::nullopt;
}

std::string PlacedByMark(std::string_view sender) {
  // Padding is cut first, or "KB9OBJ   " would yield three blanks instead of "OBJ".
  const std::string_view last3 = textutil::RightView(textutil::RtrimView(sender), 3);
  std::string mark;
  mark += '<';
  mark += last3;
  mark += '>';
  return mark;
}

KillVerdict JudgeKill(const std::optional<KillTarget>& target, std::string_view sender) {
  if (!target) return KillVerdict::kUnknown;
  // Tested before the mark, so a matching mark cannot kill our own object.
  if (IsOwnObject(target->kind)) return KillVerdict::kNotTheOwner;
  return target->placed_by == PlacedByMark(sender) ? KillVerdict::kMarkKilled : KillVerdict::kNotTheOwner;
}

}  // namespace kivu
