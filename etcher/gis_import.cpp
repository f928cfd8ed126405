// The GIS-layer task: the lines, polygon rings and named points of a vector
// file (Shapefile, GeoJSON, TopoJSON, GeoPackage, KML) added to the map inside
// the task box, thinned to the map's dots, up to what the editor holds.
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "etcher/gis_layer.h"
#include "etcher/map_names.h"
#include "etcher/map_tasks.h"
#include "etcher/map_view.h"
#include "etcher/screen_rows.h"
#include "etcher/view_commands.h"
#include "shared/mapfile/map_text.h"
#include "shared/text/basic.h"
#include "shared/text/safe_text.h"

namespace etcher {
namespace {

using mapfile::MapRecord;

constexpr std::size_t kNameLength = 40;
constexpr int kDefaultColour = 15;

// What the operator answered to the colour question.
struct ColourChoice {
  int colour = kDefaultColour;  // for every feature, or where the attribute gives none
  std::string field;            // attribute that holds the colour, or empty
};

std::optional<ColourChoice> AskColourChoice(Editor& ed) {
  const std::string answer = PromptLine(
      ed, "Color of features (1 to 15), or the attribute that holds it [" + std::to_string(kDefaultColour) + "]");
  if (ed.input_ended) return std::nullopt;
  if (answer.empty()) return ColourChoice{};
  if (!mapfile::IsNumberText(answer)) return ColourChoice{kDefaultColour, answer};
  const double colour = textutil::Val(answer);
  if (colour >= 1 && colour <= 15 && colour == std::floor(colour)) return ColourChoice{static_cast<int>(colour), ""};
  Beep(ed, 1);
  ShowMessage(ed, kLineRow, "'" + answer + "' is not a colour from 1 to 15", 12);
  return std::nullopt;
}

int ColourOf(const GisLine& line, const ColourChoice& choice) {
  if (choice.field.empty() || !mapfile::IsNumberText(line.colour)) return choice.colour;
  const double colour = textutil::Val(line.colour);
  return colour >= 1 && colour <= 15 ? static_cast<int>(colour) : choice.colour;
}

// A name as the map file may hold it: no control characters, no commas in a
// label, printable ASCII, cut to a length that fits the screen.
std::string CleanName(const std::string& name, bool label) {
  std::string clean = textutil::BlankControls(name);
  for (char& c : clean) {
    if (static_cast<unsigned char>(c) > 126) c = '?';
    if (label && c == ',') c = ' ';
  }
  return textutil::Rtrim(textutil::Ltrim(textutil::Left(clean, static_cast<int>(kNameLength))));
}

struct Counts {
  int features = 0, points = 0, labels = 0;
};

class GisImporter {
 public:
  GisImporter(Editor& ed, const ColourChoice& choice, std::string layer_name)
      : ed_(ed),
        choice_(choice),
        layer_name_(layer_name.empty() ? "GIS" : std::move(layer_name)),
        box_(TaskBoxAround(ed.model, ed.view.CentreLat, ed.view.CentreLon)) {}

  void Lines(const GisLayer& layer) {
    for (const GisLine& line : layer.lines) {
      std::vector<MapRecord> run;
      for (const GisVertex& v : line.vertices) {
        const std::optional<MapRecord> dot = DotOf(v);
        if (!dot) {  // the line leaves the box: what it drew inside is one feature
          Flush(line, &run);
          continue;
        }
        // Thinned to the map's dots: a vertex on the dot of the one before adds nothing.
        if (run.empty() || !(run.back() == *dot)) run.push_back(*dot);
      }
      Flush(line, &run);
    }
  }

  void Labels(const GisLayer& layer) {
    auto& labels = ed_.model.map.Labels;
    const View& v = ed_.view;
    for (const GisPoint& p : layer.points) {
      mapfile::MapLabel label{CleanName(p.name, true), static_cast<float>(p.at.Lat), static_cast<float>(p.at.Lon),
                              v.DisplayRange};
      if (label.Name.empty() || !InLabelBox(ed_.model, label, v.CentreLat, v.CentreLon, true)) continue;
      if (static_cast<int>(labels.size()) >= kMaxLabels) {
        ++left_out_.labels;
        continue;
      }
      labels.push_back(std::move(label));
      ++added_.labels;
      ++ed_.model.ModCount;
    }
  }

  const Counts& added() const { return added_; }
  const Counts& left_out() const { return left_out_; }

 private:
  std::optional<MapRecord> DotOf(const GisVertex& v) const {
    const auto& h = ed_.model.map.Header;
    const double x = std::floor(0.5 + (h.OriginLon - v.Lon) * h.DotsPerDegree);
    const double y = std::floor(0.5 + (h.OriginLat - v.Lat) * h.DotsPerDegree);
    if (!std::isfinite(x) || !std::isfinite(y) || !box_.contains(x, y)) return std::nullopt;
    if (!(std::fabs(x) <= 32767 && std::fabs(y) <= 32767)) return std::nullopt;
    return MapRecord{static_cast<std::int16_t>(x == 0 ? 1 : x), static_cast<std::int16_t>(y)};
  }

