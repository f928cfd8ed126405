// The GIS-layer task on layers the tests make: with GDAL's own API (Shapefile,
// GeoPackage, KML, GeoJSON) and as small texts (GeoJSON, TopoJSON).
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "etcher/map_tasks.h"
#include "etcher/screen_rows.h"
#include "tests/etcher/editor_run.h"

#if ETCHER_HAVE_GDAL
#include <gdal_priv.h>
#include <ogr_spatialref.h>
#include <ogrsf_frmts.h>
#endif

namespace etcher::testing {
namespace {

using Recs = std::vector<mapfile::MapRecord>;
using Names = std::vector<std::string>;

// The small map of the editor tests: 100 dots per degree from 40 N 106 W; its
// white box holds 39.417 to 39.583 N and 105.2 to 105.5 W.
class GisRun : public EditorRun {
 protected:
  // The base constructor has already made the station directory, so the layers can go into a GIS
  // directory beside MAPS.
  GisRun() { std::filesystem::create_directories(home() / "GIS"); }
  // The map starts with its terminator alone, named "END". Imported features go in before it, so
  // the expected lists below close with {0, 0} and "END".
  Editor& StartOnMap(const std::string& keys) { return StartOnSmallMap(keys, {{0, 0}}, {"END"}); }
  static const Recs& R(Editor& e) { return e.model.map.Records; }
  static const Names& N(Editor& e) { return e.model.map.FeatureNames; }
};

#if ETCHER_HAVE_GDAL

// A feature of a fixture layer, in degrees (longitude east positive, as GIS
// files hold it).
struct Shape {
  enum Kind { kLine, kRing, kPoint } kind;
  // A ring is listed without its closing point, which WriteLayer adds. For a point, the last pair
  // is the one used.
  std::vector<std::pair<double, double>> lon_lat;
  std::string name;
  int colour = 0;
};

// The county: its outline, a road through it (one vertex repeated within a
// dot), a road that leaves it, a town inside and one far away.
const std::vector<Shape> kCounty = {
    // Clockwise, as a Shapefile keeps an outer ring.
    {Shape::kRing, {{-105.45, 39.43}, {-105.45, 39.57}, {-105.25, 39.57}, {-105.25, 39.43}}, "COUNTY", 0},
    {Shape::kLine, {{-105.40, 39.45}, {-105.35, 39.50}, {-105.35001, 39.50001}, {-105.30, 39.55}}, "MAIN ST", 12},
    {Shape::kLine, {{-105.30, 39.50}, {-105.25, 39.50}, {-107.0, 39.50}}, "WEST RD", 4},
    {Shape::kPoint, {{-105.36, 39.51}}, "TOWN", 0},
    {Shape::kPoint, {{-105.0, 38.0}}, "FARAWAY", 0},
};
// A dot is x = (106 - west longitude) * 100 and y = (40 - latitude) * 100, so the corner 105.45 W
// 39.43 N becomes {55, 57}. The first corner comes again at the end to close the ring.
const Recs kCountyRing = {{55, 57}, {55, 43}, {75, 43}, {75, 57}, {55, 57}};

// Writes the shapes with a GDAL driver, in WGS 84 or projected to another CRS.
void WriteLayer(const std::filesystem::path& path, const char* driver_name, const std::vector<Shape>& shapes,
                int epsg = 4326, OGRwkbGeometryType type = wkbUnknown) {
  // Drivers can be looked up by name only after they are registered; calling this again for each
  // layer does no harm.
  GDALAllRegister();
  GDALDriver* driver = GetGDALDriverManager()->GetDriverByName(driver_name);
  ASSERT_NE(driver, nullptr) << driver_name;
  GDALDataset* ds = driver->Create(path.c_str(), 0, 0, 0, GDT_Unknown, nullptr);
  ASSERT_NE(ds, nullptr) << path;
  OGRSpatialReference wgs84, srs;
  wgs84.importFromEPSG(4326);
  // EPSG:4326 puts latitude first. The traditional order makes GDAL take x as longitude, as the
  // addPoint(lon, lat) calls below pass it; without it the two would be swapped in the
  // transformation.
  wgs84.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
  srs.importFromEPSG(epsg);
  srs.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
  // Shapes are always given in WGS 84 degrees and converted to the layer's CRS. With the default
  // 4326 the coordinates stay as they are.
  OGRCoordinateTransformation* to_srs = OGRCreateCoordinateTransformation(&wgs84, &srs);
  OGRLayer* layer = ds->CreateLayer("county", &srs, type, nullptr);
  ASSERT_NE(layer, nullptr);
  OGRFieldDefn name("Name", OFTString);
  OGRFieldDefn colour("COLOUR", OFTInteger);
  // The fields must exist before the first feature, since each feature is built on the layer's
  // definition.
  layer->CreateField(&name);
  layer->CreateField(&colour);
  for (const Shape& shape : shapes) {
    OGRFeature f(layer->GetLayerDefn());
    f.SetField("Name", shape.name.c_str());
    f.SetField("COLOUR", shape.colour);
    OGRLineString line;
    OGRLinearRing ring;
    OGRPoint point;
    // The same vertices fill a line, a ring and a point, and the shape's kind then picks the one
    // to store.
    for (const auto& [lon, lat] : shape.lon_lat) {
      line.addPoint(lon, lat);
      ring.addPoint(lon, lat);
      point = OGRPoint(lon, lat);
    }
    // Repeats the first vertex at the end, which turns the county's four corners into five points.
    ring.closeRings();
    OGRPolygon polygon;
    polygon.addRing(&ring);
    OGRGeometry* g = shape.kind == Shape::kLine ? static_cast<OGRGeometry*>(&line)
                     : shape.kind == Shape::kRing ? static_cast<OGRGeometry*>(&polygon)
                                                  : static_cast<OGRGeometry*>(&point);
    // The transformation changes the geometry in place, so it comes before SetGeometry, which
    // stores a copy. The local shapes can therefore go out of scope safely after each round.
    g->transform(to_srs);
    f.SetGeometry(g);
    ASSERT_EQ(layer->CreateFeature(&f), OGRERR_NONE);
  }
  OGRCoordinateTransformation::DestroyCT(to_srs);
  // Closing the dataset writes out what GDAL still buffers. The editor opens the file next, so it
  // must be complete by then.
  GDALClose(ds);
}

TEST_F(GisRun, AShapefileInUtmGivesTheCountyOutline) {
  // A Shapefile holds one geometry type: the outline alone, in UTM zone 13.
  WriteLayer(home() / "GIS" / "county.shp", "ESRI Shapefile", {kCounty[0]}, 32613, wkbPolygon);
  // TL starts the import, then come the file and the colour. A number is used for each feature; an
  // attribute name, as in the GeoJSON test, takes the colour from the layer.
  Editor& e = StartOnMap("TL\\gis\\county.shp{Enter}14{Enter}");
  RunAll(e);
  Recs expected = {{0, 14}};
  expected.insert(expected.end(), kCountyRing.begin(), kCountyRing.end());
  expected.push_back({});
  EXPECT_EQ(R(e), expected);
  EXPECT_EQ(N(e), (Names{"COUNTY", "END"}));
  // One feature start and five points are six changes; the terminator was there before the import.
  // The start record carries the colour in its Y.
  EXPECT_EQ(e.model.ModCount, 6);
  EXPECT_TRUE(Row(kLineRow).starts_with("GIS layer: 1 features, 5 points, 0 labels imported (from its CRS to WGS 84)"))
      << Row(kLineRow);
}

// What the county layer gives with the colours of its COLOUR attribute.
void ExpectTheCounty(Editor& e, bool colours_from_attribute) {
  // Either each feature keeps the colour of its attribute, or all of them get the typed 9.
  const auto colour = [&](std::int16_t c) -> std::int16_t { return colours_from_attribute ? c : 9; };
  Recs expected = {{0, colour(15)}};  // the outline's attribute 0 is no colour: the default
  expected.insert(expected.end(), kCountyRing.begin(), kCountyRing.end());
  // MAIN ST has four vertices but three points: 105.35001 W 39.50001 N falls on dot {65, 50} like
  // the vertex before it and is dropped. WEST RD loses its last vertex at 107 W, which lies
  // outside the white box.
  for (const mapfile::MapRecord r : Recs{{0, colour(12)}, {60, 55}, {65, 50}, {70, 45}, {0, colour(4)}, {70, 50},
                                         {75, 50}, {0, 0}})
    expected.push_back(r);
  EXPECT_EQ(e.model.map.Records, expected);
  EXPECT_EQ(e.model.map.FeatureNames, (Names{"COUNTY", "MAIN ST", "WEST RD", "END"}));
  // FARAWAY, at 38 N 105 W, lies outside the box and gives no label. A label keeps its place in
  // degrees, with west positive, so the sign of the longitude is turned.
  ASSERT_EQ(e.model.map.Labels.size(), 1u);
  EXPECT_EQ(e.model.map.Labels[0].Name, "TOWN");
  EXPECT_NEAR(e.model.map.Labels[0].Lat, 39.51, 1e-5);
  EXPECT_NEAR(e.model.map.Labels[0].Lon, 105.36, 1e-5);
}

TEST_F(GisRun, AGeoJsonFixtureGivesItsLinesRingsAndNamedPoints) {
  // The fixture also checks that a MultiLineString of one part gives the same feature as a line,
  // and that a point without a name, the last one, gives no label.
  Put(home() / "GIS" / "county.geojson", R"({"type": "FeatureCollection", "features": [
    {"type": "Feature", "properties": {"NAME": "COUNTY", "COLOUR": 0}, "geometry": {"type": "Polygon",
     "coordinates": [[[-105.45, 39.43], [-105.45, 39.57], [-105.25, 39.57], [-105.25, 39.43], [-105.45, 39.43]]]}},
    {"type": "Feature", "properties": {"NAME": "MAIN ST", "COLOUR": 12}, "geometry": {"type": "LineString",
     "coordinates": [[-105.40, 39.45], [-105.35, 39.50], [-105.35001, 39.50001], [-105.30, 39.55]]}},
    {"type": "Feature", "properties": {"NAME": "WEST RD", "COLOUR": 4}, "geometry": {"type": "MultiLineString",
     "coordinates": [[[-105.30, 39.50], [-105.25, 39.50], [-107.0, 39.50]]]}},
    {"type": "Feature", "properties": {"NAME": "TOWN"},
     "geometry": {"type": "Point", "coordinates": [-105.36, 39.51]}},
    {"type": "Feature", "properties": {"NAME": "FARAWAY"},
     "geometry": {"type": "Point", "coordinates": [-105.0, 38.0]}},
    {"type": "Feature", "properties": {}, "geometry": {"type": "Point", "coordinates": [-105.35, 39.5]}}
  ]})");
  // The attribute is typed in lower case though the file has COLOUR, so its name is matched
  // without regard to case.
  Editor& e = StartOnMap("TL\\gis\\county.geojson{Enter}colour{Enter}");
  RunAll(e);
  ExpectTheCounty(e, true);
  EXPECT_EQ(e.tasks.GisFile, "\\GIS\\COUNTY.GEOJSON");
}

