// The TASKS menu and the tasks that rework the record list in place: trim,
// clear single points, scrunch, join and the grid conversion.
#include "etcher/map_tasks.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "etcher/edit_commands.h"
#include "etcher/map_view.h"
#include "etcher/screen_rows.h"
#include "etcher/view_commands.h"
#include "shared/mapfile/map_text.h"
#include "shared/platform/keys.h"
#include "shared/text/basic.h"
#include "shared/text/number_text.h"

namespace etcher {
namespace {

using mapfile::MapRecord;
namespace keys = platform::keys;

// An upper bound on the passes; the task stops sooner, at the first pass that clears nothing.
constexpr int kClearPasses = 50;

// Record numbers count from 1. Outside the list the result is null, and the tests built on it give
// false, so callers may look at i + 1 or i + 2 near the end without a check of their own.
const MapRecord* At(const MapModel& m, int index) {
  return index >= 1 && index <= m.PointCount() ? &m.map.Records[index - 1] : nullptr;
}
// True for the terminator as well, since it also has X 0; use StartBeforeEnd where that matters.
bool StartAt(const MapModel& m, int index) {
  const MapRecord* r = At(m, index);
  return r && r->X == 0;
}
bool PointAt(const MapModel& m, int index) {
  const MapRecord* r = At(m, index);
  return r && r->X != 0;
}
// A feature start that is not the terminator (the last record).
bool StartBeforeEnd(const MapModel& m, int index) { return StartAt(m, index) && index < m.PointCount(); }

void Print(platform::Screen& s, int row, int col, const std::string& text) {
  s.color(15, 0);
  s.locate(row, col);
  s.print(text);
}

// A number typed on the line prompt: nullopt for an empty answer, and for one
// that is not a number (told on screen, *bad set).
std::optional<double> NumberAnswer(Editor& ed, const std::string& prompt, bool* bad) {
  const std::string answer = PromptLine(ed, prompt);
  *bad = false;
  // Two answers give nullopt, and only *bad tells them apart: after ENTER the caller uses its
  // default, after a bad number it gives up.
  if (answer.empty()) return std::nullopt;
  const double value = mapfile::IsNumberText(answer) ? textutil::Val(answer) : NAN;
  if (std::isfinite(value) && std::fabs(value) < 1e7) return value;
  *bad = true;
  Beep(ed, 1);
  ShowMessage(ed, kLineRow, "'" + answer + "' is not a number: nothing changed", 12);
  return std::nullopt;
}

void CentreOnMapCentre(Editor& ed) {
  const auto& h = ed.model.map.Header;
  ed.view.CursorLat = h.CenterLat;
  ed.view.CursorLon = h.CenterLon;
  CentreOn(ed, h.CenterLat, h.CenterLon);
}

// --- trim ---

// Removes the run of n records from r; returns the position the scan goes on from.
int RemoveRun(Editor& ed, int r, int n) {
  MapModel& m = ed.model;
  RemoveRecords(m, r, n);
  ++m.ModCount;
  // If a feature start moved up to r, the run reached the end of its feature and p steps back to
  // the record in front, so the scan meets that start next. Otherwise r now holds the inside point
  // that ended the run; it has been tested, and the scan goes on behind it.
  int p = StartAt(m, r) ? r - 1 : r;
  if (p >= 2 && PointAt(m, p) && StartBeforeEnd(m, p - 1) && StartAt(m, p + 1)) {
    // The only point left of its feature goes with its feature start.
    RemoveRecords(m, p - 1, 2);
    ++m.ModCount;
    // Two records are gone, so the position goes back far enough for the scan not to miss the
    // feature start that moved up into the gap.
    p -= 3;
  }
  p = std::max(p, 0);
  // Record 1 is a feature start and the last one the terminator, so the current point stays
  // between them. The inner max keeps the bounds in order for a very short list.
  ed.view.CurrentPoint = std::clamp(p, 2, std::max(2, m.PointCount() - 1));
  PointDisplay(ed, 1, false);
  return p;
}

void TrimRecords(Editor& ed, const TaskBox& box) {
  MapModel& m = ed.model;
  platform::Screen& s = *ed.platform.screen;
  if (m.PointCount() < 4) return;
  // n is the length of the current run of outside points, r its first record, and ended says that
  // an inside point has followed it.
  int i = 0, n = 0, r = 0;
  bool ended = false;
  do {
    ++i;
    Print(s, 15, 40, textutil::PrintText(static_cast<float>(i)));
    // Jumps over the start and the first point, so a feature's first point is not tested against
    // the box. If it ends up alone, RemoveRun takes it out together with its start.
    if (StartAt(m, i)) i += 2;
    const MapRecord* rec = At(m, i);
    if (!rec) break;
    if (!box.contains(rec->X, rec->Y)) {
      if (n == 0) r = i;
      ++n;
    } else if (n > 0) {
      ended = true;
    }
    // A run goes once an inside point has ended it or the feature is over. With points 3 and 4
    // outside and 5 and 6 inside, the run is removed at i = 5; old point 5 becomes record 3 and
    // the scan continues with old point 6 at record 4.
    if ((PointAt(m, i + 1) && ended) || (StartAt(m, i + 1) && (ended || n > 0))) {
      i = RemoveRun(ed, r, n);
      n = 0;
      ended = false;
    }
  } while (i < m.PointCount() - 4);
}

void TrimLabels(Editor& ed) {
  MapModel& m = ed.model;
  platform::Screen& s = *ed.platform.screen;
  const auto& h = m.map.Header;
  auto& labels = m.map.Labels;
  Print(s, kLineRow, 1, "Now removing labels...");
  // The index moves on only past a label that stays, because after an erase the next label is
  // already at i. The test is the inclusive one, so a label on the edge stays.
  for (std::size_t i = 0; i < labels.size();) {
    if (InLabelBox(m, labels[i], h.CenterLat, h.CenterLon, false)) {
      ++i;
      continue;
    }
    labels.erase(labels.begin() + static_cast<std::ptrdiff_t>(i));
    ++m.ModCount;  // a label gone is a change to save like any other
    s.print(".");
  }
}

// --- scrunch ---

float ClampedSlope(double dy, double dx) {
  // The size of the result always lies from 0.2 to 5, so ScrunchMap can divide by it. A vertical
  // step of dy 10 and dx 0 gives 1000 and is cut to 5; a level step gives 0.05 and is raised to
  // 0.2.
  if (dx == 0) dx = 0.01;
  double slope = dy / dx;
  if (slope == 0) slope = 0.05;
  if (std::fabs(slope) < 0.2) slope = std::copysign(0.2, slope);
  if (std::fabs(slope) > 5) slope = std::copysign(5.0, slope);
  return static_cast<float>(slope);
}

}  // namespace

// --- shared pieces ---

std::optional<MapRecord> OntoGrid(const MapRecord& r, const mapfile::MapHeader& from, float lat0, float lon0, float ppd,
                                  bool* zero_x) {
  // The shift between the origins is taken off in dots of the old grid, then the result is scaled
  // and rounded. From 100 to 200 dots per degree with the origin longitude going from 31 to 32, X
  // 30 becomes (30 + 100) * 2 = 260. The old scale must not be zero; both the import and the grid
  // conversion check this first.
  const double k = static_cast<double>(ppd) / from.DotsPerDegree;
  const double x = std::floor(0.5 + (r.X - static_cast<double>(from.DotsPerDegree) * (from.OriginLon - lon0)) * k);
  const double y = std::floor(0.5 + (r.Y - static_cast<double>(from.DotsPerDegree) * (from.OriginLat - lat0)) * k);
  // A record holds 16-bit numbers. The negated test also refuses a NaN.
  if (!(std::fabs(x) <= 32767 && std::fabs(y) <= 32767)) return std::nullopt;
  *zero_x = x == 0;
  // X 0 would turn the point into a feature start, so it moves one dot aside and zero_x lets the
  // caller report it.
  return MapRecord{static_cast<std::int16_t>(x == 0 ? 1 : x), static_cast<std::int16_t>(y)};
}

// The box is in dots of this map's grid and sized by the map's own range, not by the display
// range. With 100 dots per degree and a range of 60, half the height is 100 dots and half the
// width 180.
TaskBox TaskBoxAround(const MapModel& m, float lat, float lon) {
  const auto& h = m.map.Header;
  TaskBox box;
  box.xc = (static_cast<double>(h.OriginLon) - lon) * h.DotsPerDegree;
  box.yc = (static_cast<double>(h.OriginLat) - lat) * h.DotsPerDegree;
  box.half_h = static_cast<double>(h.DotsPerDegree) * h.MapRange / 60;
  box.half_w = 1.8 * box.half_h;
  return box;
}

bool InLabelBox(const MapModel& m, const mapfile::MapLabel& label, float lat, float lon, bool strictly) {
  const double range = m.map.Header.MapRange;
  const double dlat = std::fabs(label.Lat - lat), dlon = std::fabs(label.Lon - lon);
  // Degrees of longitude shrink towards the poles, so the longitude limit grows by the cosine;
  // 57.296 turns degrees into radians. At latitude 60 a range of 60 allows 1 degree of latitude
  // and about 2 of longitude.
  const double half_lat = range / 60, half_lon = range / (60 * std::cos(lat / 57.296));
  return strictly ? dlat < half_lat && dlon < half_lon : dlat <= half_lat && dlon <= half_lon;
}

void RemoveRecords(MapModel& m, int first, int count) {
  auto& records = m.map.Records;
  auto& names = m.map.FeatureNames;
  // A first record below 1 is raised to 1 and the count is cut at the end of the list, so the
  // erase below stays inside it.
  first = std::max(first, 1);
  count = std::min(count, m.PointCount() - first + 1);
  if (count <= 0) return;
  // Names go from the back so that the feature numbers in front stay right.
  int feature = FeatureOf(m, first + count - 1);
  for (int i = first + count - 1; i >= first; --i) {
    if (records[i - 1].X != 0) continue;
    if (feature >= 1 && feature <= static_cast<int>(names.size())) names.erase(names.begin() + (feature - 1));
    --feature;
  }
  records.erase(records.begin() + (first - 1), records.begin() + (first - 1 + count));
  // The list must end in a feature start. If the removal took the terminator, a new one is put
  // back, also for a list that became empty.
  if (records.empty() || records.back().X != 0) records.push_back(MapRecord{});
}

bool HasGrid(Editor& ed) {
  const float ppd = ed.model.map.Header.DotsPerDegree;
  if (ppd > 0 && std::isfinite(ppd)) return true;
  Beep(ed, 1);
  ShowMessage(ed, kLineRow, "Load or make a map first: this task needs the map's grid", 12);
  return false;
}

// While the borders are shown, the bright colours 9 to 15 become their dark partners 1 to 7, such
// as 12 to 4; the others pass through.
int PartialColour(const Editor& ed, int colour) {
  return ed.tasks.BordersShown && colour >= 9 && colour <= 15 ? colour - 8 : colour;
}

void AfterPartialDrawing(Editor& ed) {
  if (ed.tasks.GpsTrackShown) DrawGpsTrack(ed);
  if (ed.tasks.BordersShown) ShowMapBorders(ed);
}

std::string TypedLine(Editor& ed) {
  platform::Screen& s = *ed.platform.screen;
  const int row = s.cursor_row(), col = s.cursor_col();
  std::string answer;
  for (;;) {
    // The whole answer is written again from the same place after each key. The blank behind the
    // underscore wipes out the old one after a backspace.
    s.locate(row, col);
    s.print(answer + "_ ");
    const std::string key = WaitKey(ed);
    // ESC and an empty key give the same result as ENTER on an empty line, so callers have to
    // treat "" as a refusal.
    if (key.empty() || key[0] == keys::kEsc) return "";
    if (key[0] == keys::kEnter) break;
    if (key[0] == keys::kBackspace) {
      if (!answer.empty()) answer.pop_back();
    } else if (key.size() == 1 && static_cast<unsigned char>(key[0]) >= 32 && key[0] != 127 &&
               col + static_cast<int>(answer.size()) + 1 < platform::Screen::kColumns) {
      // Stored in capitals, so a typed y matches the Y that TrimMap expects.
      answer += textutil::Ucase(key);
    }
  }
  s.locate(row, col);
  s.print(answer + "  ");
  s.newline();
  return answer;
}

// To be called after the record list has changed. It looks from the old position towards the end
// for a real point, then back towards the start. Without any point it settles on record 2 and
// feature 1.
void KeepCurrentPoint(Editor& ed) {
  View& v = ed.view;
  const MapModel& m = ed.model;
  v.CurrentPoint = std::clamp(v.CurrentPoint, 2, std::max(2, m.PointCount() - 1));
  int found = 0;
  for (int i = v.CurrentPoint; i <= m.PointCount() - 1 && found == 0; ++i)
    if (PointAt(m, i)) found = i;
  for (int i = v.CurrentPoint; i >= 2 && found == 0; --i)
    if (PointAt(m, i)) found = i;
  v.CurrentPoint = found > 0 ? found : 2;
  v.CurrentFeature = found > 0 ? FeatureOf(m, found) : 1;
}

// --- the menu ---

void TasksMenu(Editor& ed) {
  const std::string key = PromptKey(ed, kTasksMenu);
  if (key == "B") {
    ed.tasks.BordersShown = true;
    ShowMapBorders(ed);
  } else if (key == "C") {
    ClearSinglePointsTask(ed);
  } else if (key == "G") {
    LoadGpsTrack(ed);
  } else if (key == "I") {
    ImportFeatures(ed, ImportKind::kImport);
  } else if (key == "J") {
    JoinLines(ed);
  } else if (key == "L") {
    ImportGisLayer(ed);
  } else if (key == "O") {
    ed.view.Redraw = false;
    ImportFeatures(ed, ImportKind::kOverlay);
  } else if (key == "S") {
    ScrunchMap(ed);
  } else if (key == "T") {
    TrimMap(ed);
  }
}

// True means the key was used up here. F5 works at any time. F3 and F4 count only once a map list
// is loaded, as ShowMapBorders would otherwise stop to ask for the file.
bool TaskKey(Editor& ed, const std::string& key) {
  TaskState& t = ed.tasks;
  if (key == keys::Extended(keys::kF5)) {
    t.SlowReplay = !t.SlowReplay;
    return true;
  }
  if (!ed.MapList) return false;
  if (key == keys::Extended(keys::kF3)) {
    t.BorderSizeFilter = std::max(1.0f, t.BorderSizeFilter / 2);
  } else if (key == keys::Extended(keys::kF4)) {
    // Doubles the filter up to 1000, while F3 halves it down to 1. ShowMapBorders may lower it
    // again to half the display range.
    t.BorderSizeFilter = std::min(1000.0f, t.BorderSizeFilter * 2);
    t.BordersShown = true;
  } else {
    return false;
  }
  ShowMapBorders(ed);
  return true;
}

// --- the tasks ---

void TrimMap(Editor& ed) {
  if (!HasGrid(ed)) return;
  platform::Screen& s = *ed.platform.screen;
  s.color(15, 0);
  s.cls();
  for (const char* line : {"TRIM ALL POINTS AND LABELS OUTSIDE OF MAPRANGE", "",
                           "This command removes all points and labels outside of the white map border",
                           "defined with the CHANGE-CENTER and CHANGE-RANGE commands.", "", "",
                           "To avoid errors near the edge, make the CENTER/RANGE box about 10% larger", "",
                           "You might consider stopping now and doing a FILES-SAVE before proceeding.", "", "", ""})
    s.print_line(line);
  s.print("Are you ready to proceed? (Y/N) (N)");
  const std::string answer = TypedLine(ed);
  CentreOnMapCentre(ed);
  // Only a typed Y goes on; ENTER alone, ESC or any other answer leaves the records and labels as
  // they are.
  if (answer != "Y" || ed.input_ended) return;
  Print(s, kLineRow, 1, "Processing...");
  const auto& h = ed.model.map.Header;
  // The box lies around the centre and range stored in the map, so the result does not depend on
  // the view.
  TrimRecords(ed, TaskBoxAround(ed.model, h.CenterLat, h.CenterLon));
  TrimLabels(ed);
  KeepCurrentPoint(ed);
  DrawMap(ed);
  Print(s, 10, 10, "Use TASK-CLEAR a few times");
  Print(s, 12, 10, "to clear remaining single pts.");
}

void ClearSinglePointsTask(Editor& ed) {
  platform::Screen& s = *ed.platform.screen;
  std::string cleared;
  for (int pass = 1; pass <= kClearPasses; ++pass) {
    // One pass may not be enough, so passes repeat until one finds nothing to clear.
    if (ClearSinglePoints(ed.model) == 0) break;
    cleared = "Cleared " + textutil::PrintText(static_cast<float>(pass)) + "Points";
    Print(s, 10, 10, cleared);
  }
  KeepCurrentPoint(ed);
  DrawMap(ed);
  // The last count stays readable over the new drawing.
  if (!cleared.empty()) Print(s, 10, 10, cleared);
}

void ScrunchMap(Editor& ed) {
  TaskState& t = ed.tasks;
  bool bad = false;
  const std::optional<double> ratio = NumberAnswer(ed, "Enter slope filter ratio 1.1 to 1.5 (typically 1.2)", &bad);
  if (bad) return;
  t.ScrunchRatio = ratio ? static_cast<float>(*ratio) : 1.2f;
  const Projection pr = ProjectionOf(ed.model, ed.view);
  if (!pr.usable) return;
  MapModel& m = ed.model;
  auto& records = m.map.Records;
  platform::Screen& s = *ed.platform.screen;
  // The reciprocal makes the test the same for slopes that grow and slopes that fall: a ratio of
  // 1.2 gives limits of 1.2 and about 0.83.
  const float keep_above = t.ScrunchRatio, keep_below = 1 / t.ScrunchRatio;
  int k = 0, handled = 0, saved = 0, run = 0;
  float s0 = 0;
  double px = 0, py = 0;
  for (int i = 1; i <= m.PointCount() - 1; ++i) {
    // A copy, not a reference, because the erase below shifts the records.
    const MapRecord r = records[i - 1];
    const double x = pr.x_of_dot(r.X), y = pr.y_of_dot(r.Y);
    if (r.X == 0) {
      k = 0;
      ++handled;
      ++saved;
      Print(s, 1, 71, "PTS " + textutil::StrText(static_cast<float>(handled)));
      Print(s, 2, 71, "SAVD" + textutil::StrText(static_cast<float>(saved)));
    } else if (++k <= 2) {
      s0 = 0;
      ++handled;
      ++saved;
      s.circle(x, y, 4, 9);
    } else {
      // Measures the step from the previous point to this one. What is decided below is whether
      // the previous point stays, not this one.
      const double dx = px - x, dy = py - y;
      // If both points fall on the same place, the old slope is carried on and factor equals the
      // upper limit. With the usual 1.2 that is neither above nor below the limits, so the slope
      // test alone does not keep the previous point.
      float slope = s0, factor = t.ScrunchRatio;
      if (dx == 0 && dy == 0) {
        s.circle(px, py, 9, 13);
      } else {
        slope = ClampedSlope(dy, dx);
        const bool both_flat = std::fabs(slope) <= 0.2f && std::fabs(s0) <= 0.2f;
        const bool both_steep = std::fabs(slope) >= 5 && std::fabs(s0) >= 5;
        // Slopes that are both at the flat or both at the steep limit count as equal, whatever
        // their signs. Otherwise 1.0 followed by 0.9 gives 1.11 and the point may go, while 1.0
        // followed by 0.5 gives 2 and it stays. A change of sign gives a negative factor and keeps
        // it.
        factor = both_flat || both_steep ? 1 : s0 / slope;
        // Long segments are always kept.
        if (std::fabs(dx) > 50 * pr.v_per_dot || std::fabs(dy) > 30 * pr.v_per_dot) factor = 0;
      }
      // The point before the last one of a feature is kept as well, and after five removals in a
      // row the next point stays, so a slow curve does not collapse into one line.
      if (factor > keep_above || factor < keep_below || StartAt(m, i + 1) || run > 4) {
        ++saved;
        s.circle(px, py, 1, 15);
        run = 0;
      } else {
        s.pset(static_cast<int>(px), static_cast<int>(py), 4);
        ++run;
        ++m.ModCount;
        // The previous point is record i - 1, which is index i - 2. This point then moves down to
        // i - 1, so i steps back and the loop goes on with the record after it.
        records.erase(records.begin() + (i - 2));
        --i;
      }
      s0 = slope;
      ++handled;
    }
    px = x;
    py = y;
  }
  KeepCurrentPoint(ed);
  Beep(ed, 3);
}

void JoinLines(Editor& ed) {
  MapModel& m = ed.model;
  auto& records = m.map.Records;
  auto& names = m.map.FeatureNames;
  platform::Screen& s = *ed.platform.screen;
  ShowMessage(ed, kLineRow, "Lines joined: ", 0);
  int joined = 0, feature = 0, colour = -1;
  for (int i = 1; i <= m.PointCount(); ++i) {
    const MapRecord& r = records[i - 1];
    // Joins when a feature ends in the very point where the next one, of the same colour, begins.
    // (0,4) (1,1) (5,5) (0,4) (5,5) (9,9) becomes (0,4) (1,1) (5,5) (9,9). The tests on i + 1 and
    // i + 2 come before the direct accesses and keep those inside the list.
    if (r.X != 0 && StartBeforeEnd(m, i + 1) && records[i].Y == colour && PointAt(m, i + 2) && records[i + 1] == r) {
      // Takes out the second feature's start and its repeated first point. The feature counter
      // stays, as that start no longer exists.
      records.erase(records.begin() + i, records.begin() + i + 2);
      // The joined feature carries the name of the feature appended to it.
      if (feature >= 1 && feature <= static_cast<int>(names.size())) names.erase(names.begin() + (feature - 1));
      ++joined;
      Print(s, kLineRow, 15, textutil::PrintText(static_cast<float>(joined)));
    } else if (r.X == 0) {
      colour = r.Y;
      ++feature;
    }
  }
  KeepCurrentPoint(ed);
  DrawMap(ed);
  // The count stays readable over the new drawing.
  ShowMessage(ed, kLineRow, "Lines joined: ", 0);
  Print(s, kLineRow, 15, textutil::PrintText(static_cast<float>(joined)));
  Beep(ed, 3);
}

void ConvertGrid(Editor& ed) {
  if (!HasGrid(ed)) return;
  MapModel& m = ed.model;
  auto& h = m.map.Header;
  bool bad = false;
  const std::optional<double> scale =
      NumberAnswer(ed, "Enter SCALE in dots-per-deg (" + textutil::StrText(h.DotsPerDegree) + ")", &bad);
  if (bad) return;
  // ENTER alone keeps the present scale, which allows moving only the origin.
  const float ppd = scale ? static_cast<float>(*scale) : h.DotsPerDegree;
  if (!(ppd > 0) || !(h.DotsPerDegree > 0)) {
    Beep(ed, 1);
    return ShowMessage(ed, kLineRow, "A scale must be more than 0 dots per degree: nothing changed", 12);
  }
  m.ModCount += m.PointCount();
  float lat0 = h.OriginLat, lon0 = h.OriginLon;
  AskDegrees(ed, "Enter New Lat  of origin ", &lat0);
  AskDegrees(ed, "Enter New Long of origin ", &lon0);
  const std::string sure = PromptLine(ed, "This will convert all points...  Are you sure (Y/N) [Y]");
  // ENTER alone counts as yes here, unlike in TrimMap.
  if ((!sure.empty() && sure != "Y") || ed.input_ended) return;
  ShowMessage(ed, kLineRow, "Now processing map points.", 15);
  // Every point is converted before any is stored, so that a grid that cannot
  // hold the map leaves it as it was.
  std::vector<MapRecord> converted = m.map.Records;
  std::vector<int> zero_y;
  for (MapRecord& r : converted) {
    // A feature start holds a colour in Y, not a position, and must not be scaled.
    if (r.X == 0) continue;
    bool zero_x = false;
    const std::optional<MapRecord> moved = OntoGrid(r, h, lat0, lon0, ppd, &zero_x);
    if (!moved) {
      Beep(ed, 1);
      return ShowMessage(ed, kLineRow, "POINTS WOULD BE OFF THE NEW GRID (more than 32767 dots): nothing converted",
                         12);
    }
    r = *moved;
    // Collected and not printed at once, so that no message appears for a conversion that is then
    // given up.
    if (zero_x) zero_y.push_back(r.Y);
  }
  platform::Screen& s = *ed.platform.screen;
  for (const int y : zero_y)
    s.print_line("ZERO value of X!  Converted to 1," + textutil::StrText(static_cast<float>(y)));
  m.map.Records = std::move(converted);
  ShowMessage(ed, kLineRow, "CONVERSION SUCCESSFUL.", 0);
  // The header changes only after the loop, because OntoGrid reads the old origin and scale from
  // it for each point. Records and header have to change together, or the points would lie in the
  // wrong places.
  h.OriginLat = lat0;
  h.OriginLon = lon0;
  h.DotsPerDegree = ppd;
  ed.view.Redraw = true;
  ed.view.CursorLat = ed.view.CentreLat;
  ed.view.CursorLon = ed.view.CentreLon;
  DrawMap(ed);
}

}  // namespace etcher
