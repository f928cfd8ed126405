/*
 * Draws the satellite page and keeps it current as receiver lines arrive. Opening the page sets
 * CurrentPage, and lines are accepted only while that value stands. Sentences are plain text rows,
 * while the sky and bars below them are wiped and redrawn as a whole, from a layout worked out
 * afresh each time from the row height and line count. Rings and satellites share one SkyGeometry,
 * so a change to its scale moves both together.
 */
#include "kivu/ui/sats_page.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "kivu/decode/sats_page.h"
#include "kivu/model/station.h"
#include "kivu/station/display_routines.h"
#include "kivu/station/gps_input.h"
#include "kivu/station/page_text.h"

namespace kivu {
namespace {

constexpr int kCellPx = 8;
constexpr int kTitleColour = 14;
constexpr int kRingColour = 3;
constexpr int kAxisColour = 8;
constexpr int kSignalColour = 12;
constexpr int kNoSignalColour = 14;
constexpr int kLabelColour = 7;
constexpr int kFirstSentenceRow = 2;  // GSA; GSV is 5 rows further
constexpr int kFirstPlotRow = 9;
constexpr int kSkyLeftPx = 3 * kCellPx;  // room for "W"
constexpr int kSatelliteRadiusPx = 4;
constexpr int kBarsColumn = 43;       // the first bar's column; each takes 3
constexpr int kBarColumns = 3;
constexpr std::size_t kMaxBars = 12;  // up to column 78
constexpr int kFullBarDb = 60;
// Vertical distances are multiplied by this, so that the axes and satellites fit rings that are
// not equally many pixels high and wide.
constexpr double kAspect = platform::Screen::kDefaultAspect;

// Where the sky and the bars go.
struct Layout {
  SkyGeometry sky;
  int label_row = 0;             // the bars' numbers
  int base_px = 0, full_px = 0;  // a bar's foot and the height of 60 dB
};

// Rows count from 1, so row 1 starts at pixel 0. The product is rounded, not the row height, which
// keeps a fractional height from adding up its error down the page.
int RowTopPx(const Station& st, int row) { return static_cast<int>(std::lround(st.screen.RowPixels * (row - 1))); }
// The last row of the page, above the two status rows and the prompt row.
int LabelRow(const Station& st) { return st.screen.Lines - 3; }

// With 30 lines of 16 pixels the label row is 27, its top 416, the bars' foot 414 and the full
// height 414 - 144 = 270. The two pixels below the foot leave room for the base line, and the
// lower limit of 10 keeps the height positive on a small screen.
Layout LayoutOf(const Station& st) {
  Layout l;
  l.sky = SkyGeometryOf(st);
  l.label_row = LabelRow(st);
  l.base_px = RowTopPx(st, l.label_row) - 2;
  l.full_px = std::max(10, l.base_px - RowTopPx(st, kFirstPlotRow + 1));
  return l;
}

// A line as the page prints it: 80 columns, control characters as blanks.
std::string Printable(const std::string& line) {
  // The unsigned comparison matters: where char is signed, bytes from 128 up are negative and
  // would be blanked as control characters.
  std::string text = Padded(line, platform::Screen::kColumns);
  std::replace_if(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < ' '; }, ' ');
  return text;
}

// The foreground colour is put back, so callers can mix colours without disturbing later text.
void PrintIn(Station& st, int row, int col, const std::string& text, int colour) {
  platform::Screen& s = *st.platform.screen;
  const int before = s.foreground();
  s.color(colour);
  PrintAt(st, row, col, text);
  s.color(before);
}

// The text cell holding pixel (x, y).
int RowOf(const Station& st, double y) { return static_cast<int>(y / st.screen.RowPixels) + 1; }
int ColumnOf(double x) { return static_cast<int>(x / kCellPx) + 1; }

// The rings at elevations 0, 30 and 60 degrees, the north-south and
// east-west lines and the compass letters.
void DrawRings(Station& st, const SkyGeometry& sky) {
  platform::Screen& s = *st.platform.screen;
  const double x = sky.centre_x_px, y = sky.centre_y_px, r = sky.radius_px, ry = r * kAspect;
  // Distance from the centre falls evenly with elevation, as in SkyPoint: 30 degrees lies at (90 -
  // 30) / 90, or two thirds of the radius.
  for (const double part : {1.0, 2.0 / 3, 1.0 / 3}) s.circle(x, y, r * part, kRingColour);
  const auto px = [](double v) { return static_cast<int>(std::lround(v)); };
  s.line(px(x - r), px(y), px(x + r), px(y), kAxisColour);
  s.line(px(x), px(y - ry), px(x), px(y + ry), kAxisColour);
  PrintIn(st, RowOf(st, y - ry) - 1, ColumnOf(x), "N", kLabelColour);
  PrintIn(st, RowOf(st, y + ry) + 1, ColumnOf(x), "S", kLabelColour);
  PrintIn(st, RowOf(st, y), ColumnOf(x - r) - 2, "W", kLabelColour);
  PrintIn(st, RowOf(st, y), ColumnOf(x + r) + 1, "E", kLabelColour);
}

// A missing level and a level of 0 both count as no signal.
bool HasSignal(const SatelliteInView& satellite) { return satellite.signal_db.value_or(0) > 0; }

// A small filled circle with the satellite's number beside it.
void DrawSatellite(Station& st, const SkyGeometry& sky, const SatelliteInView& satellite) {
  platform::Screen& s = *st.platform.screen;
  const SkyPixel at = SkyPoint(sky, satellite.elevation_deg, satellite.azimuth_deg);
  const int colour = HasSignal(satellite) ? kSignalColour : kNoSignalColour;
  s.circle(at.x_px, at.y_px, kSatelliteRadiusPx, colour);
  // The fill stops at its own colour, so the circle has to be drawn first to hold it in.
  s.paint(static_cast<int>(std::lround(at.x_px)), static_cast<int>(std::lround(at.y_px)), colour, colour);
  PrintIn(st, RowOf(st, at.y_px), ColumnOf(at.x_px) + 1, std::to_string(satellite.number), colour);
}

// Each bar has three columns: two for the bar and its number, one as a gap. The first starts at
// column 43, pixels 338 to 350, two pixels in from each side. Levels above 60 dB are drawn as 60,
// and a height of 0 draws just the number.
void DrawBar(Station& st, const Layout& l, std::size_t index, const SatelliteInView& satellite) {
  const int column = kBarsColumn + static_cast<int>(index) * kBarColumns;
  const int x1 = (column - 1) * kCellPx + 2;
  const int db = std::clamp(satellite.signal_db.value_or(0), 0, kFullBarDb);
  const int height = l.full_px * db / kFullBarDb;
  if (height > 0)
    st.platform.screen->line(x1, l.base_px - height, x1 + 2 * kCellPx - 4, l.base_px, kSignalColour,
                             platform::LineMode::kFilledBox);
  PrintIn(st, l.label_row, column, Padded(std::to_string(satellite.number), 2),
          HasSignal(satellite) ? kSignalColour : kNoSignalColour);
}

// The rows below the sentences drawn afresh.
void DrawSky(Station& st, const SatsSky& sky) {
  const Layout l = LayoutOf(st);
  for (int row = kFirstPlotRow - 1; row <= l.label_row; ++row) PrintAt(st, row, 1, textutil::Space(platform::Screen::kColumns));
  // The rows are blanked as text and then filled as pixels across the full width, so that no ring,
  // circle or bar of the former sky shows through.
  st.platform.screen->line(0, RowTopPx(st, kFirstPlotRow - 1), platform::Screen::kWidth - 1,
                           RowTopPx(st, l.label_row + 1) - 1, 0, platform::LineMode::kFilledBox);
  PrintIn(st, kFirstPlotRow - 1, 2, "Satellites in view", kLabelColour);
  PrintIn(st, kFirstPlotRow - 1, kBarsColumn, "Signal, dB (to 60)", kLabelColour);
  DrawRings(st, l.sky);
  st.platform.screen->line((kBarsColumn - 1) * kCellPx, l.base_px + 1,
                           (kBarsColumn - 1 + kBarColumns * static_cast<int>(kMaxBars)) * kCellPx, l.base_px + 1,
                           kAxisColour);
  const std::vector<SatelliteInView> satellites = sky.satellites();
  for (const SatelliteInView& satellite : satellites) DrawSatellite(st, l.sky, satellite);
  // The sky shows every satellite, but only the first twelve get a bar, since more would run off
  // the row.
  for (std::size_t i = 0; i < satellites.size() && i < kMaxBars; ++i) DrawBar(st, l, i, satellites[i]);
}

}  // namespace