TEST_F(GisRun, EveryFormatGivesTheSameCounty) {
  struct Case {
    const char* driver;
    const char* file;
  };
  for (const Case c : {Case{"GPKG", "county.gpkg"}, Case{"KML", "county.kml"}, Case{"GeoJSON", "county.json"}}) {
    // These formats can mix lines, polygons and points in one layer, so the whole county goes into
    // one file, unlike the Shapefile above.
    WriteLayer(home() / "GIS" / c.file, c.driver, kCounty);
    Editor& e = StartOnMap(std::string("TL\\gis\\") + c.file + "{Enter}9{Enter}");
    RunAll(e);
    SCOPED_TRACE(c.driver);
    ExpectTheCounty(e, false);
  }
}

TEST_F(GisRun, ATopoJsonFixture) {
  Put(home() / "GIS" / "roads.topojson", R"({"type": "Topology", "objects": {"roads": {"type": "GeometryCollection",
    "geometries": [{"type": "LineString", "arcs": [0], "properties": {"name": "MAIN ST"}},
                   {"type": "Point", "coordinates": [-105.36, 39.51], "properties": {"name": "TOWN"}}]}},
    "arcs": [[[-105.40, 39.45], [-105.35, 39.50], [-105.30, 39.55]]]})");
  // The line has no coordinates of its own and refers to arc 0. The empty colour answer gives the
  // default, 15.
  Editor& e = StartOnMap("TL\\gis\\roads.topojson{Enter}{Enter}");
  RunAll(e);
  EXPECT_EQ(R(e), (Recs{{0, 15}, {60, 55}, {65, 50}, {70, 45}, {0, 0}}));
  EXPECT_EQ(N(e), (Names{"MAIN ST", "END"}));
  ASSERT_EQ(e.model.map.Labels.size(), 1u);
  EXPECT_EQ(e.model.map.Labels[0].Name, "TOWN");
}

