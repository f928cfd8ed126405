// Import, overlay and label import: the features and labels of another map
// file brought onto this map's grid, bounded by the task box.
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "etcher/error_handler.h"
#include "etcher/map_names.h"
#include "etcher/map_tasks.h"
#include "etcher/map_view.h"
#include "etcher/screen_rows.h"
#include "etcher/view_commands.h"
#include "shared/mapfile/map_text.h"
#include "shared/text/basic.h"
#include "shared/text/number_text.h"

namespace etcher {
namespace {

using mapfile::MapRecord;

// The typed name completed: ".MAP" without a ".", ImportDir in front without
// "\" and ":".
std::string CompleteImportName(const std::string& typed, const std::string& dir) {
  std::string name = typed;
  if (name.find('.') == std::string::npos) name += ".MAP";
  if (name.find('\\') == std::string::npos && name.find(':') == std::string::npos) name = dir + name;
  return name;
}

// One feature of the other map: its colour, name and points.
struct OtherFeature {
  int colour = 0;
  std::string name;
  std::vector<MapRecord> points;
};

// Splits the flat record list into features. A record with X 0 starts a feature and carries the
// colour in Y; the records after it are its points. So (0,4) (10,20) (11,21) (0,0) gives one
// feature of colour 4 with two points. Points in front of the first start belong to no feature and
// are dropped.
std::vector<OtherFeature> FeaturesOf(const mapfile::MapFile& other) {
  std::vector<OtherFeature> features;
  const auto& records = other.Records;
  // Stops one short of the end because the last record is the terminator, which would otherwise
  // look like one more feature start. The test is written as i + 1 so that an empty list does not
  // wrap around below zero.
  for (std::size_t i = 0; i + 1 < records.size(); ++i) {
    if (records[i].X == 0) {
      const std::size_t number = features.size();
      // Names are matched to features by their order in the file; a feature past the end of the
      // name list gets an empty name.
      features.push_back({records[i].Y, number < other.FeatureNames.size() ? other.FeatureNames[number] : "", {}});
    } else if (!features.empty()) {
      features.back().points.push_back(records[i]);
    }
  }
  return features;
}

// What the import does with one map file.
class Importer {
 public:
  // The projection and the task box are taken from the view as it stands now, so the view must be
  // centred before an Importer is made. The other map is held by reference and has to outlive it.
  Importer(Editor& ed, ImportKind mode, const mapfile::MapFile& other, mapfile::Encoding encoding)
      : ed_(ed),
        mode_(mode),
        other_(other),
        encoding_(encoding),
        pr_(ProjectionOf(ed.model, ed.view)),
        box_(TaskBoxAround(ed.model, ed.view.CentreLat, ed.view.CentreLon)) {}

  void Features(int wanted_colour) {
    // The count before the import is also the 1-based number of the terminator, and the first
    // copied feature start takes exactly that place. With 10 records the new ones begin at record
    // 10.
    const int first_new = ed_.model.PointCount();
    for (const OtherFeature& f : FeaturesOf(other_)) {
      if (wanted_colour != 0 && f.colour != wanted_colour) continue;
      if (!Feature(f)) ++features_left_out_;
    }
    // Only a grown record list sets the redraw position. Features that were copied and taken out
    // again leave the count as it was, and the other modes store no records.
    if (mode_ == ImportKind::kImport && ed_.model.PointCount() > first_new) new_from_ = first_new;
  }

  void Labels() {
    if (mode_ == ImportKind::kOverlay) return;
    auto& labels = ed_.model.map.Labels;
    for (const mapfile::MapLabel& label : other_.Labels) {
      // The strict test leaves out a label that lies exactly on the edge of the box.
      if (!InLabelBox(ed_.model, label, ed_.view.CentreLat, ed_.view.CentreLon, true)) continue;
      // The loop goes on when the list is full, so that Finish can tell how many labels inside the
      // box were left out.
      if (static_cast<int>(labels.size()) >= kMaxLabels) {
        ++labels_left_out_;
        continue;
      }
      labels.push_back(label);
      ++ed_.model.ModCount;
    }
  }

  // The new records drawn again, and what did not fit told.
  void Finish() {
    if (new_from_ > 0) DrawRecordsFrom(ed_, new_from_);
    if (features_left_out_ == 0 && labels_left_out_ == 0) return;
    Beep(ed_, 1);
    ShowMessage(ed_, kErrorRow,
                "MAP IS FULL: " + std::to_string(features_left_out_) + " features and " +
                    std::to_string(labels_left_out_) + " labels left out (" + std::to_string(kMaxRecords) +
                    " points, " + std::to_string(kMaxFeatureNames) + " features, " + std::to_string(kMaxLabels) +
                    " labels at most)",
                12);
  }

