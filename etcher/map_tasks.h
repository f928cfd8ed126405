#pragma once
// The map tasks: commands that act on the whole map rather than on the current
// point — trim, scrunch, clear single points, join, grid conversion, import
// and overlay of another map, the map-list borders, the GPS track and the
// import of a GIS layer.  Most are bounded by the task box.
#include <optional>
#include <string>
#include <string_view>

#include "etcher/editor.h"

namespace etcher {

inline constexpr const char* kTasksMenu =
    "TASKS:  Bordrs ClearSnglePts GPStrack Import Join Layer Overlay Scrunch Trim";

void TasksMenu(Editor& ed);
// F3 and F4 once a map list has been read, and F5; false for any other key.
bool TaskKey(Editor& ed, const std::string& key);

// The task box in map dots: half height dots per degree x map range / 60 and
// half width 1.8 times that, around a centre.
struct TaskBox {
  double xc = 0, yc = 0, half_w = 0, half_h = 0;
  bool contains(double x, double y) const {
    return xc - half_w <= x && x <= xc + half_w && yc - half_h <= y && y <= yc + half_h;
  }
};
TaskBox TaskBoxAround(const MapModel& m, float lat, float lon);
// The label box: latitude within map range / 60 of lat and longitude within
// map range / (60 cos lat) of lon; strictly inside, or inside or on its edge.
bool InLabelBox(const MapModel& m, const mapfile::MapLabel& label, float lat, float lon, bool strictly);

// A point's dots on another grid (origin and dots per degree), rounded;
// nullopt past what a record holds.  An X of 0 would make a feature start: it
// is stored as 1 and *zero_x tells so.
std::optional<mapfile::MapRecord> OntoGrid(const mapfile::MapRecord& point, const mapfile::MapHeader& from, float lat0,
                                           float lon0, float ppd, bool* zero_x);

// Removes count records from the 1-based index first; each feature start
// among them takes its feature's name with it.
void RemoveRecords(MapModel& m, int first, int count);

void TrimMap(Editor& ed);
// TASKS "C": up to 50 passes of ClearSinglePoints, each told on row 10.
void ClearSinglePointsTask(Editor& ed);
void ScrunchMap(Editor& ed);
void JoinLines(Editor& ed);
// CHANGE "O": every point onto a new origin and scale.
void ConvertGrid(Editor& ed);
void ImportFeatures(Editor& ed, ImportKind mode);

// TASKS "B": the areas of the map list's entries drawn over the map.
void ShowMapBorders(Editor& ed);

void LoadGpsTrack(Editor& ed);
void DrawGpsTrack(Editor& ed);
// A line of a track history file as the station program writes it (its
// station record layout, or the older one): the position it holds.
TrackPoint TrackPointOf(std::string_view line);

// TASKS "L": the lines, polygon rings and named points of a GIS vector layer.
void ImportGisLayer(Editor& ed);

// Partial drawings while the borders are shown draw colours 9 to 15 as the
// colour minus 8; each partial drawing ends with the track and the borders.
int PartialColour(const Editor& ed, int colour);
void AfterPartialDrawing(Editor& ed);

// True when the map has a grid to place points on; otherwise told on screen.
bool HasGrid(Editor& ed);
// A line typed at the text cursor, echoed there; "" for Esc or the end of input.
std::string TypedLine(Editor& ed);
// The current point kept on a point record of the list after a task.
void KeepCurrentPoint(Editor& ed);

}  // namespace etcher