TEST_F(GisRun, AMillionPointsImportWhatFitsAndSayHowMuchWasLeftOut) {
  // 1000 lines of 1000 vertices each, every vertex on a dot of its own.
  std::vector<Shape> lines(1000, Shape{Shape::kLine, {}, "", 0});
  for (std::size_t k = 0; k < lines.size(); ++k) {
    lines[k].name = "L" + std::to_string(k);
    // The vertices walk over columns 51 to 79 and rows 42 to 57, inside the white box. The column
    // changes at each step, so no vertex is dropped for sharing a dot with the one before it.
    for (int j = 0; j < 1000; ++j)
      lines[k].lon_lat.push_back({-(105.5 - 0.01 * (1 + j % 29)), 40 - 0.01 * (42 + (j / 29) % 16)});
  }
  WriteLayer(home() / "GIS" / "dense.shp", "ESRI Shapefile", lines, 4326, wkbLineString);
  Editor& e = StartOnMap("TL\\gis\\dense.shp{Enter}{Enter}");
  RunAll(e);
  // The map fills up to the last record, and that record must still be the terminator.
  EXPECT_EQ(e.model.PointCount(), kMaxRecords);
  EXPECT_EQ(R(e).back(), mapfile::MapRecord{});
  EXPECT_TRUE(Row(kErrorRow).starts_with("MAP IS FULL: left out ")) << Row(kErrorRow);
  EXPECT_NE(Row(kErrorRow).find("features, "), std::string::npos);
}

