// The GIS reader through GDAL/OGR: every vector layer of the file, each
// geometry reprojected to WGS 84 when its layer has another CRS, curves made
// linear, collections taken apart.
#include <gdal_priv.h>
#include <ogr_geometry.h>
#include <ogr_spatialref.h>
#include <ogrsf_frmts.h>

#include <cctype>
#include <memory>
#include <mutex>

#include "etcher/gis_layer.h"

namespace etcher {
namespace {

// With 5000, the callback runs at features 5000, 10000 and so on; a smaller file never triggers
// it.
constexpr std::int64_t kProgressEvery = 5000;  // features between progress calls

// Lets unique_ptr close the dataset on every return path of ReadGisLayer. Layers belong to the
// dataset and must not be used after that.
struct DatasetCloser {
  void operator()(GDALDataset* ds) const { GDALClose(ds); }
};
struct TransformDeleter {
  void operator()(OGRCoordinateTransformation* ct) const { OGRCoordinateTransformation::DestroyCT(ct); }
};

// Driver registration and the error handler are process-wide, so call_once keeps repeated imports
// from doing this again.
void Register() {
  static std::once_flag once;
  std::call_once(once, [] {
    GDALAllRegister();
    // GDAL's own complaints go to the editor's message, not to the terminal.
    CPLSetErrorHandler(CPLQuietErrorHandler);
  });
}

// Compares without regard to ASCII case. The loop stops at the end of the shorter name, and the
// last test then demands that both ended: "name" against "NAMES" compares a terminator with 'S'
// and fails.
bool SameName(const char* a, const char* b) {
  for (; *a && *b; ++a, ++b)
    if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b))) return false;
  return *a == *b;
}

// The field that names a feature: "name" in any case, else the first field
// whose name holds "name".
int NameField(OGRFeatureDefn* defn) {
  // Remembers the first partial match while the search for an exact one goes on. With the fields
  // FULLNAME and NAME, holds becomes 0 but the function returns 1. Without either kind of match
  // the result is -1.
  int holds = -1;
  for (int i = 0; i < defn->GetFieldCount(); ++i) {
    const char* field = defn->GetFieldDefn(i)->GetNameRef();
    if (SameName(field, "name")) return i;
    std::string lower(field);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (holds < 0 && lower.find("name") != std::string::npos) holds = i;
  }
  return holds;
}

int FieldNamed(OGRFeatureDefn* defn, const std::string& wanted) {
  if (wanted.empty()) return -1;
  for (int i = 0; i < defn->GetFieldCount(); ++i)
    if (SameName(defn->GetFieldDefn(i)->GetNameRef(), wanted.c_str())) return i;
  return -1;
}

// Accepts the -1 that NameField and FieldNamed give for "no such field", so callers pass their
// result on unchecked; unset and null values also become "".
std::string FieldText(OGRFeature& f, int field) {
  if (field < 0 || !f.IsFieldSetAndNotNull(field)) return "";
  return f.GetFieldAsString(field);
}

// Flattens geometries into the layer's lines and points by recursion, giving every part the name
// and colour of its feature. Longitudes change sign on the way, because the maps count west as
// positive: x = -71.5, y = 42 is stored as Lat 42, Lon 71.5. Coordinates must already be longitude
// and latitude in degrees.
class Collector {
 public:
  explicit Collector(GisLayer* out) : out_(out) {}

  void Geometry(const OGRGeometry* g, const std::string& name, const std::string& colour) {
    if (!g || g->IsEmpty()) return;
    switch (wkbFlatten(g->getGeometryType())) {
      case wkbPoint: {
        const auto* p = g->toPoint();
        ++out_->vertices;
        // A nameless point could not become a label, so it is only counted.
        if (!name.empty()) out_->points.push_back({{p->getY(), -p->getX()}, name});
        return;
      }
      case wkbLineString:
      case wkbLinearRing:
        return Line(g->toLineString(), name, colour);
      case wkbPolygon: {
        // Holes are rings like the outer boundary and become lines of their own.
        for (const OGRLinearRing* ring : *g->toPolygon()) Line(ring, name, colour);
        return;
      }
      case wkbMultiPoint:
      case wkbMultiLineString:
      case wkbMultiPolygon:
      case wkbGeometryCollection: {
        for (const OGRGeometry* part : *g->toGeometryCollection()) Geometry(part, name, colour);
        return;
      }
      default:
        if (g->hasCurveGeometry()) {
          std::unique_ptr<OGRGeometry> linear(g->getLinearGeometry());
          // The second test stops endless recursion should the linear form still hold curves. The
          // temporary may be freed afterwards, since its coordinates are copied. Other types
          // without curves are dropped.
          if (linear && !linear->hasCurveGeometry()) Geometry(linear.get(), name, colour);
        }
        return;
    }
  }

