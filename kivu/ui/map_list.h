#pragma once
// The map list of the station: reading it (the list named in the settings,
// in "MAPLISTS\"), choosing the most detailed map that covers the view, and
// changing to another list.
#include <string>

#include "kivu/model/station.h"
#include "shared/maplist/map_list_file.h"

namespace kivu {

// The active entries of a parsed list into slots 1..170 and MapCount; true
// when active entries were left over.
bool FillMapList(MapState& maps, const maplist::MapListFile& file);

// True when entry covers the whole view of range `range` around (lat, lon).
bool MapCovers(const MapListEntry& entry, float lat, float lon, float range, float cos_lat);

// Reads the list and sets the default view (when no centre is configured).
void LoadMapList(Station& st);
// Picks MapChosen for the view (the last covering entry wins) and shows it.
void ChooseMap(Station& st);
// The map commands' redraw: ChooseMap.
void ChooseAndDrawMap(Station& st);
// MAPS "Change": asks for another list and reads it.
void ChangeMapList(Station& st);

}  // namespace kivu