TEST_F(GisRun, NamesAndLabelsStopAtTheirCapacities) {
  std::vector<Shape> shapes;
  // Each line ends on two different dots, 70 and 75 in x, so it counts two points. Lines and named
  // points all lie inside the white box, so what is left out is due to capacity alone.
  for (int k = 0; k < 2000; ++k)
    shapes.push_back({Shape::kLine, {{-105.30, 39.45 + k * 0.00005}, {-105.25, 39.45 + k * 0.00005}}, "R", 0});
  for (int k = 0; k < 500; ++k) shapes.push_back({Shape::kPoint, {{-105.35, 39.45 + k * 0.0002}}, "P", 0});
  WriteLayer(home() / "GIS" / "many.gpkg", "GPKG", shapes);
  Editor& e = StartOnMap("TL\\gis\\many.gpkg{Enter}{Enter}");
  RunAll(e);
  EXPECT_EQ(e.model.FeatureCount(), kMaxFeatureNames);
  EXPECT_EQ(e.model.LabelCount(), kMaxLabels);
  EXPECT_TRUE(Row(kErrorRow).starts_with("MAP IS FULL: left out 101 features, 202 points, 102 labels"))
      << Row(kErrorRow);
}

TEST_F(GisRun, FilesThatAreNotGisLayersImportNothing) {
  // The fixed seed gives the same bytes on each run. The extensions matter, as they can lead GDAL
  // to different drivers.
  std::mt19937 random(7);
  for (const char* name : {"junk.shp", "junk.geojson", "junk.kml", "junk.gpkg", "junk.bin"}) {
    std::string bytes(200 + random() % 2000, '\0');
    for (char& c : bytes) c = static_cast<char>(random() % 256);
    Put(home() / "GIS" / name, bytes);
    Editor& e = StartOnMap(std::string("TL\\gis\\") + name + "{Enter}{Enter}");
    RunAll(e);
    // A file that cannot be read must leave the map as it was, with its terminator alone.
    EXPECT_EQ(R(e), (Recs{{0, 0}})) << name;
    EXPECT_NE(Row(kErrorRow).find("nothing imported"), std::string::npos) << Row(kErrorRow);
  }
  // A missing file is reported before the colour question, so the script holds no answer for it.
  Editor& e = StartOnMap("TL\\gis\\none.shp{Enter}");
  RunAll(e);
  EXPECT_NE(Row(kErrorRow).find("-not-found"), std::string::npos) << Row(kErrorRow);
}

#else

TEST_F(GisRun, WithoutGdalTheTaskSaysSo) {
  // The task stops at its message and asks for no file, so two keys are enough.
  Editor& e = StartOnMap("TL");
  RunAll(e);
  EXPECT_TRUE(Row(kLineRow).starts_with("GIS LAYER IMPORT is not available")) << Row(kLineRow);
  EXPECT_EQ(R(e), (Recs{{0, 0}}));
}

#endif

}  // namespace
}  // namespace etcher::testing
