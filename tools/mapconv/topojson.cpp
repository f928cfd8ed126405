/*
 * Decodes TopoJSON text into arcs of latitude and west-positive longitude, and into geometries
 * that refer to those arcs by index. ReadTopoJson reads the transform first because decoding the
 * arcs depends on it, then flattens the named object into a list. JSON exceptions thrown in the
 * helpers are caught there and become its error text.
 */
#include "tools/mapconv/topojson.h"

#include <nlohmann/json.hpp>

namespace mapconv {
namespace {

using nlohmann::json;

struct Transform {
  bool quantized = false;
  double sx = 1, sy = 1, tx = 0, ty = 0;
};

Transform TransformOf(const json& topo) {
  Transform t;
  if (!topo.contains("transform")) return t;
  const json& tr = topo["transform"];
  t.quantized = true;
  t.sx = tr["scale"][0].get<double>();
  t.sy = tr["scale"][1].get<double>();
  t.tx = tr["translate"][0].get<double>();
  t.ty = tr["translate"][1].get<double>();
  return t;
}

Polyline ArcOf(const json& positions, const Transform& t) {
  Polyline line;
  double x = 0, y = 0;
  for (const json& p : positions) {
    double px = p[0].get<double>(), py = p[1].get<double>();
    if (t.quantized) {
      // Quantized positions are steps from the one before, so they are summed first and scaled
      // afterwards. With scale 0.01 and translate 10, steps of 100 and 5 give 11 and 11.05.
      x += px;
      y += py;
      px = x * t.sx + t.tx;
      py = y * t.sy + t.ty;
    }
    line.push_back({py, -px});  // east-positive longitude to west-positive
  }
  return line;
}

// Every arc index below `arcs`, however deeply the geometry nests them.
void CollectArcs(const json& arcs, std::vector<int>* out) {
  if (arcs.is_number_integer()) {
    const int i = arcs.get<int>();
    // A negative index means the arc runs backwards, and ~i names the arc itself: -1 is arc 0, -3
    // is arc 2. The direction is dropped.
    out->push_back(i < 0 ? ~i : i);
  } else if (arcs.is_array()) {
    for (const json& a : arcs) CollectArcs(a, out);
  }
}

void CollectGeometries(const json& g, std::vector<Geometry>* out) {
  if (g.value("type", "") == "GeometryCollection") {
    for (const json& sub : g["geometries"]) CollectGeometries(sub, out);
    return;
  }
  Geometry geometry;
  if (g.contains("properties") && g["properties"].contains("name")) geometry.name = g["properties"]["name"].get<std::string>();
  if (g.contains("arcs")) CollectArcs(g["arcs"], &geometry.arcs);
  // A geometry without arcs, such as a point, is kept with an empty list.
  out->push_back(std::move(geometry));
}

}  // namespace

bool ReadTopoJson(const std::string& text, const std::string& object, Topology* out, std::string* error) {
  try {
    const json topo = json::parse(text);
    if (topo.value("type", "") != "Topology" || !topo.contains("objects") || !topo["objects"].contains(object)) {
      *error = "not a topology with the object " + object;
      return false;
    }
    const Transform t = TransformOf(topo);
    out->arcs.clear();
    for (const json& arc : topo["arcs"]) out->arcs.push_back(ArcOf(arc, t));
    out->geometries.clear();
    CollectGeometries(topo["objects"][object], &out->geometries);
    return true;
  } catch (const json::exception& e) {
    *error = e.what();
    return false;
  }
}

}  // namespace mapconv