// The radius is the smaller of what the height and the width allow, but at least 10 pixels. The
// width allows (40 * 8 - 24) / 2 = 148, which puts the ring's right edge at pixel 320 and "E" in
// column 42, just before the bars.
SkyGeometry SkyGeometryOf(const Station& st) {
  const int top_px = RowTopPx(st, kFirstPlotRow);
  const int bottom_px = RowTopPx(st, LabelRow(st) + 1) - 1;
  const double half_height = (bottom_px - top_px) / 2.0 - st.screen.RowPixels;  // room for "N" and "S"
  SkyGeometry sky;
  const double widest = ((kBarsColumn - 3) * kCellPx - kSkyLeftPx) / 2.0;  // "E" left of the bars
  sky.radius_px = std::clamp(half_height / kAspect, 10.0, widest);
  sky.centre_x_px = kSkyLeftPx + sky.radius_px;
  sky.centre_y_px = (top_px + bottom_px) / 2.0;
  return sky;
}

// An elevation of 45 degrees lies at half the radius. Azimuth 90 has sine 1 and goes right, to the
// east; the cosine is subtracted because pixel rows grow downwards. Nothing is clamped, so a
// negative elevation falls outside the ring.
SkyPixel SkyPoint(const SkyGeometry& sky, int elevation_deg, int azimuth_deg) {
  const double from_centre = sky.radius_px * (90 - elevation_deg) / 90.0;
  const double azimuth = azimuth_deg * std::numbers::pi / 180;
  return {sky.centre_x_px + from_centre * std::sin(azimuth),
          sky.centre_y_px - from_centre * std::cos(azimuth) * kAspect};
}

void ShowSatsPage(Station& st) {
  ClearScreen(st);
  st.screen.CurrentPage = Page::kSatellites;
  PrintIn(st, 1, 1, kSatsTitle, kTitleColour);
  DrawSky(st, SatsSkyOf(st));
}

// SatsRow gives 0 for a line without a row of its own, and such a line is dropped. Row 1 prints on
// screen row 2, row 6 (GSV) on screen row 7. The sky is drawn as handed in; the line is not added
// to it here.
void ShowSatsLine(Station& st, const std::string& line, const SatsSky& sky) {
  if (st.screen.CurrentPage != Page::kSatellites || st.screen.Dozing) return;
  const int row = SatsRow(line);
  if (row == 0) return;
  PrintAt(st, kFirstSentenceRow - 1 + row, 1, Printable(line));
  if (row == 6) DrawSky(st, sky);
}

}  // namespace kivu