 private:
  void Line(const OGRSimpleCurve* line, const std::string& name, const std::string& colour) {
    GisLine l{{}, name, colour};
    l.vertices.reserve(static_cast<std::size_t>(line->getNumPoints()));
    for (int i = 0; i < line->getNumPoints(); ++i) l.vertices.push_back({line->getY(i), -line->getX(i)});
    out_->vertices += line->getNumPoints();
    if (!l.vertices.empty()) out_->lines.push_back(std::move(l));
  }

  GisLayer* out_;
};

}  // namespace

bool GisAvailable() { return true; }

// Opens the file, then collects layer by layer, building one transformation per layer that needs
// it. A false return can come after earlier layers were collected, so *out counts only when the
// result is true.
bool ReadGisLayer(const std::string& path, const GisReadOptions& options, GisLayer* out, std::string* error) {
  Register();
  *out = {};
  // Clears any older GDAL message, so that the text fetched after a failed open belongs to this
  // file.
  CPLErrorReset();
  std::unique_ptr<GDALDataset, DatasetCloser> ds(
      GDALDataset::Open(path.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY, nullptr, nullptr, nullptr));
  if (!ds) {
    const std::string why = CPLGetLastErrorMsg();
    *error = "not a GIS vector layer" + (why.empty() ? std::string() : ": " + why);
    return false;
  }
  if (ds->GetLayerCount() == 0) {
    *error = "the file holds no vector layer";
    return false;
  }
  OGRSpatialReference wgs84;
  wgs84.SetWellKnownGeogCS("WGS84");
  // Fixes x as longitude and y as latitude, the order Collector reads. The source system below
  // gets the same setting; without it, a CRS defined latitude first would swap the two.
  wgs84.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
  Collector collect(out);
  for (OGRLayer* layer : ds->GetLayers()) {
    if (out->layer_name.empty()) out->layer_name = layer->GetName();
    std::unique_ptr<OGRCoordinateTransformation, TransformDeleter> to_wgs84;
    // A layer that states no CRS is taken to be in WGS 84 degrees already and passes through
    // unchanged.
    if (const OGRSpatialReference* srs = layer->GetSpatialRef(); srs && !srs->IsSame(&wgs84)) {
      // The layer owns its CRS and hands it out as const, so the axis order is set on a copy.
      std::unique_ptr<OGRSpatialReference> from(srs->Clone());
      from->SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
      to_wgs84.reset(OGRCreateCoordinateTransformation(from.get(), &wgs84));
      if (!to_wgs84) {
        *error = std::string("its CRS cannot be turned into WGS 84: ") + CPLGetLastErrorMsg();
        return false;
      }
      out->reprojected = true;
    }
    OGRFeatureDefn* defn = layer->GetLayerDefn();
    const int name_field = NameField(defn);
    const int colour_field = FieldNamed(defn, options.colour_field);
    layer->ResetReading();
    for (auto& feature : *layer) {
      // Features without a usable geometry count here too, as the increment comes before the
      // checks below.
      if (++out->features % kProgressEvery == 0 && options.progress) options.progress(out->features, out->vertices);
      OGRGeometry* g = feature->GetGeometryRef();
      if (!g) continue;
      // A geometry that cannot be reprojected is left out, not placed wrongly.
      if (to_wgs84 && g->transform(to_wgs84.get()) != OGRERR_NONE) continue;
      collect.Geometry(g, FieldText(*feature, name_field), FieldText(*feature, colour_field));
    }
  }
  return true;
}

}  // namespace etcher
