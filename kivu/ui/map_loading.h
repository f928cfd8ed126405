#pragma once
// Map loading: the three map slots, which slot a map goes into, reading a
// map file into a slot (what fits: 3000 point records and 199 labels), and
// showing the chosen map.
#include <string>
#include <string_view>

#include "kivu/model/station.h"
#include "shared/mapfile/map_file.h"

namespace kivu {

// A map-list name as a station file name: "." + "MAP" appended when it has no
// "." from its third character on; "MAPS\" in front unless it starts with a
// drive, "\" or "..".
std::string CompleteMapName(std::string_view map_name);
// The completed name without its "MAPS\" prefix, as a slot keeps it.
std::string SlotNameOf(std::string_view map_name);

// The slot holding the map of that list name (the last match), -1 none.
int FindSlot(const MapState& maps, std::string_view map_name);

// The slot the next load uses: 0, 1, 2 in turn, then the least drawn one
// (the lowest on ties), after which every SlotUse is set back to 1.
int TakeNextSlot(MapState& maps);

// What fitting a read map into a slot left out.
struct SlotFit {
  int records_dropped = 0;
  int labels_dropped = 0;
};
// The header, records (Y times y_scale, rounded) and labels of a read map
// into the slot, as many as it holds.
SlotFit FillSlot(MapSlot& slot, const mapfile::MapFile& map, float y_scale);

// Reads the map file of list entry index into a slot.
void LoadMap(Station& st, int index);
// Puts the chosen map into a slot (loading it when needed), limits Range and draws.
void ShowMap(Station& st);

}  // namespace kivu