 private:
  // This map's dots of a point of the other map; nullopt past what a record holds.
  std::optional<MapRecord> Converted(const MapRecord& p) const {
    const auto& h = ed_.model.map.Header;
    bool zero_x = false;
    const std::optional<MapRecord> dots =
        OntoGrid(p, other_.Header, h.OriginLat, h.OriginLon, h.DotsPerDegree, &zero_x);
    // The notice matters only when the point is stored; in the other modes the points are just
    // drawn.
    if (dots && zero_x && mode_ == ImportKind::kImport) {
      platform::Screen& s = *ed_.platform.screen;
      s.print("ZERO value of X!  Converted to 1," + textutil::StrText(p.Y));
      s.newline();
    }
    return dots;
  }

  void Draw(const MapRecord& at, const MapRecord* before, int colour) {
    if (!pr_.usable) return;
    platform::Screen& s = *ed_.platform.screen;
    const double x = pr_.x_of_dot(at.X), y = pr_.y_of_dot(at.Y);
    // Keeps the casts to int below within range. Written as a negated "less than", it also turns
    // away a NaN.
    if (!(std::fabs(x) < 1e6 && std::fabs(y) < 1e6)) return;
    const int pen = colour >= 1 && colour <= 15 ? colour : 15;
    // The first point of a feature has nothing to be joined to, so it shows as a dot with a small
    // circle; later points get a line from the point before.
    if (!before) {
      s.pset(static_cast<int>(x), static_cast<int>(y), pen);
      s.circle(x, y, 2, 9);
      return;
    }
    const double bx = pr_.x_of_dot(before->X), by = pr_.y_of_dot(before->Y);
    if (std::fabs(bx) < 1e6 && std::fabs(by) < 1e6)
      s.line(static_cast<int>(bx), static_cast<int>(by), static_cast<int>(x), static_cast<int>(y), pen);
  }

  // False when the feature did not fit in the map.
  bool Feature(const OtherFeature& f) {
    MapModel& m = ed_.model;
    const bool copy = mode_ == ImportKind::kImport;
    // Room is checked for the worst case, with every point kept, before anything changes, so a
    // refused feature leaves the map untouched. A map of 10 records and a feature of 5 points may
    // need 16: the old terminator's place is reused, and 5 points and a new terminator follow.
    if (copy && (m.PointCount() + 1 + static_cast<int>(f.points.size()) > kMaxRecords ||
                 m.FeatureCount() + 1 > kMaxFeatureNames))
      return false;
    auto& records = m.map.Records;
    auto& names = m.map.FeatureNames;
    if (copy) {
      // The feature start takes the terminator's place; a new terminator follows.
      records.back() = MapRecord{0, static_cast<std::int16_t>(f.colour)};
      const std::string name =
          encoding_ == mapfile::Encoding::LineFormat ? textutil::StrText(static_cast<float>(names.size())) : f.name;
      // Goes in front of the last name, which stays last just as the terminator does. The name
      // list must not be empty here.
      names.insert(names.end() - 1, name);
    }
    std::vector<MapRecord> taken;
    for (const MapRecord& p : f.points) {
      if (copy) ++m.ModCount;
      const std::optional<MapRecord> point = Converted(p);
      if (!point) continue;
      // The first two points that convert are taken wherever they lie, and the box decides only
      // from the third on. A line that starts outside and runs into the box thus keeps its
      // beginning.
      if (taken.size() >= 2 && !box_.contains(point->X, point->Y)) continue;
      // The line starts at the last point taken, not the last one read, so the drawing matches the
      // records stored: skipped points are bridged by a straight line.
      Draw(*point, taken.empty() ? nullptr : &taken.back(), f.colour);
      taken.push_back(*point);
    }
    if (!copy) {
      if (!taken.empty() && pr_.usable)
        ed_.platform.screen->circle(pr_.x_of_dot(taken.back().X), pr_.y_of_dot(taken.back().Y), 3, 10);
      return true;
    }
    records.insert(records.end(), taken.begin(), taken.end());
    records.push_back(MapRecord{});
    // With 10 records before, the start sits at 10, the points at 11 and 12 and the terminator at
    // 13. Removing three from 13 - 3 = 10 takes out the feature, and RemoveRecords drops its name
    // too.
    if (taken.size() == 2 && !box_.contains(taken.back().X, taken.back().Y)) {
      // Two points and the second outside: the feature does not belong here.
      RemoveRecords(m, m.PointCount() - 3, 3);
    }
    return true;
  }

