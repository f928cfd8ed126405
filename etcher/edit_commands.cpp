/*
 * Carries out the EDIT commands on the one flat list of map records. A record with X 0 starts a
 * feature and holds its colour in Y, the records after it are that feature's points, and the last
 * record is a terminator that looks like a start. Feature names run in the same order as the
 * starts, with the last name belonging to the terminator, so an edit that adds or removes a start
 * must do the same to the names. Commands test the current point, the cursor and the room left
 * before they touch the map, then change it, count the change and redraw.
 */
#include "etcher/edit_commands.h"

#include <cmath>
#include <utility>
#include <vector>

#include "etcher/map_tasks.h"
#include "etcher/map_view.h"
#include "etcher/screen_rows.h"
#include "etcher/view_commands.h"
#include "shared/mapfile/map_text.h"
#include "shared/text/basic.h"

namespace etcher {
namespace {

using mapfile::MapRecord;

// The prompt suggests some colours only; AskColour takes any whole number from 1 to 15.
constexpr const char* kColourPrompt = "Select color (4,7,10-Hwys 11-Water 12-Hwy 13-Spcl 14-City)";

std::vector<MapRecord>& Records(Editor& ed) { return ed.model.map.Records; }

// The current point names a point record of the map.
bool OnAPoint(Editor& ed) {
  const int cp = ed.view.CurrentPoint;
  // The bounds keep out the first record and the terminator, so callers may rely on a record
  // before and a record after the current point.
  return cp >= 2 && cp <= ed.model.PointCount() - 1 && !IsFeatureStart(ed.model, cp);
}

// Refuses, with a beep and a message, an edit that would pass a capacity.
bool Room(Editor& ed, int records, int names) {
  // Exactly full is still allowed: 17998 records plus 2 pass, 17999 plus 2 are refused. Callers
  // give the net growth, before changing anything.
  if (ed.model.PointCount() + records <= kMaxRecords && ed.model.FeatureCount() + names <= kMaxFeatureNames)
    return true;
  Beep(ed, 1);
  ShowMessage(ed, kLineRow,
              "MAP IS FULL: " + std::to_string(kMaxRecords) + " points and " + std::to_string(kMaxFeatureNames) +
                  " features at most",
              12);
  return false;
}

// The cursor's dots unless X would be 0, which would make a feature start.
bool CursorPoint(Editor& ed, MapRecord* point) {
  *point = CursorRecord(ed);
  if (point->X != 0) return true;
  Beep(ed, 1);
  ShowMessage(ed, kLineRow, "X=0!!!", 12);
  return false;
}

// Index (1-based) of the feature start of a feature number, 0 when none.
int StartOf(const MapModel& m, int feature) {
  // Starts are counted from the front, the terminator among them since its X is 0 too. The count
  // is at least 1 when it is compared, so feature 0 finds nothing and gives 0.
  int starts = 0;
  for (int i = 1; i <= m.PointCount(); ++i)
    if (m.map.Records[i - 1].X == 0 && ++starts == feature) return i;
  return 0;
}

void Changed(Editor& ed) { ++ed.model.ModCount; }

// After an edit: the whole map with automatic redraw, else the point display.
void Show(Editor& ed, int direction) {
  if (ed.view.Redraw) return DrawMap(ed);
  PointDisplay(ed, direction);
}

// The colour samples on the last row and the colour question; 0 for none.
int AskColour(Editor& ed) {
  platform::Screen& s = *ed.platform.screen;
  for (int colour = 1; colour <= 15; ++colour) {
    // Samples are 40 pixels apart and text columns 8 pixels wide: colour 2 has its box at x 56 and
    // its number from column 8.
    const int x = 16 + 40 * (colour - 1);
    s.line(x, 335, x + 23, 349, colour, platform::LineMode::kFilledBox);
    // Colour 15 gets its number in colour 0, as 15 on 15 could not be read.
    s.color(colour == 15 ? 0 : 15, colour);
    s.locate(kTextRows, x / 8 + 1);
    s.print(std::to_string(colour));
  }
  s.color(15, 0);
  const std::string answer = PromptLine(ed, kColourPrompt);
  s.line(0, 335, 639, 349, 0, platform::LineMode::kFilledBox);
  s.locate(kTextRows, 1);
  s.print(std::string(79, ' '));
  if (!mapfile::IsNumberText(answer)) return 0;
  const double colour = textutil::Val(answer);
  // Val gives a fraction if one was typed, so 4.5 fails the comparison with its whole part and
  // counts as no colour.
  return colour >= 1 && colour <= 15 && colour == static_cast<int>(colour) ? static_cast<int>(colour) : 0;
}

}  // namespace

void AddPoint(Editor& ed) {
  MapRecord point;
  if (!OnAPoint(ed)) return Beep(ed, 1);
  if (!CursorPoint(ed, &point) || !Room(ed, 1, 0)) return;
  View& v = ed.view;
  // The 1-based number of the current point is also the 0-based index just after it. With current
  // point 5 the new record goes in at index 5 and becomes record 6, which is then the current
  // point.
  Records(ed).insert(Records(ed).begin() + v.CurrentPoint, point);
  ++v.CurrentPoint;
  Changed(ed);
  // A full redraw is done only when no begun feature is waiting to be drawn; otherwise just the
  // new segment is added to the screen below.
  if (v.Redraw && v.NewColour == 0) return DrawMap(ed);
  const Projection pr = ProjectionOf(ed.model, v);
  // CurrentPoint has already moved on, so minus 2 is the index of the point that was current
  // before the insertion, where the segment begins.
  const MapRecord& before = Records(ed)[v.CurrentPoint - 2];
  const int start = StartOf(ed.model, FeatureOf(ed.model, v.CurrentPoint));
  if (pr.usable && before.X != 0 && start > 0) {
    const int colour = Records(ed)[start - 1].Y;
    ed.platform.screen->line(static_cast<int>(pr.x_of_dot(before.X)), static_cast<int>(pr.y_of_dot(before.Y)),
                             static_cast<int>(pr.x_of_dot(point.X)), static_cast<int>(pr.y_of_dot(point.Y)),
                             PartialColour(ed, colour >= 1 && colour <= 14 ? colour : 15));
  }
  AfterPartialDrawing(ed);
  PointDisplay(ed, 1);
}

void MovePoint(Editor& ed) {
  MapRecord point;
  if (!OnAPoint(ed)) return Beep(ed, 1);
  if (!CursorPoint(ed, &point)) return;
  // The record is overwritten in place, so no other record changes its number and no room is
  // needed.
  Records(ed)[ed.view.CurrentPoint - 1] = point;
  Changed(ed);
  Show(ed, 1);
}

void DeletePoint(Editor& ed) {
  if (!OnAPoint(ed)) return Beep(ed, 1);
  MapModel& m = ed.model;
  View& v = ed.view;
  const int cp = v.CurrentPoint;
  const int feature = FeatureOf(m, cp);
  // This must be settled before the erase below, which shifts the records after cp down by one.
  const bool only_point = IsFeatureStart(m, cp - 1) && IsFeatureStart(m, cp + 1);
  Records(ed).erase(Records(ed).begin() + (cp - 1));
  if (only_point) {
    // The feature start goes too, with its name; the terminator never does.
    Records(ed).erase(Records(ed).begin() + (cp - 2));
    // The strict comparison spares the last name, which is the terminator's.
    if (feature >= 1 && feature < m.FeatureCount()) m.map.FeatureNames.erase(m.map.FeatureNames.begin() + (feature - 1));
    // With start 7, point 8 and next start 9, records 8 and 7 go, the next start becomes record 7
    // and the current point becomes 6.
    v.CurrentPoint = cp - 2;
    v.CurrentFeature = feature - 1;
  } else if (IsFeatureStart(m, cp)) {
    // After the erase, record cp is the one that followed. If that is a start, the feature's last
    // point was deleted and the one before it becomes current; otherwise the next point has slid
    // into place and cp stands.
    v.CurrentPoint = cp - 1;
  }
  // Deleting the only point of the first feature would give 0.
  if (v.CurrentPoint < 2) v.CurrentPoint = 2;
  Changed(ed);
  Show(ed, -1);
}

namespace {

constexpr const char* kNewFeatureNote = "NOW MOVE CURSOR AND USE EDIT-ADD TO ADD POINTS TO THIS NEW FEATURE...";
constexpr const char* kDigitizerFeatureNote = "NOW USE DIGITIZER TO ADD NEW POINTS TO THIS FEATURE...";

// The name and colour asked, then the feature begun.
void AskedFeature(Editor& ed, const char* note) {
  // Tested here so that no questions are asked for a feature that would be refused; StartFeature
  // tests again because it is also reached without them.
  MapRecord point;
  if (!CursorPoint(ed, &point) || !Room(ed, 2, 1)) return;
  const std::string name = PromptLine(ed, "Enter reference name for new feature");
  if (name.empty()) return;
  const int colour = AskColour(ed);
  if (colour == 0) return;
  StartFeature(ed, name, colour, note);
}

}  // namespace

void StartFeature(Editor& ed, const std::string& name, int colour, const std::string& note) {
  MapRecord point;
  if (!CursorPoint(ed, &point) || !Room(ed, 2, 1)) return;
  MapModel& m = ed.model;
  // The terminator becomes the feature's start; its name moves up one place.
  Records(ed).back() = MapRecord{0, static_cast<std::int16_t>(colour)};
  // The old terminator has been reused as the start, so two more records suffice. A map of 10
  // records gets its start at 10, the point at 11 and the terminator at 12, and 11 becomes
  // current.
  Records(ed).push_back(point);
  Records(ed).push_back(MapRecord{});
  m.map.FeatureNames.insert(m.map.FeatureNames.end() - 1, name);
  ed.view.CurrentPoint = m.PointCount() - 1;
  Changed(ed);
  PointDisplay(ed, 1);
  ShowMessage(ed, kKeyRow, note, 10);
}

void NewFeature(Editor& ed) { AskedFeature(ed, kNewFeatureNote); }

void BeginFeature(Editor& ed) {
  if (!ed.digitizer.DigitizerOn) return ShowMessage(ed, kLineRow, "This command ONLY used in DIGITIZER mode", 12);
  AskedFeature(ed, kDigitizerFeatureNote);
}

void StartDigitizerFeature(Editor& ed, const std::string& name, int colour) {
  StartFeature(ed, name, colour, kDigitizerFeatureNote);
}

void AddReferenceMarker(Editor& ed) {
  MapRecord corner;
  if (!CursorPoint(ed, &corner) || !Room(ed, 6, 1)) return;
  const Projection pr = ProjectionOf(ed.model, ed.view);
  if (!pr.usable) return;
  const Dots at = CursorDots(ed);
  std::vector<MapRecord> points;
  // The offsets are in pixels; dividing by the projection's pixels per dot turns them into map
  // dots, rounded to the nearest.
  for (const auto& [dx, dy] : {std::pair{0, 0}, {0, -6}, {10, -6}, {10, 0}, {0, 0}, {0, -6}}) {
    const double x = std::floor(0.5 + at.x + dx / pr.h_per_dot), y = std::floor(0.5 + at.y + dy / pr.v_per_dot);
    // A corner with X 0 would read as a feature start, and one past 32767 would not fit the 16-bit
    // record. The corners are gathered first, so the map is still untouched when this gives up.
    if (x == 0 || std::fabs(x) > 32767 || std::fabs(y) > 32767) return Beep(ed, 1);
    points.push_back({static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)});
  }
  MapModel& m = ed.model;
  Records(ed).back() = MapRecord{0, 14};
  Records(ed).insert(Records(ed).end(), points.begin(), points.end());
  Records(ed).push_back(MapRecord{});
  m.map.FeatureNames.insert(m.map.FeatureNames.end() - 1, "Ref Point");
  Changed(ed);
  Show(ed, 1);
}

