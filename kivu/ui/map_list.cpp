/*
 * Reads the station's map list into memory and picks the map that suits the current view.
 * LoadMapList parses the file, lets FillMapList fill the table in MapState, then has
 * ApplyDefaultView place the cursor and perhaps the view. ChooseMap later scans that table and
 * leaves its pick in MapChosen for ShowMap to load and draw. ChangeMapList runs the same reading
 * again under a new name, without drawing.
 */
#include "kivu/ui/map_list.h"

#include <cmath>
#include <vector>

#include "kivu/station/display_routines.h"
#include "kivu/ui/prompts.h"
#include "kivu/station/tnc_pause.h"
#include "kivu/station/geometry.h"
#include "kivu/ui/map_loading.h"
#include "shared/text/basic.h"

namespace kivu {
namespace {

constexpr int kErrFileNotFound = 53;

void ShowTooManyMaps(Station& st) {
  platform::Screen& s = *st.platform.screen;
  ClearScreen(st);
  s.locate(12, 25);
  s.print("Too many MAPS in MAPLIST.map file");
  s.locate(14, 16);
  s.print("Remove mapnames for maps you dont need from the file.");
  TncPause(st, 4);
}

// The list file could not be read: error is the file error number.
void ListMissing(Station& st, int error) {
  platform::Screen& s = *st.platform.screen;
  const std::string name = st.settings.MapListName;
  s.locate(12, 25);
  if (error != kErrFileNotFound) {
    s.print("Can't find MAP or MAPS directory");
  } else if (st.MapCentreConfigured) {
    s.print("FILE NOT FOUND");
    // Only the name changes here: LoadMapList returns straight afterwards, so the table keeps its
    // entries until the next read.
    st.settings.MapListName = "MAPLIST.USA";
  } else {
    s.print("Can't run without " + name + " file!");
    st.Quitting = true;
  }
  TncPause(st, 1);
}

void ApplyDefaultView(Station& st) {
  const MapState& m = st.maps;
  st.CursorLat = m.DefaultLat;
  st.CursorLon = m.DefaultLon;
  if (!st.MapCentreConfigured) {
    st.view = {m.DefaultLat, m.DefaultLon, m.DefaultRange};
  } else {
    ShowBottom(st, " Hit HOME to redraw map at new MAPLIST default  or ESC to return cursor here. ", 14);
  }
  st.view.range = PowerOfTwoRange(st.view.range);
}

}  // namespace

bool FillMapList(MapState& maps, const maplist::MapListFile& file) {
  maps.DefaultLat = file.DefaultLat;
  maps.DefaultLon = file.DefaultLon;
  maps.DefaultRange = file.DefaultRange;
  maps.DefaultPlacement = file.DefaultPlacement;
  int slot = 0;
  bool too_many = false;
  for (const maplist::MapListLine& line : file.entries) {
    if (!line.active) continue;
    // Tested after the active check, so a table that is exactly full with only inactive lines left
    // over does not count as too many.
    if (slot >= kMapListSize) {
      too_many = true;
      break;
    }
    // Slots count from 1. Entries of an earlier, longer list stay behind the new ones, so readers
    // must stop at MapCount.
    maps.list[static_cast<std::size_t>(++slot)] = {line.MapName, line.Lat, line.Lon, line.Range};
  }
  maps.MapCount = slot;
  return too_many;
}

bool MapCovers(const MapListEntry& entry, float lat, float lon, float range, float cos_lat) {
  return std::fabs(lon - entry.MapLon) * 45 * cos_lat + range < entry.ListRange &&
         std::fabs(lat - entry.MapLat) * 60 + range < entry.ListRange;
}

void LoadMapList(Station& st) {
  std::vector<std::string> lines;
  const int error = st.platform.files->read_lines("MAPLISTS\\" + textutil::Rtrim(st.settings.MapListName), &lines);
  if (error != 0) {
    ListMissing(st, error);
    return;
  }
  const maplist::MapListFile file = maplist::ParseMapList(lines);
  if (!file.SsidSymbols.empty()) st.settings.SsidSymbols = file.SsidSymbols;
  if (FillMapList(st.maps, file)) ShowTooManyMaps(st);
  ApplyDefaultView(st);
}

void ChooseMap(Station& st) {
  MapState& m = st.maps;
  st.screen.CurrentPage = Page::kMap;
  st.screen.MapImageStale = true;
  // MapCovers needs CosLat, so the projection is computed before the scan.
  ComputeProjection(st);
  if (m.MapAuto) {
    m.MapChosen = 1;
    for (int i = 1; i <= m.MapCount; ++i) {
      if (!MapCovers(m.list[static_cast<std::size_t>(i)], st.view.lat, st.view.lon, st.view.range,
                     st.projection.CosLat))
        continue;
      // With entries 3 and 7 covering the view, MapChosen goes 1, 3, 7 and MapPrevious ends as 3,
      // the map DrawPreviousMap swaps in.
      m.MapPrevious = m.MapChosen;
      m.MapChosen = i;
    }
  }
  ShowMap(st);
}

void ChooseAndDrawMap(Station& st) { ChooseMap(st); }

void ChangeMapList(Station& st) {
  const std::string current = st.settings.MapListName;
  const LineAnswer answer =
      AskLine(st, "Using " + current + ".  Enter another (EAS,WES,SE,MID,CEN,etc)");
  if (answer.text.empty() || answer.text.size() > 3) return;
  // "SE" is padded to "MAPLIST.SE" and one blank; LoadMapList trims the blank before opening the
  // file.
  st.settings.MapListName = "MAPLIST." + answer.text + textutil::Space(3 - static_cast<int>(answer.text.size()));
  LoadMapList(st);
}

}  // namespace kivu
