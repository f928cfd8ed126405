// The converter on a tiny topology: two squares side by side sharing one edge
// (x from -106 to -104 east, lat 37 to 38).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tools/mapconv/topojson.h"

namespace mapconv {
namespace {

// A read failure is reported with the reader's error text, but EXPECT lets the test go on with
// whatever t holds, so callers assert the sizes before they index.
Topology Tiny() {
  std::ifstream in(std::string(KIVU_SOURCE_DIR) + "/tests/tools/mapconv/tiny.json");
  std::stringstream s;
  s << in.rdbuf();
  Topology t;
  std::string error;
  EXPECT_TRUE(ReadTopoJson(s.str(), "areas", &t, &error)) << error;
  return t;
}

TEST(MapconvTopology, DecodesDeltaCodedArcsToWestPositiveDegrees) {
  const Topology t = Tiny();
  ASSERT_EQ(t.arcs.size(), 3u);
  ASSERT_EQ(t.arcs[0].size(), 2u);
  EXPECT_NEAR(t.arcs[0][0].lon, 105.0, 1e-9);  // -106 + 100 * 0.01 east is 105 west
  EXPECT_NEAR(t.arcs[0][1].lat, 38.0, 1e-9);
  ASSERT_EQ(t.geometries.size(), 2u);
  EXPECT_EQ(t.geometries[1].name, "East");
  EXPECT_EQ(t.geometries[1].arcs, (std::vector<int>{0, 2}));  // ~0 is arc 0 reversed
}

TEST(MapconvTopology, SharedArcsAreBordersAndSingleOnesOutlines) {
  const Topology t = Tiny();
  // Arc 0 is the edge both squares use, so it is a border; arcs 1 and 2 each belong to one square
  // and form the outline.
  EXPECT_EQ(LayerArcs({&t, ArcUse::kShared, 6, ""}), (std::vector<int>{0}));
  EXPECT_EQ(LayerArcs({&t, ArcUse::kOnce, 3, ""}), (std::vector<int>{1, 2}));
}

TEST(MapconvTopology, BuildsAMapOnTheGridWithItsLabels) {
  const Topology t = Tiny();
  // The border at 105 west lands on x = (106.5 - 105) * 100 = 150. Its ends at lat 37 and 38 land
  // on y = (38.5 - 37) * 100 = 150 and (38.5 - 38) * 100 = 50, so y grows southward.
  MapLayout layout{38.5, 36.5, 106.5, 103.5, 100, 37.5f, 105, 64};
  const mapfile::MapFile map =
      BuildMap(layout, {{&t, ArcUse::kShared, 6, "border"}}, {{"IN", 37.5f, 105, 32}, {"OUT", 45, 105, 32}});
  // One feature: its start (colour 6) and the border from (150, 150) to (150, 50).
  const std::vector<mapfile::MapRecord> want = {{0, 6}, {150, 150}, {150, 50}, {0, 0}};
  EXPECT_EQ(map.Records, want);
  // OUT at lat 45 lies north of the layout's 38.5 edge and is dropped.
  ASSERT_EQ(map.Labels.size(), 1u);
  EXPECT_EQ(map.Labels[0].Name, "IN");
}

TEST(MapconvTopology, ThinningKeepsCornersAndDropsStraightRuns) {
  // (5, 1) and (10, 5) lie exactly on the lines between their neighbours, so they go at tolerance
  // 0.5. The corner (10, 1) is about 6.4 from the chord (1, 1) to (10, 10) and must stay.
  const std::vector<mapfile::MapRecord> line = {{1, 1}, {5, 1}, {10, 1}, {10, 5}, {10, 10}};
  const std::vector<mapfile::MapRecord> want = {{1, 1}, {10, 1}, {10, 10}};
  EXPECT_EQ(Thin(line, 0.5), want);
}

TEST(MapconvTopology, TextThatIsNotATopologyIsRefused) {
  Topology t;
  std::string error;
  // The first text lacks its closing brace; the second is complete JSON but has no "areas" object.
  EXPECT_FALSE(ReadTopoJson("{\"type\":\"Topology\"", "areas", &t, &error));
  EXPECT_FALSE(ReadTopoJson("{\"type\":\"Topology\",\"objects\":{}}", "areas", &t, &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace mapconv

namespace mapconv {
namespace {

TEST(MapconvLabels, AnAreaLabelBesideAShownCityIsLeftOut) {
  const std::vector<mapfile::MapLabel> cities = {{"DENVER", 39.74f, 104.99f, 256}, {"GOLDEN", 39.76f, 105.22f, 16}};
  const std::vector<mapfile::MapLabel> areas = {{"Denver", 39.76f, 104.88f, 64},     // same row, overlapping
                                                {"Jefferson", 39.59f, 105.25f, 64},  // a row lower
                                                {"Broomfield", 39.95f, 105.05f, 64}, {"Gilpin", 39.86f, 105.52f, 64}};
  std::vector<std::string> names;
  // The result holds the cities first, then the kept areas in their given order. The capitals tell
  // the city DENVER from the area Denver.
  for (const mapfile::MapLabel& l : WithAreaLabels(cities, areas)) names.push_back(l.Name);
  // GOLDEN (shown only from range 16) does not keep Gilpin out.
  EXPECT_EQ(names, (std::vector<std::string>{"DENVER", "GOLDEN", "Jefferson", "Broomfield", "Gilpin"}));
}

}  // namespace
}  // namespace mapconv
