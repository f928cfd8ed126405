// The GIS reader of an editor built without GDAL: there is none.
#include "etcher/gis_layer.h"

namespace etcher {

bool GisAvailable() { return false; }

bool ReadGisLayer(const std::string&, const GisReadOptions&, GisLayer*, std::string* error) {
  *error = "this ETCHER was built without GDAL";
  return false;
}

}  // namespace etcher
