#pragma once
// Kills heard on the air: an object (";" + name (9) + "_") or an item (")" +
// name (3-9) + "_") that the station which placed it takes off the map.
//
//   KB9OBJ>KIVU:;LEADER   _221200z4500.00N/09300.00W>
//   KB9OBJ>KIVU:)AID#2_4500.00N/09300.00W-
//
// A kill from the station that placed the entry marks it killed: kind "-",
// drawn in the killed colour and listed as killed, until the operator deletes
// it; its later reports, if any, are stored as a "-" report of a station
// would be.  The station that placed a heard object is known by the mark its
// record carries in columns 76-80: "<" + the last three characters of that
// station's call + ">".  A kill from any other station changes nothing, and
// our own objects are ours to kill.  A kill of an entry we do not have stays
// a kill of an unknown object ("Kld:").
#include <optional>
#include <string>
#include <string_view>

namespace kivu {

inline constexpr char kKilledKind = '-';  // the record's column 11 once killed

enum class KilledEntry { kObject, kItem };

struct HeardKill {
  std::string name;  // blank-padded to 9, as the record keeps it
  KilledEntry entry = KilledEntry::kObject;
};

// The kill in an information field; nothing for a live object or item, or
// any other text.  An item's name ends at its first "!" or "_".
std::optional<HeardKill> ReadKill(std::string_view info);

// What the station's table knows of the named entry.
struct KillTarget {
  char kind = ' ';             // column 11
  std::string_view placed_by;  // columns 76-80, the sender's mark of a heard object
};

enum class KillVerdict {
  kUnknown,     // no such entry: labelled as a kill of an unknown object
  kMarkKilled,  // the station that placed it killed it
  kNotTheOwner, // someone else's kill, or of our own object: nothing changes
};

// target: the named entry, nothing when the table has none; sender: the
// source call of the kill (blank-padded or not).
KillVerdict JudgeKill(const std::optional<KillTarget>& target, std::string_view sender);

// The mark a heard object's record carries for the station that sent it.
std::string PlacedByMark(std::string_view sender);

}  // namespace kivu
