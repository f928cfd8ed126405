// mapconv: a map file from TopoJSON boundary data.
//
//   mapconv OUT.MAP --grid N,S,W,E,DOTS --centre LAT,LON,RANGE
//           [--layer FILE.json:OBJECT:all|once|shared:COLOUR]...
//           [--area-labels FILE.json:OBJECT:RANGE]... [--labels CITIES.csv]
//
// Longitudes are positive west.  "once" takes the arcs used by one geometry
// of the object (coasts), "shared" those used by two (borders between them).
// A labels file holds "name,lat,lon,range" lines (longitude positive west).
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <vector>

#include "shared/mapfile/map_file.h"
#include "tools/mapconv/topojson.h"

namespace {

using namespace mapconv;

// getline yields no item after a final separator: "a,b," gives two parts, while "a,,b" gives three
// with an empty one between. The part counts the callers check follow this rule.
std::vector<std::string> Split(const std::string& text, char sep) {
  std::vector<std::string> out;
  std::stringstream in(text);
  for (std::string item; std::getline(in, item, sep);) out.push_back(item);
  return out;
}

// A file that cannot be opened gives empty text, which ReadTopoJson refuses as JSON, so the run
// still ends with a message naming the file.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct Job {
  std::string out;
  MapLayout layout;
  // Each layer points at a Topology owned by the map below, so entries must not be removed before
  // BuildMap has run.
  std::vector<Layer> layers;
  std::vector<mapfile::MapLabel> labels;       // cities: always kept
  std::vector<mapfile::MapLabel> area_labels;  // states, counties: kept where no city label is near
  std::map<std::string, std::unique_ptr<Topology>> topologies;  // by "file:object"
};

// Parses each file and object once, however many options name them, so coasts and borders can
// share one Topology. The unique_ptr keeps its address fixed while other entries are added.
const Topology& TopologyOf(Job& job, const std::string& file, const std::string& object) {
  auto& slot = job.topologies[file + ":" + object];
  if (!slot) {
    slot = std::make_unique<Topology>();
    std::string error;
    if (!ReadTopoJson(ReadAll(file), object, slot.get(), &error)) throw std::runtime_error(file + ": " + error);
  }
  return *slot;
}

void AddLayer(Job& job, const std::string& arg) {
  const auto p = Split(arg, ':');
  // A colon inside the file path makes a fifth part, so such a path is refused here.
  if (p.size() != 4) throw std::runtime_error("--layer FILE:OBJECT:USE:COLOUR");
  const ArcUse use = p[2] == "once" ? ArcUse::kOnce : p[2] == "shared" ? ArcUse::kShared : ArcUse::kAll;
  // Layers keep the order of the options, which becomes the order of their features in the map.
  // The object's name doubles as the feature name.
  job.layers.push_back({&TopologyOf(job, p[0], p[1]), use, std::stoi(p[3]), p[1]});
}

void AddAreaLabels(Job& job, const std::string& arg) {
  const auto p = Split(arg, ':');
  if (p.size() != 3) throw std::runtime_error("--area-labels FILE:OBJECT:RANGE");
  const Topology& t = TopologyOf(job, p[0], p[1]);
  for (const Geometry& g : t.geometries) {
    if (g.name.empty()) continue;
    const GeoPoint c = Centroid(t, g);
    // Cut to 12 characters, the width WithAreaLabels reckons with when it looks for overlaps.
    job.area_labels.push_back({g.name.substr(0, 12), static_cast<float>(c.lat), static_cast<float>(c.lon), std::stof(p[2])});
  }
}

void AddLabelFile(Job& job, const std::string& path) {
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    const auto p = Split(line, ',');
    // Lines without exactly four fields are passed over silently, but a field that stof cannot
    // read throws and ends the run. A heading such as "name,lat,lon,range" therefore needs a
    // leading "#".
    if (p.size() != 4 || line.starts_with("#")) continue;
    job.labels.push_back({p[0].substr(0, 12), std::stof(p[1]), std::stof(p[2]), std::stof(p[3])});
  }
}

void ReadArgs(Job& job, int argc, char** argv) {
  if (argc < 2) throw std::runtime_error("usage: mapconv OUT.MAP --grid N,S,W,E,DOTS --centre LAT,LON,RANGE ...");
  job.out = argv[1];
  // Options are carried out as they are met, files included. The layout is first used in BuildMap,
  // so --grid may come after --layer. A value with too few parts throws from at().
  for (int i = 2; i + 1 < argc; i += 2) {
    const std::string opt = argv[i], val = argv[i + 1];
    if (opt == "--grid") {
      const auto v = Split(val, ',');
      job.layout.north = std::stod(v.at(0));
      job.layout.south = std::stod(v.at(1));
      job.layout.west = std::stod(v.at(2));
      job.layout.east = std::stod(v.at(3));
      job.layout.dots_per_degree = std::stof(v.at(4));
    } else if (opt == "--centre") {
      const auto v = Split(val, ',');
      job.layout.centre_lat = std::stof(v.at(0));
      job.layout.centre_lon = std::stof(v.at(1));
      job.layout.range = std::stof(v.at(2));
    } else if (opt == "--layer") {
      AddLayer(job, val);
    } else if (opt == "--area-labels") {
      AddAreaLabels(job, val);
    } else if (opt == "--labels") {
      AddLabelFile(job, val);
    } else {
      throw std::runtime_error("unknown option " + opt);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  try {
    Job job;
    ReadArgs(job, argc, argv);
    // The map is complete in memory before the output file is opened, so a bad argument or input
    // leaves an existing file untouched.
    const mapfile::MapFile map = BuildMap(job.layout, job.layers, WithAreaLabels(job.labels, job.area_labels));
    const mapfile::WriteResult written = mapfile::WriteMap(map, mapfile::Encoding::Compressed);
    std::ofstream(job.out, std::ios::binary) << written.bytes;
    std::cout << job.out << ": " << map.Records.size() << " records, " << map.Labels.size() << " labels\n";
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "mapconv: " << e.what() << "\n";
    return 1;
  }
}