void ChangeColour(Editor& ed) {
  if (!OnAPoint(ed)) return Beep(ed, 1);
  const int colour = AskColour(ed);
  if (colour == 0) return;
  const int start = StartOf(ed.model, FeatureOf(ed.model, ed.view.CurrentPoint));
  if (start == 0) return;
  // The colour is kept in the feature's start record, so this one write recolours the whole
  // feature.
  Records(ed)[start - 1].Y = static_cast<std::int16_t>(colour);
  Changed(ed);
  DrawMap(ed);
}

void KillFeature(Editor& ed) {
  if (!OnAPoint(ed)) return Beep(ed, 1);
  MapModel& m = ed.model;
  const int feature = FeatureOf(m, ed.view.CurrentPoint);
  const int start = StartOf(m, feature);
  // The search stops at the next start or at the terminator, which therefore survives. With start
  // 5 and next start 9, records 5 to 8 are erased.
  int end = start + 1;
  while (end <= m.PointCount() && !IsFeatureStart(m, end)) ++end;
  Records(ed).erase(Records(ed).begin() + (start - 1), Records(ed).begin() + (end - 1));
  if (feature >= 1 && feature < m.FeatureCount()) m.map.FeatureNames.erase(m.map.FeatureNames.begin() + (feature - 1));
  // This number now belongs to the record that moved up, the next feature's start or the
  // terminator.
  ed.view.CurrentPoint = start;
  Changed(ed);
  DrawMap(ed);
}

