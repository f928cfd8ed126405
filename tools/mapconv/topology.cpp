#include "tools/mapconv/topology.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace mapconv {
namespace {

using mapfile::MapRecord;

constexpr int kMaxLabels = 199;

// A polyline in map dots, split where it leaves the grid.
std::vector<std::vector<MapRecord>> ToDots(const MapLayout& layout, const Polyline& line) {
  std::vector<std::vector<MapRecord>> pieces(1);
  for (const GeoPoint& p : line) {
    // Longitude is positive west, so west - lon grows eastward: with west 12 and 10 dots a degree,
    // longitude 11.5 is x = 5. Likewise y grows southward from the north edge.
    const double x = std::round((layout.west - p.lon) * layout.dots_per_degree);
    const double y = std::round((layout.north - p.lat) * layout.dots_per_degree);
    if (x < 0 || x > mapfile::kMaxCompactX || y < 0 || y > mapfile::kMaxCompactY) {
      // A point off the grid ends the piece, and the next one inside starts another. The line is
      // not extended to the edge.
      if (!pieces.back().empty()) pieces.emplace_back();
      continue;
    }
    // X is at least 1 because BuildMap writes X = 0 in the header record of a feature; points in
    // column 0 move to column 1.
    const MapRecord r{static_cast<std::int16_t>(std::max(1.0, x)), static_cast<std::int16_t>(y)};
    if (pieces.back().empty() || !(pieces.back().back() == r)) pieces.back().push_back(r);
  }
  std::erase_if(pieces, [](const auto& piece) { return piece.size() < 2; });
  return pieces;
}

// The clamp makes the nearer end count for points beyond the segment. When a and b are the same
// dot, as in a closed ring, the distance is to that dot, so a ring still splits at its farthest
// point.
double SegmentDistance(const MapRecord& p, const MapRecord& a, const MapRecord& b) {
  const double dx = b.X - a.X, dy = b.Y - a.Y;
  const double len2 = dx * dx + dy * dy;
  double t = len2 > 0 ? ((p.X - a.X) * dx + (p.Y - a.Y) * dy) / len2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.X - (a.X + t * dx), p.Y - (a.Y + t * dy));
}

// Keeps the point farthest from the segment first-last if it lies beyond tol, then treats both
// halves alike. The caller marks the two ends. For 0,0 then 5,3 then 10,0 the middle is 3 dots
// off: kept at a tolerance of 2, dropped at 3.
void ThinRange(const std::vector<MapRecord>& pts, std::size_t first, std::size_t last, double tol,
               std::vector<bool>* keep) {
  if (last <= first + 1) return;
  double worst = -1;
  std::size_t at = first;
  for (std::size_t i = first + 1; i < last; ++i) {
    const double d = SegmentDistance(pts[i], pts[first], pts[last]);
    if (d > worst) {
      worst = d;
      at = i;
    }
  }
  if (worst <= tol) return;
  (*keep)[at] = true;
  ThinRange(pts, first, at, tol, keep);
  ThinRange(pts, at, last, tol, keep);
}

struct Feature {
  int colour = 0;
  std::string name;
  std::vector<MapRecord> points;
};

std::vector<Feature> CutLayers(const MapLayout& layout, const std::vector<Layer>& layers) {
  std::vector<Feature> features;
  for (const Layer& layer : layers) {
    for (int arc : LayerArcs(layer)) {
      for (auto& piece : ToDots(layout, layer.topology->arcs[static_cast<std::size_t>(arc)]))
        features.push_back({layer.colour, layer.feature_name, std::move(piece)});
    }
  }
  return features;
}

std::size_t RecordsOf(const std::vector<Feature>& features) {
  std::size_t n = 1;  // the terminator
  // Must match what BuildMap writes, a header record and the points: two features of five points
  // take 1 + 6 + 6 = 13.
  for (const Feature& f : features) n += 1 + f.points.size();
  return n;
}

// The larger side of a feature's box, in dots.
int ExtentOf(const Feature& f) {
  int x1 = 1 << 15, y1 = 1 << 15, x2 = -1, y2 = -1;
  for (const MapRecord& r : f.points) {
    x1 = std::min<int>(x1, r.X), y1 = std::min<int>(y1, r.Y), x2 = std::max<int>(x2, r.X), y2 = std::max<int>(y2, r.Y);
  }
  return std::max(x2 - x1, y2 - y1);
}

// Thinner and thinner until the map fits; past a tolerance of 4 dots the
// smallest features (islands, tiny county edges) go too.
std::vector<Feature> ThinToFit(const std::vector<Feature>& cut, int max_records) {
  // Each round thins the cut pieces afresh, so errors do not build up from round to round.
  for (double tol = 0.5;; tol *= 1.25) {
    std::vector<Feature> thinned;
    for (const Feature& f : cut) {
      // The thinning itself stops at 4 dots, and from there only this growing size limit saves
      // records. The first such round, at about 4.66, drops features less than about 9.3 dots
      // across.
      if (tol > 4 && ExtentOf(f) < tol * 2) continue;
      Feature t{f.colour, f.name, Thin(f.points, std::min(tol, 4.0))};
      if (t.points.size() >= 2) thinned.push_back(std::move(t));
    }
    // An empty result also ends the loop: the terminator alone takes one record, so a limit of 0
    // could not be met.
    if (RecordsOf(thinned) <= static_cast<std::size_t>(max_records) || thinned.empty()) return thinned;
  }
}

}  // namespace