  // The run of dots becomes a feature when it draws anything and what fits.
  void Flush(const GisLine& line, std::vector<MapRecord>* run) {
    if (run->size() < 2) return run->clear();
    MapModel& m = ed_.model;
    const int room = kMaxRecords - m.PointCount() - 1;  // the feature start takes the terminator's place
    if (room < 2 || m.FeatureCount() >= kMaxFeatureNames) {
      ++left_out_.features;
      left_out_.points += static_cast<int>(run->size());
      return run->clear();
    }
    if (static_cast<int>(run->size()) > room) {  // the map fills up inside this line
      left_out_.points += static_cast<int>(run->size()) - room;
      run->resize(static_cast<std::size_t>(room));
    }
    auto& records = m.map.Records;
    records.back() = MapRecord{0, static_cast<std::int16_t>(ColourOf(line, choice_))};
    records.insert(records.end(), run->begin(), run->end());
    records.push_back(MapRecord{});
    std::string name = CleanName(line.name, false);
    m.map.FeatureNames.insert(m.map.FeatureNames.end() - 1, name.empty() ? layer_name_ : name);
    m.ModCount += static_cast<int>(run->size()) + 1;
    ++added_.features;
    added_.points += static_cast<int>(run->size());
    run->clear();
  }

  Editor& ed_;
  ColourChoice choice_;
  std::string layer_name_;  // names the features without a name of their own
  TaskBox box_;
  Counts added_, left_out_;
};

std::string Tally(const Counts& c) {
  return std::to_string(c.features) + " features, " + std::to_string(c.points) + " points, " +
         std::to_string(c.labels) + " labels";
}

}  // namespace

void ImportGisLayer(Editor& ed) {
  if (!GisAvailable()) {
    Beep(ed, 1);
    return ShowMessage(ed, kLineRow, "GIS LAYER IMPORT is not available: this ETCHER was built without GDAL", 12);
  }
  if (!HasGrid(ed)) return;
  const auto& h = ed.model.map.Header;
  View& v = ed.view;
  if (v.CentreLat != h.CenterLat || v.CentreLon != h.CenterLon) {
    v.CursorLat = h.CenterLat;
    v.CursorLon = h.CenterLon;
    CentreOn(ed, h.CenterLat, h.CenterLon);
  }
  ShowMessage(ed, kKeyRow, "IMPORTING THE LINES, AREAS AND NAMED POINTS OF A GIS LAYER THAT FIT WITHIN WHITE BOX", 10);
  TaskState& t = ed.tasks;
  const std::string answer =
      PromptLine(ed, "GIS layer file (Shapefile, GeoJSON, TopoJSON, GeoPackage, KML) [" + t.GisFile + "]");
  if (ed.input_ended) return;
  if (!answer.empty()) t.GisFile = answer;
  if (t.GisFile.empty()) return;
  std::filesystem::path path;
  if (const int error = ed.platform.files->resolve(StationName(t.GisFile), &path);
      error != 0 || !std::filesystem::is_regular_file(path)) {
    Beep(ed, 1);
    return ShowMessage(ed, kErrorRow, " file-" + t.GisFile + "-not-found", 12);
  }
  const std::optional<ColourChoice> choice = AskColourChoice(ed);
  if (!choice) return;
  GisReadOptions options;
  options.colour_field = choice->field;
  options.progress = [&ed](std::int64_t features, std::int64_t vertices) {
    ShowMessage(ed, kKeyRow,
                "Reading GIS layer: " + std::to_string(features) + " features, " + std::to_string(vertices) +
                    " points so far...",
                10);
    ed.platform.idle();
  };
  GisLayer layer;
  std::string why;
  if (!ReadGisLayer(path.string(), options, &layer, &why)) {
    Beep(ed, 1);
    return ShowMessage(ed, kErrorRow, t.GisFile + ": " + CleanName(why, false) + " - nothing imported", 12);
  }
  GisImporter importer(ed, *choice, CleanName(layer.layer_name, false));
  importer.Lines(layer);
  importer.Labels(layer);
  KeepCurrentPoint(ed);
  DrawMap(ed);
  ShowMessage(
      ed, kLineRow,
      "GIS layer: " + Tally(importer.added()) + " imported" + (layer.reprojected ? " (from its CRS to WGS 84)" : ""),
      10);
  const Counts& out = importer.left_out();
  if (out.features + out.points + out.labels > 0) {
    Beep(ed, 1);
    ShowMessage(ed, kErrorRow, "MAP IS FULL: left out " + Tally(out), 12);
  }
  Beep(ed, 3);
}

}  // namespace etcher