  Editor& ed_;
  ImportKind mode_;
  const mapfile::MapFile& other_;
  mapfile::Encoding encoding_;
  Projection pr_;
  TaskBox box_;
  int new_from_ = 0;
  int features_left_out_ = 0;
  int labels_left_out_ = 0;
};

// The colour question: 0 for all colours, nullopt for an answer that is neither.
std::optional<int> WantedColour(Editor& ed) {
  const std::string answer = PromptLine(ed, "Color of feature to get (1 to 15) or ALL");
  if (answer.empty() || answer == "ALL") return 0;
  // An answer that is not a number becomes -1 and fails the same range test as a number out of
  // range. 2.5 is in range but fails the whole-number test.
  const double colour = mapfile::IsNumberText(answer) ? textutil::Val(answer) : -1;
  if (colour >= 1 && colour <= 15 && colour == std::floor(colour)) return static_cast<int>(colour);
  Beep(ed, 1);
  ShowMessage(ed, kLineRow, "'" + answer + "' is not a colour from 1 to 15 or ALL", 12);
  return std::nullopt;
}

}  // namespace

void ImportFeatures(Editor& ed, ImportKind mode) {
  if (!HasGrid(ed)) return;
  TaskState& t = ed.tasks;
  t.ImportMode = mode;
  View& v = ed.view;
  const auto& h = ed.model.map.Header;
  // Import and label import work in the box around the map's own centre, so the view goes there
  // first. An overlay keeps the view, and its box lies around whatever is on screen.
  if (mode != ImportKind::kOverlay && (v.CentreLat != h.CenterLat || v.CentreLon != h.CenterLon)) {
    v.CursorLat = h.CenterLat;
    v.CursorLon = h.CenterLon;
    CentreOn(ed, h.CenterLat, h.CenterLon);
  }
  if (t.ImportFile.empty()) t.ImportDir = t.ImportFile = ed.model.MapsDir;
  if (t.ImportDir.empty()) t.ImportDir = ed.model.MapsDir;
  ShowMessage(ed, kKeyRow,
              std::string(mode == ImportKind::kImport ? "IMPORTING " : "OVERLAYING ") +
                  "ALL (or one) FEATURES FROM ANOTHER MAP THAT FIT WITHIN WHITE BOX",
              10);
  const std::string answer = PromptLine(ed, "Enter filename (& path if diffrnt) [" + t.ImportFile + "]");
  // Each way out from here on goes through this, so ImportMode falls back to plain import after a
  // failure as well.
  const auto done = [&] { t.ImportMode = ImportKind::kImport; };
  if (ed.input_ended) return done();
  if (!answer.empty()) t.ImportFile = CompleteImportName(answer, t.ImportDir);
  std::string bytes;
  if (const int error = ed.platform.files->read_file(StationName(t.ImportFile), &bytes)) {
    ReportError(ed, error, t.ImportFile);
    return done();
  }
  ed.ErrorNumber = 0;
  // Remembered only after a successful read; a bare name typed next time is looked for in this
  // directory.
  if (const std::string dir = DirectoryOf(t.ImportFile); !dir.empty()) t.ImportDir = dir;
  int wanted = 0;
  // A label import asks for no colour and leaves it at 0, so the other map's features are all
  // drawn for orientation but not stored.
  if (mode != ImportKind::kLabelImport) {
    const std::optional<int> colour = WantedColour(ed);
    if (!colour) return done();
    wanted = *colour;
  }
  const mapfile::ReadResult other = mapfile::ReadMap(bytes);
  const float other_ppd = other.map.Header.DotsPerDegree;
  // OntoGrid divides by this scale, so zero, negative, NaN and infinite values are turned away
  // before any point is converted.
  if (!(other_ppd > 0) || !std::isfinite(other_ppd)) {
    Beep(ed, 1);
    ShowMessage(ed, kErrorRow, t.ImportFile + " IS NOT A MAP FILE (no dots per degree): nothing imported", 12);
    return done();
  }
  Importer importer(ed, mode, other.map, other.encoding);
  importer.Features(wanted);
  platform::Screen& s = *ed.platform.screen;
  s.locate(kTextRows - 1, 1);
  s.print(std::string(platform::Screen::kColumns, ' '));
  ShowMessage(ed, kKeyRow, "All map points converted...", 10);
  importer.Labels();
  importer.Finish();
  // The record list may have changed, so the current point is set again to a record that is a real
  // point.
  KeepCurrentPoint(ed);
  done();
  Beep(ed, 3);
}

}  // namespace etcher