void SplitFeature(Editor& ed) {
  if (!OnAPoint(ed) || !Room(ed, 2, 1)) return;
  MapModel& m = ed.model;
  const int cp = ed.view.CurrentPoint;
  const int feature = FeatureOf(m, cp);
  // At a feature's last point there is nothing to split off: the one-point
  // feature the split would leave would only take over the next feature.
  if (IsFeatureStart(m, cp + 1)) return DrawMap(ed);
  const MapRecord shared = Records(ed)[cp - 1];
  // The split point is stored twice, ending the first part and beginning the second, so the line
  // has no gap. Splitting at 6 puts a start of colour 14 at 7 and the copy at 8; the old record 7
  // becomes 9.
  Records(ed).insert(Records(ed).begin() + cp, {MapRecord{0, 14}, shared});
  const std::string name = feature >= 1 && feature <= m.FeatureCount() ? m.map.FeatureNames[feature - 1] : "";
  // Both parts carry the same name, the new one placed directly after the old to match the order
  // of the starts.
  m.map.FeatureNames.insert(m.map.FeatureNames.begin() + feature, name);
  Changed(ed);
  ClearSinglePointsTask(ed);
}

// Removing a start lets its points fall to the feature before. With start 4, point 5, start 6 and
// points 7 and 8, record 6 goes and start 4 holds three points. A single point just before the
// terminator stays. Each start visited drops at most one empty follower, so a run of empty
// features may need further passes; the returned count tells whether anything was removed.
int ClearSinglePoints(MapModel& m) {
  auto& records = m.map.Records;
  const auto start_before_end = [&](std::size_t at) { return at + 1 < records.size() && records[at].X == 0; };
  int removed = 0;
  // Indices are 0-based here; the terminator (the last record) is not visited.
  for (std::size_t i = 0; i + 1 < records.size(); ++i) {
    if (records[i].X != 0) continue;
    if (start_before_end(i + 1)) {  // an empty feature: the next one continues it
      // RemoveRecords is given 1-based numbers, so index i + 1 is passed as i + 2.
      RemoveRecords(m, static_cast<int>(i) + 2, 1);
      ++removed;
    }
    if (i + 2 < records.size() && records[i + 1].X != 0 && start_before_end(i + 2)) {
      // A single point: it begins the next feature, which takes this colour.
      RemoveRecords(m, static_cast<int>(i) + 3, 1);
      ++removed;
    }
    // Recolouring is not counted in the result or in ModCount.
    if (records[i].Y == 0) records[i].Y = 15;
  }
  m.ModCount += removed;
  return removed;
}

