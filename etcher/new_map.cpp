// A new map from an origin and a scale.
#include <cmath>

#include "etcher/file_commands.h"
#include "etcher/map_view.h"
#include "etcher/screen_rows.h"
#include "shared/mapfile/map_text.h"
#include "shared/text/basic.h"

namespace etcher {
namespace {

// Printed as a guide only; the answer need not be one of these scales.
constexpr const char* kScaleTable[] = {
    "Approximate size     Range fm center Resolution Dots/Deg",
    "----------------     --------------- ---------- -------",
    "Typical state              128 mi      400 yds     240",
    "Several County region       64 mi      200 yds     450",
    "Typical VHF range           32 mi      100 yds     900",
    "Big metro area 1:100,000    16 mi      160 ft     1800",
    "Four 7.5 min maps            8 mi       80 ft     3600",
    "One 7.5 min map 1: 24,000    4 mi       40 ft     7200",
};

constexpr const char* kGuide[] = {
    "YOU MAY NOW DRAW A NEW MAP...",
    "The YELLOW box shows the maximum values for this ORIGIN and SCALE.",
    "The PURPLE box shows the same limits, but moves with the current map center.",
    "The WHITE  box shows the current map range to be entered into MAPLIST.xxx.",
    "USING CURSOR WITHOUT DIGITIZER:  Move coursor to starting point for a NEW",
    "feature and hit EDIT-NEW. Then enter new feature name (not used except for",
    "your own reference) and continue moving cursor and hitting EDIT-ADD.",
    "USING A DIGITIZER:  First, use FILES-OPEN to OPEN the digitizer COM port. Then",
    "use EDIT-BEGIN to BEGIN each new map feature.  Enter the name and color of the",
    "new feature.  Then use the digitizer mouse to add more points.",
    "Add LABELS on the map at the current cursor location by using LABELS-ADD. ",
    "When you are finished, be sure to do a FILES-SAVE...",
    "FOR HELP, REMEMBER THE  H  KEY!",
};

// The scale table and its question until the answer is a number other than 0.
float AskDotsPerDegree(Editor& ed) {
  platform::Screen& s = *ed.platform.screen;
  while (!ed.input_ended) {
    s.locate(6, 1);
    s.print_line("Choose the number of dots per degree to set the map scale:");
    for (const char* row : kScaleTable) s.print_line(row);
    const std::string answer = PromptLine(ed, "Enter desired Dots/Deg");
    // Text that is not a number becomes 0, which the next test refuses.
    const float dots = mapfile::IsNumberText(answer) ? static_cast<float>(textutil::Val(answer)) : 0;
    // The scale must be above 0 because MakeNewMap divides by it.
    if (std::isfinite(dots) && dots > 0 && dots <= 1e6f) return dots;
    // An empty answer repeats the question without a message.
    if (!answer.empty()) ShowMessage(ed, kKeyRow, "\"" + answer + "\" is not a number of dots per degree", 12);
  }
  // Reached only when input has ended, so callers must check input_ended before using the result.
  return 0;
}

}  // namespace

// Places the centre 500 dots below and 756 dots right of the origin; longitude falls to the right,
// so both are subtracted. At 450 dots per degree that is 1.11 and 1.68 degrees, and the range is
// 66.7. A sixtieth of the range is again 1.11 degrees, so the box DrawBoxes draws around this
// centre has its top edge on the origin's latitude. dots_per_degree must not be 0.
mapfile::MapFile MakeNewMap(float origin_lat, float origin_lon, float dots_per_degree) {
  mapfile::MapFile map = mapfile::NewMap();
  mapfile::MapHeader& h = map.Header;
  h.OriginLat = origin_lat;
  h.OriginLon = origin_lon;
  h.DotsPerDegree = dots_per_degree;
  h.CenterLat = origin_lat - 500 / dots_per_degree;
  h.CenterLon = origin_lon - 756 / dots_per_degree;
  h.MapRange = 30000 / dots_per_degree;
  h.Reserved = 1;
  return map;
}

void NewMap(Editor& ed) {
  platform::Screen& s = *ed.platform.screen;
  s.color(15, 0);
  s.cls();
  s.print_line("Points are measured to the right and down from the map origin.");
  // The present map's origin is the starting value for both questions.
  float lat = ed.model.map.Header.OriginLat, lon = ed.model.map.Header.OriginLon;
  AskDegrees(ed, "Enter the LATITUDE  of the ORIGIN ", &lat);
  AskDegrees(ed, "Enter the LONGITUDE of the ORIGIN ", &lon);
  const float dots = AskDotsPerDegree(ed);
  // Nothing in the model has changed up to here, so input ending during the questions leaves the
  // loaded map whole, and a scale of 0 never reaches MakeNewMap.
  if (ed.input_ended) return;

  MapModel& m = ed.model;
  m.map = MakeNewMap(lat, lon, dots);
  // The count belongs to the map just replaced; the new one starts with no changes.
  m.ModCount = 0;
  // A new map has no file yet: an empty answer at the save prompt must not
  // write it over the map loaded before.
  m.MapFileName.clear();
  m.SaveFormat = mapfile::Encoding::Normal;
  ed.view.DisplayRange = StartDisplayRange(m.map.Header.MapRange);
  // View and cursor both move to the new centre, since their old position belongs to the previous
  // map and may lie far outside this grid.
  ed.view.CentreLat = ed.view.CursorLat = m.map.Header.CenterLat;
  ed.view.CentreLon = ed.view.CursorLon = m.map.Header.CenterLon;
  ed.view.CurrentPoint = 2;

  s.cls();
  for (const char* row : kGuide) s.print_line(row);
  PromptKey(ed, "HIT");
}

}  // namespace etcher
