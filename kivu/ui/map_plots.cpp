/*
 * Draws two kinds of grid over the map, sharing GridLines for lines that cross the whole screen.
 * DrawCapGrid also loads a table of sector records, turns each into a CapSector and has DrawSector
 * box it, adding either its name or its numbered cells depending on the range. DrawGridSquares
 * needs no table and adds the locator of the cursor. Longitudes here grow westward, so moving east
 * means subtracting.
 */
#include "kivu/ui/map_plots.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "kivu/station/geometry.h"
#include "kivu/ui/map_legends.h"
#include "kivu/ui/map_pixels.h"
#include "shared/text/basic.h"

namespace kivu {
namespace {

// One bit in four is set, so the line shows as dots four pixels apart.
constexpr std::uint16_t kFineGridPattern = 0x1111;

// One sector record: columns 1-6 name, 8-12 north edge, 14-18 west edge,
// 20-21 columns and 23-24 rows of 15' cells.
struct CapSector {
  std::string name;
  float north = 0;
  float west = 0;
  int columns = 0;
  int rows = 0;
};

CapSector SectorOf(const std::string& rec) {
  return {textutil::Trim(textutil::Mid(rec, 1, 6)), static_cast<float>(textutil::Val(textutil::Mid(rec, 8, 5))),
          static_cast<float>(textutil::Val(textutil::Mid(rec, 14, 5))),
          static_cast<int>(textutil::Val(textutil::Mid(rec, 20, 2))),
          static_cast<int>(textutil::Val(textutil::Mid(rec, 23, 2)))};
}

void LoadCapGrid(Station& st) {
  auto& table = st.maps.CapGrid;
  // The first record serves as the sign that the table is loaded; with any other start the file is
  // read again at each call.
  if (table[1].starts_with("ALB")) return;
  std::vector<std::string> lines;
  if (st.platform.files->read_lines("SYSTEM\\CAPGRID.dat", &lines) != 0) return;
  // A short file leaves the remaining records empty, which DrawCapGrid skips; lines past the
  // table's end are ignored.
  for (int i = 1; i <= kCapGridRecords; ++i)
    table[static_cast<std::size_t>(i)] = i <= static_cast<int>(lines.size()) ? textutil::Left(lines[static_cast<std::size_t>(i - 1)], 24) : "";
}

// Grid line spacing in degrees, and which lines are solid: those on
// multiples of solid_every steps; the others get the pattern (none when 0).
struct GridSpacing {
  float lat_deg = 1;
  float lon_deg = 1;
  // The default of 1 makes every line solid, so DrawGridSquares can leave out this value and the
  // pattern.
  int solid_every = 1;
  std::uint16_t pattern = 0;
};

bool SolidLine(float deg, float step, int solid_every) {
  // Rounding absorbs float error in the stepped degrees. With step 0.125 and solid_every 2, 39.25
  // is step 314 and solid, while 39.125 is step 313 and is not.
  return std::labs(std::lround(deg / step)) % solid_every == 0;
}

// Lines across the screen around the view centre.
void GridLines(Station& st, const GridSpacing& g, int colour) {
  platform::Screen& s = *st.platform.screen;
  // At range 60 this gives 2 degrees of latitude and 4 of longitude to each side of the centre.
  const float half_lat = 2 * st.view.range / 60;
  const float half_lon = half_lat * 2;
  // Rounding down to a multiple of the spacing keeps the lines on fixed degrees, however the view
  // is moved.
  for (float lat = std::floor((st.view.lat - half_lat) / g.lat_deg) * g.lat_deg; lat <= st.view.lat + half_lat;
       lat += g.lat_deg) {
    const bool solid = SolidLine(lat, g.lat_deg, g.solid_every);
    if (!solid && g.pattern == 0) continue;
    const int y = ToPixel(ProjectY(st, lat));
    s.line(0, y, 639, y, colour, platform::LineMode::kLine, solid ? 0xFFFF : g.pattern);
  }
  for (float lon = std::floor((st.view.lon - half_lon) / g.lon_deg) * g.lon_deg; lon <= st.view.lon + half_lon;
       lon += g.lon_deg) {
    const bool solid = SolidLine(lon, g.lon_deg, g.solid_every);
    if (!solid && g.pattern == 0) continue;
    const int x = ToPixel(ProjectX(st, lon));
    s.line(x, 0, x, s.height_px() - 1, colour, platform::LineMode::kLine, solid ? 0xFFFF : g.pattern);
  }
}

void NumberCells(Station& st, const CapSector& sec) {
  platform::Screen& s = *st.platform.screen;
  int n = 0;
  for (int r = 0; r < sec.rows; ++r) {
    for (int c = 0; c < sec.columns; ++c) {
      // The count goes up before the screen check, so a cell keeps its number when its neighbours
      // are out of view. Numbers run west to east, then north to south.
      const std::string text = std::to_string(++n);
      // This is the cell's south-east corner, so the number sits at the lower right inside the
      // cell.
      const float x = ProjectX(st, sec.west - 0.25f * static_cast<float>(c + 1));
      const float y = ProjectY(st, sec.north - 0.25f * static_cast<float>(r + 1));
      const int row = static_cast<int>(y / static_cast<float>(s.row_px()));
      // Aligns the text to end left of the cell's edge: at x 400 "12" starts in column 49 and ends
      // in column 50, pixels 392 to 399.
      const int col = static_cast<int>(x / 8) - static_cast<int>(text.size()) + 1;
      if (row < 1 || row > st.screen.Lines || col < 1 || col > 78) continue;
      s.locate(row, col);
      s.print(text);
    }
  }
}

void DrawSector(Station& st, const CapSector& sec) {
  platform::Screen& s = *st.platform.screen;
  const float south = sec.north - 0.25f * static_cast<float>(sec.rows);
  const float east = sec.west - 0.25f * static_cast<float>(sec.columns);
  const int x1 = ToPixel(ProjectX(st, sec.west)), y1 = ToPixel(ProjectY(st, sec.north));
  const int x2 = ToPixel(ProjectX(st, east)), y2 = ToPixel(ProjectY(st, south));
  s.line(x1, y1, x2, y2, 14, platform::LineMode::kBox);
  // The north and west edges belong to the sector and the south and east edges do not, so a cursor
  // on a shared edge counts for one neighbour only.
  const bool has_cursor = st.CursorLat <= sec.north && st.CursorLat > south && st.CursorLon <= sec.west &&
                          st.CursorLon > east;
  if (st.view.range > 64) {
    const int row = y1 / s.row_px() + 2, col = x1 / 8 + 2;
    // Column 74 is the last that leaves room for a six-character name.
    if (row >= 1 && row <= st.screen.Lines && col >= 1 && col <= 74) {
      s.locate(row, col);
      s.print(sec.name);
    }
  } else if (has_cursor) {
    NumberCells(st, sec);
  }
}

}  // namespace

void DrawCapGrid(Station& st) {
  LoadCapGrid(st);
  // Every second eighth-degree line is solid and marks the 15' cells. The lines between are dotted
  // at range 16 or less and left out above that.
  if (st.view.range <= 64)
    GridLines(st, {0.125f, 0.125f, 2, st.view.range <= 16 ? kFineGridPattern : std::uint16_t{0}}, 13);
  if (st.screen.CurrentPage != Page::kMap) return;
  for (int i = 1; i <= kCapGridRecords; ++i) {
    const std::string& rec = st.maps.CapGrid[static_cast<std::size_t>(i)];
    if (textutil::Trim(rec).empty()) continue;
    const CapSector sec = SectorOf(rec);
    // Records without a usable cell count have no area to box and are dropped here.
    if (sec.columns > 0 && sec.rows > 0) DrawSector(st, sec);
  }
}

void DrawGridSquares(Station& st) {
  if (st.view.range >= 600)
    GridLines(st, {10, 20}, 1);  // field boundaries
  else
    GridLines(st, {1, 2}, 1);    // square boundaries
  BoxedText(st, 4, 2, "GS " + Maidenhead(st.CursorLat, st.CursorLon), 10);
}

}  // namespace kivu