void ToggleEditLock(Editor& ed) {
  View& v = ed.view;
  platform::Screen& s = *ed.platform.screen;
  v.EditLock = !v.EditLock;
  if (v.EditLock) {
    DrawLockFrame(s, 15);
    ShowMessage(ed, kKeyRow, "*** EDIT IS LOCKED ON ***|    COMMANDS ARE:  ADD,  DELETE,  LOCKoff,  MOVE", 14);
    return;
  }
  // Unlocking draws the frame again in colour 0, then writes the map's figures in rows 1 to 4 from
  // column 71, cut to 10 characters to end at column 80.
  DrawLockFrame(s, 0);
  ShowMessage(ed, kKeyRow, "Use +/- to move MAPpoint.   N/P for Next/Previous Feature.   H for HELP!. ", 14);
  const MapModel& m = ed.model;
  const std::string rows[] = {"PTS" + Bare(static_cast<float>(m.PointCount())),
                              "LBLS " + Bare(static_cast<float>(m.LabelCount())),
                              "PPD" + Bare(m.map.Header.DotsPerDegree), "Rng" + Bare(m.map.Header.MapRange)};
  s.color(15, 0);
  for (int row = 1; row <= 4; ++row) {
    s.locate(row, 71);
    s.print(textutil::Left(rows[row - 1], 10));
  }
}

void EditCommand(Editor& ed, const std::string& key) {
  // Letters are matched in upper case only; another key or an empty answer does nothing.
  if (key == "A") AddPoint(ed);
  else if (key == "B") BeginFeature(ed);
  else if (key == "C") ChangeColour(ed);
  else if (key == "D") DeletePoint(ed);
  else if (key == "K") KillFeature(ed);
  else if (key == "L") ToggleEditLock(ed);
  else if (key == "M") MovePoint(ed);
  else if (key == "N") NewFeature(ed);
  else if (key == "S") SplitFeature(ed);
}

void EditMenu(Editor& ed) { EditCommand(ed, PromptKey(ed, kEditMenu)); }

}  // namespace etcher
