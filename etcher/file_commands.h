#pragma once
// The FILES commands: load, new, save, directory, map list and quit.
#include <optional>
#include <string>

#include "etcher/editor.h"

namespace etcher {

// Asks for a map file and loads it, or makes a new map, lists the directory
// or quits.
void LoadMap(Editor& ed);
// Asks for origin and scale and makes an empty map around them.
void NewMap(Editor& ed);
// Asks for the encoding and the name and writes the map; false when the map
// was not written (ModCount then stays).
bool SaveMap(Editor& ed);
void ListDirectory(Editor& ed);
void ViewMapList(Editor& ed);
// The map list read as ViewMapList reads it (question, file, warning about
// active maps) unless one has been read; false when there is none.
bool EnsureMapList(Editor& ed);
// Asks whether to quit, offering to save a modified map first.
void QuitEditor(Editor& ed);

// What a map's bytes become in the editor; nullopt with why when the map is
// more than the editor holds.
std::optional<std::string> TakeMap(MapModel& model, View& view, const std::string& bytes);

// The header values of a new map of that origin and scale (dots per degree
// not 0): centre 500 dots south and 756 east of the origin, range 30000 dots.
mapfile::MapFile MakeNewMap(float origin_lat, float origin_lon, float dots_per_degree);

}  // namespace etcher
