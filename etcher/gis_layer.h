#pragma once
// A GIS vector file read as the editor needs it: its lines and polygon rings
// and its named points in WGS 84 degrees, with the attributes that give a
// colour and a name.  Read through GDAL/OGR when the editor is built with it.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace etcher {

struct GisVertex {
  double Lat = 0;  // degrees, north positive
  double Lon = 0;  // degrees, west positive (the maps' convention)
};

struct GisLine {
  std::vector<GisVertex> vertices;
  std::string name;    // the name attribute, or empty
  std::string colour;  // the colour attribute's text, or empty
};

struct GisPoint {
  GisVertex at;
  std::string name;
};

struct GisLayer {
  std::vector<GisLine> lines;    // line strings and polygon rings, every layer of the file
  std::vector<GisPoint> points;  // points that have a name
  std::string layer_name;        // the first layer's
  bool reprojected = false;      // a layer had another CRS than WGS 84
  std::int64_t features = 0;     // features read
  std::int64_t vertices = 0;     // vertices read
};

struct GisReadOptions {
  std::string colour_field;  // attribute that holds a colour; empty for none
  // Called every so many features with the features and vertices read so far.
  std::function<void(std::int64_t features, std::int64_t vertices)> progress;
};

// False when this editor was built without GDAL.
bool GisAvailable();
// Reads every vector layer of a file; false with why in *error.
bool ReadGisLayer(const std::string& path, const GisReadOptions& options, GisLayer* layer, std::string* error);

}  // namespace etcher