std::vector<int> LayerArcs(const Layer& layer) {
  // Counts uses over the whole object. The map also gives each arc once and in ascending order, so
  // a border held by two geometries is drawn once.
  std::map<int, int> uses;
  for (const Geometry& g : layer.topology->geometries)
    for (int arc : g.arcs) ++uses[arc];
  std::vector<int> out;
  for (const auto& [arc, count] : uses) {
    // Indices come from the input file, and CutLayers uses the result as a subscript without a
    // check of its own.
    if (arc < 0 || arc >= static_cast<int>(layer.topology->arcs.size())) continue;
    if (layer.use == ArcUse::kAll || (layer.use == ArcUse::kOnce && count == 1) ||
        (layer.use == ArcUse::kShared && count >= 2))
      out.push_back(arc);
  }
  return out;
}

// The mean of the arc points, not the centre of the area, so finely drawn stretches pull it
// towards them. Without usable points it is a default GeoPoint.
GeoPoint Centroid(const Topology& topology, const Geometry& geometry) {
  GeoPoint sum;
  double n = 0;
  for (int arc : geometry.arcs) {
    if (arc < 0 || arc >= static_cast<int>(topology.arcs.size())) continue;
    for (const GeoPoint& p : topology.arcs[static_cast<std::size_t>(arc)]) {
      sum.lat += p.lat;
      sum.lon += p.lon;
      n += 1;
    }
  }
  return n > 0 ? GeoPoint{sum.lat / n, sum.lon / n} : sum;
}

std::vector<MapRecord> Thin(const std::vector<MapRecord>& points, double tolerance) {
  // With fewer than three points nothing lies between the ends; this also keeps front() and back()
  // off an empty vector.
  if (points.size() < 3) return points;
  std::vector<bool> keep(points.size(), false);
  keep.front() = keep.back() = true;
  ThinRange(points, 0, points.size() - 1, tolerance, &keep);
  std::vector<MapRecord> out;
  for (std::size_t i = 0; i < points.size(); ++i)
    if (keep[i]) out.push_back(points[i]);
  return out;
}

mapfile::MapFile BuildMap(const MapLayout& layout, const std::vector<Layer>& layers,
                          const std::vector<mapfile::MapLabel>& labels) {
  mapfile::MapFile map = mapfile::NewMap();
  map.Header.OriginLat = static_cast<float>(layout.north);
  map.Header.OriginLon = static_cast<float>(layout.west);
  map.Header.DotsPerDegree = layout.dots_per_degree;
  map.Header.CenterLat = layout.centre_lat;
  map.Header.CenterLon = layout.centre_lon;
  map.Header.MapRange = layout.range;
  map.FormatLine = layout.format_line;
  map.Records.clear();
  map.FeatureNames.clear();
  for (const Feature& f : ThinToFit(CutLayers(layout, layers), layout.max_records)) {
    map.Records.push_back({0, static_cast<std::int16_t>(f.colour)});
    // One name for each header record, the terminator included, so a feature's name is found by
    // its position among the headers.
    map.FeatureNames.push_back(f.name);
    map.Records.insert(map.Records.end(), f.points.begin(), f.points.end());
  }
  map.Records.push_back({});
  map.FeatureNames.emplace_back(mapfile::kNewMapTerminatorName);
  for (const mapfile::MapLabel& l : labels) {
    const bool inside = l.Lat <= layout.north && l.Lat >= layout.south && l.Lon <= layout.west && l.Lon >= layout.east;
    // Labels past the limit are dropped in the order given, so the cities that WithAreaLabels puts
    // first are served first.
    if (inside && static_cast<int>(map.Labels.size()) < kMaxLabels) map.Labels.push_back(l);
  }
  return map;
}

std::vector<mapfile::MapLabel> WithAreaLabels(const std::vector<mapfile::MapLabel>& cities,
                                              const std::vector<mapfile::MapLabel>& areas) {
  // A text cell at range 64 (the closest view of a county map): 14 pixels
  // are about 0.09 degree of latitude, 12 characters about 0.55 of longitude.
  constexpr double kSameRowDeg = 0.09;
  constexpr double kNameWidthDeg = 0.55;
  std::vector<mapfile::MapLabel> all = cities;
  for (const mapfile::MapLabel& area : areas) {
    const bool hidden = std::any_of(cities.begin(), cities.end(), [&](const mapfile::MapLabel& city) {
      // An area gives way only to a city with at least its range: a city of range 32 does not hide
      // an area of range 64. Areas are not compared with each other.
      return city.Range >= area.Range && std::fabs(city.Lat - area.Lat) < kSameRowDeg &&
             std::fabs(city.Lon - area.Lon) < kNameWidthDeg;
    });
    if (!hidden) all.push_back(area);
  }
  return all;
}

}  // namespace mapconv
