/*
 * Moves the map cursor and the view, and keeps the current map point valid, displayed and marked.
 * Cursor positions are held in degrees and pass through ProjectionOf to become pixels or map dots;
 * an unusable projection leaves the cursor undrawn. The stepping and search commands set
 * CurrentPoint and leave it to PointDisplay to correct it, derive CurrentFeature and show both.
 * Recentring goes through CentreOn, which redraws the whole map.
 */
#include "etcher/view_commands.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "etcher/map_view.h"
#include "etcher/screen_rows.h"
#include "shared/platform/keys.h"
#include "shared/text/basic.h"

namespace etcher {
namespace {

using platform::Screen;
namespace keys = platform::keys;

// Below this the display range stops halving (a power of two, as it must be).
constexpr float kMinRange = 1.0f / 1024;
constexpr float kMaxRange = 8192;
// Where the cursor readout starts on the row of the cursor's dots.
constexpr int kReadoutColumn = 30;

const mapfile::MapRecord& RecordAt(const MapModel& m, int index) { return m.map.Records[index - 1]; }

// Latitude and longitude of a record's map dots.
float LatOfDot(const MapModel& m, double y) {
  // Dots grow southward from the origin: with origin 40 and 100 dots per degree, y = 25 gives
  // 39.75.
  return static_cast<float>(m.map.Header.OriginLat - y / m.map.Header.DotsPerDegree);
}
float LonOfDot(const MapModel& m, double x) {
  return static_cast<float>(m.map.Header.OriginLon - x / m.map.Header.DotsPerDegree);
}

std::string Padded(const std::string& text, int width) {
  return textutil::Left(text + std::string(width, ' '), width);
}

// The cursor to a record and the view after it.
void CursorToRecord(Editor& ed, int index) {
  const mapfile::MapRecord& r = RecordAt(ed.model, index);
  ed.view.CursorLat = LatOfDot(ed.model, r.Y);
  ed.view.CursorLon = LonOfDot(ed.model, r.X);
}

// The dot conversions divide by DotsPerDegree, so callers that start from a record check this
// first.
bool Placeable(const MapModel& m) {
  const float dpd = m.map.Header.DotsPerDegree;
  return dpd > 0 && std::isfinite(dpd);
}

void MoveCursor(Editor& ed, float units_up, float units_left) {
  const Projection pr = ProjectionOf(ed.model, ed.view);
  if (!pr.usable) return;
  // Dividing by the scale keeps a step the same size on the screen at any range. Longitude counts
  // west as positive, so moving left adds.
  ed.view.CursorLat += units_up / pr.scale;
  ed.view.CursorLon += units_left / pr.scale;
  CursorDisplay(ed);
}

}  // namespace

Dots CursorDots(const Editor& ed) {
  const Projection pr = ProjectionOf(ed.model, ed.view);
  if (!pr.usable) return {};
  const double x = (ed.view.CentreLon - ed.view.CursorLon) * pr.scale * pr.h_factor + 320;
  const double y = (ed.view.CentreLat - ed.view.CursorLat) * pr.scale + 175;
  // Goes from screen pixels to map dots around the view's centre: a cursor at the centre gives x =
  // 320 and y = 175, hence exactly pr.xc and pr.yc.
  return {pr.xc + (x - 320) / pr.h_per_dot, pr.yc + (y - 175) / pr.v_per_dot};
}

mapfile::MapRecord CursorRecord(const Editor& ed) {
  const Dots d = CursorDots(ed);
  const auto take = [](double v) {
    // Halves round upward, 2.5 to 3 and -2.5 to -2. The clamp comes before the cast because
    // converting a double outside the 16-bit range is undefined.
    return static_cast<std::int16_t>(std::clamp(std::floor(0.5 + v), -32768.0, 32767.0));
  };
  return {take(d.x), take(d.y)};
}

std::string DegreesMinutes(float degrees) {
  const double whole = std::trunc(degrees);
  const double minutes = std::fabs(degrees - whole) * 60;
  char text[48];
  // The cap keeps rounding from printing 60.00 minutes: 59.996 would otherwise do so. Truncation
  // keeps the sign even below one degree, so -0.5 prints as "-0 30.00".
  std::snprintf(text, sizeof text, "%.0f %05.2f", whole, std::min(minutes, 59.99));
  return text;
}

void CursorDisplay(Editor& ed) {
  Screen& s = *ed.platform.screen;
  View& v = ed.view;
  const Projection pr = ProjectionOf(ed.model, v);
  // Drawing the image a second time with XOR restores the map beneath, so it must go to the
  // remembered CursorX and CursorY before these change.
  if (v.CursorShown) s.put_block(v.CursorX - 4, v.CursorY - 3, ed.CursorImage, platform::PutMode::kXor);
  v.CursorShown = false;
  if (pr.usable) {
    const double x = (v.CentreLon - v.CursorLon) * pr.scale * pr.h_factor + 320;
    const double y = (v.CentreLat - v.CursorLat) * pr.scale + 175;
    // These limits keep the 9 by 9 image wholly on the 640 by 350 screen: at x = 634 it spans
    // columns 630 to 638.
    if (x >= 5 && x <= 634 && y >= 4 && y <= 342) {
      v.CursorX = static_cast<int>(std::lround(x));
      v.CursorY = static_cast<int>(std::lround(y));
      s.put_block(v.CursorX - 4, v.CursorY - 3, ed.CursorImage, platform::PutMode::kXor);
      v.CursorShown = true;
    }
  }
  // The readout goes beside the dots under the cursor: on row 1 it and the
  // status line would write over each other.  Without the word "Decimal" it
  // fits the rest of the row whatever the values.
  s.color(15, 0);
  const mapfile::MapRecord dots = CursorRecord(ed);
  s.locate(kTextRows - 1, 17);
  s.print(Padded(Bare(dots.X), 6));
  s.locate(kTextRows - 1, 23);
  s.print(Padded(Bare(dots.Y), 6));
  s.locate(kTextRows - 1, kReadoutColumn);
  s.print(Padded("Rng" + Bare(v.DisplayRange) + "  " + DegreesMinutes(v.CursorLat) + " " +
                     Bare(v.CursorLat) + "  " + DegreesMinutes(v.CursorLon) + " " + Bare(v.CursorLon),
                 Screen::kColumns - kReadoutColumn));
}

void CentreOn(Editor& ed, float lat, float lon) {
  ed.view.CentreLat = lat;
  ed.view.CentreLon = lon;
  DrawMap(ed);
}

void ScaleRange(Editor& ed, float factor) {
  // Both limits are powers of two, so a clamped range remains one: 4096 times 8 stops at 8192.
  ed.view.DisplayRange = std::clamp(ed.view.DisplayRange * factor, kMinRange, kMaxRange);
  CentreOn(ed, ed.view.CursorLat, ed.view.CursorLon);
}

bool ViewKey(Editor& ed, const std::string& key) {
  View& v = ed.view;
  const auto& h = ed.model.map.Header;
  if (key == "8") MoveCursor(ed, 20, 0);
  else if (key == "2") MoveCursor(ed, -20, 0);
  else if (key == "4") MoveCursor(ed, 0, 20);
  else if (key == "6") MoveCursor(ed, 0, -20);
  else if (key == "7") CentreOn(ed, h.OriginLat, h.OriginLon);
  else if (key.size() != 2 || key[0] != '\0') return false;
  else {
    // Extended keys arrive as a zero byte followed by a scan code, which the size and first-byte
    // test above has established.
    switch (static_cast<unsigned char>(key[1])) {
      case keys::kUp: MoveCursor(ed, 4, 0); break;
      case keys::kDown: MoveCursor(ed, -4, 0); break;
      case keys::kLeft: MoveCursor(ed, 0, 4); break;
      case keys::kRight: MoveCursor(ed, 0, -4); break;
      case keys::kHome: CentreOn(ed, v.CursorLat, v.CursorLon); break;
      case keys::kEnd:
        // With AutoCentre left on, the next following PointDisplay would pull the view back to the
        // current point.
        v.AutoCentre = false;
        CentreOn(ed, h.CenterLat, h.CenterLon);
        break;
      case keys::kPgUp: ScaleRange(ed, 2); break;
      case keys::kPgDn: ScaleRange(ed, 0.5f); break;
      case keys::kCtrlPgUp: ScaleRange(ed, 8); break;
      case keys::kCtrlPgDn: ScaleRange(ed, 0.125f); break;
      default: return false;
    }
  }
  return true;
}

bool IsFeatureStart(const MapModel& m, int index) {
  // A record with X = 0 opens a feature. The index is checked first because RecordAt does no range
  // check.
  return index >= 1 && index <= m.PointCount() && RecordAt(m, index).X == 0;
}

int FeatureOf(const MapModel& m, int index) {
  int feature = 0;
  // Counts starts from the beginning, so the cost grows with the index: for X values 0, 5, 9, 0,
  // 7, index 3 is in feature 1 and index 5 in feature 2.
  for (int i = 1; i <= std::min(index, m.PointCount()); ++i) feature += RecordAt(m, i).X == 0;
  return feature;
}

void PointDisplay(Editor& ed, int direction, bool follow) {
  View& v = ed.view;
  const MapModel& m = ed.model;
  // The final record is never selectable: with 10 records the current point ranges from 2 to 9.
  const int last = m.PointCount() - 1;
  if (last < 2) {  // no point records at all
    v.CurrentPoint = 2;
    v.CurrentFeature = 1;
    return;
  }
  if (v.CurrentPoint < 2) {
    v.CurrentPoint = 2;
    v.CurrentFeature = 1;
    direction = 1;
    Beep(ed, 1);
  } else if (v.CurrentPoint > last) {
    v.CurrentPoint = last;
    direction = -1;
    Beep(ed, 1);
  }
  // Off a feature start in the direction of travel; at an end, turn back.
  for (int tries = 0; IsFeatureStart(m, v.CurrentPoint); ++tries) {
    // Without this limit a map holding nothing but feature starts would bounce between both ends
    // forever.
    if (tries > m.PointCount()) return;  // feature starts only
    v.CurrentPoint += direction;
    if (v.CurrentPoint > last) v.CurrentPoint = last, direction = -1, Beep(ed, 1);
    if (v.CurrentPoint < 2) v.CurrentPoint = 2, direction = 1, Beep(ed, 1);
  }
  v.CurrentFeature = FeatureOf(m, v.CurrentPoint);
  Screen& s = *ed.platform.screen;
  const mapfile::MapRecord& r = RecordAt(m, v.CurrentPoint);
  const int feature = v.CurrentFeature;
  const std::string name = feature >= 1 && feature <= m.FeatureCount() ? m.map.FeatureNames[feature - 1] : "";
  s.color(15, 0);
  s.locate(kTextRows - 3, 1);
  s.print(Padded("Fture#" + Bare(static_cast<float>(feature)), 11));
  s.locate(kTextRows - 3, 12);
  s.print(Padded(name, 12));
  s.locate(kTextRows - 2, 1);
  s.print(Padded("MapPt#" + Bare(static_cast<float>(v.CurrentPoint)), 11));
  // Either label ends in column 16, just before the X value; the shorter one makes room for a
  // four-digit point number.
  s.locate(kTextRows - 2, v.CurrentPoint > 999 ? 13 : 12);
  s.print(v.CurrentPoint > 999 ? "val:" : "vals:");
  s.locate(kTextRows - 2, 17);
  s.print(Padded(Bare(r.X), 6));
  s.locate(kTextRows - 2, 23);
  s.print(Padded(Bare(r.Y), 6));
  const Projection pr = ProjectionOf(m, v);
  if (!pr.usable) return;
  // The old circle is painted over in colour 0 at its stored place before the mark moves.
  if (v.MarkShown) s.circle(v.MarkX, v.MarkY, 10, 0);
  const double x = pr.x_of_dot(r.X), y = pr.y_of_dot(r.Y);
  // Bounds the coordinates before the casts to int; NaN fails the comparison too, so no mark is
  // drawn then.
  v.MarkShown = std::fabs(x) < 1e6 && std::fabs(y) < 1e6;
  if (v.MarkShown) {
    v.MarkX = static_cast<int>(x);
    v.MarkY = static_cast<int>(y);
    s.circle(v.MarkX, v.MarkY, 10, ed.digitizer.MoveOnce ? 12 : 15);
  }
  // CentreOn redraws the map, which displays the point itself with follow off; that is what keeps
  // this branch from calling itself endlessly.
  if (follow && (x < 40 || x > 600 || y < 40 || y > 300 || v.AutoCentre)) {
    CursorToRecord(ed, v.CurrentPoint);
    CentreOn(ed, v.CursorLat, v.CursorLon);
  }
}

void PointDisplay(Editor& ed, int direction) { PointDisplay(ed, direction, true); }

void StepPoint(Editor& ed, int direction) {
  ed.view.CurrentPoint += direction;
  PointDisplay(ed, direction);
}

void NextFeature(Editor& ed) {
  const MapModel& m = ed.model;
  const int last = m.PointCount() - 1;
  int i = ed.view.CurrentPoint + 1;
  while (i <= last && !IsFeatureStart(m, i)) ++i;
  // The point after the start found is the feature's first. A start at the last selectable record
  // has no such point, so the search then ends on that record with a beep.
  if (i < last) {
    ed.view.CurrentPoint = i + 1;
  } else {
    ed.view.CurrentPoint = last;
    Beep(ed, 1);
  }
  PointDisplay(ed, 1);
}

void PreviousFeature(Editor& ed) {
  int i = ed.view.CurrentPoint - 1;
  while (i > 1 && !IsFeatureStart(ed.model, i)) --i;
  // The scan stops at the current feature's start, and the record before it is the previous
  // feature's last point: from point 7 with a start at 5 it selects 4. In the first feature it
  // gives 1, which PointDisplay raises to 2 with a beep.
  ed.view.CurrentPoint = i - 1 > 3 ? i - 1 : i;
  PointDisplay(ed, 1);
}

void GoToPointer(Editor& ed) {
  if (ed.model.PointCount() < 3 || !Placeable(ed.model)) return;
  // Runs first because it brings CurrentPoint into range before the record is read. Following is
  // off since the view is centred here anyway, which saves a second redraw.
  PointDisplay(ed, 1, false);
  CursorToRecord(ed, ed.view.CurrentPoint);
  CentreOn(ed, ed.view.CursorLat, ed.view.CursorLon);
}

void ResetPoint(Editor& ed) {
  ed.view.CurrentPoint = 2;
  ed.view.CurrentFeature = 1;
  PointDisplay(ed, 1);
}

void NearestPoint(Editor& ed, bool continued) {
  const MapModel& m = ed.model;
  if (!Placeable(m)) return;
  const mapfile::MapRecord target = CursorRecord(ed);
  // The running feature count must match the starting record, so a continued search resumes from
  // CurrentFeature.
  int features = continued ? ed.view.CurrentFeature : 0;
  int best = 32000, found = 0;
  for (int i = continued ? ed.view.CurrentPoint + 1 : 1; i <= m.PointCount(); ++i) {
    const mapfile::MapRecord& r = RecordAt(m, i);
    if (r.X == 0) {
      // Reaching the last counted feature start ends the scan, so records after it are not
      // candidates.
      if (++features >= m.FeatureCount()) break;
      continue;
    }
    // Distance is the sum of both offsets, so 30 across and 40 down scores 70. The strict
    // comparison lets the earlier record win a tie, and a score of 32000 or more never counts as
    // found.
    const int score = std::abs(r.X - target.X) + std::abs(r.Y - target.Y);
    if (score < best) best = score, found = i;
  }
  if (found == 0) return Beep(ed, 1);
  ed.view.CurrentPoint = found;
  CursorToRecord(ed, found);
  CursorDisplay(ed);
  PointDisplay(ed, 1);
  // Relies on PointDisplay having just set CurrentFeature for the point found.
  HighlightFeature(ed, ed.view.CurrentFeature);
}

}  // namespace etcher
