#include "kivu/ui/map_drawing.h"

#include "kivu/app/key_commands.h"
#include "kivu/app/menus.h"

#include <algorithm>
#include <cmath>

#include "kivu/ui/map_list.h"
#include "kivu/ui/map_loading.h"
#include "tests/kivu/maps/map_test_fixture.h"

namespace kivu::testing {
namespace {

// Two features in the map of origin (40 N, 106 W), 100 dots per degree,
// shown at range 64 around (39.5 N, 105 W): a horizontal line of colour
// `first` at dot row 50 (the view centre's latitude) and one of colour
// `second` at dot row 60, both from dot 90 to dot 110 (around 105 W).
class MapDrawingTest : public MapStationTest {
 protected:
  void Draw(int first, int second) {
    WriteMapFile("T", {"0,0", " " + std::to_string(first) + " ,a", "90,50", "110,50", "0,0",
                       " " + std::to_string(second) + " ,b", "90,60", "110,60", " 0,-1", "0,x"},
                 {"TOWN,39.5,105,32"});
    WriteList({"T,39.5,105,250,x"});
    LoadMapList(st());
    st().view = {39.5f, 105, 64};
    ChooseMap(st());
  }
  int AtRow(float lat) {
    const int y = static_cast<int>(std::lround(175 + (39.5f - lat) * 10000 / 64));
    return screen().point(320, y);
  }
};

TEST_F(MapDrawingTest, FeaturesAreDrawnInTheirColours) {
  Draw(3, 6);
  EXPECT_EQ(AtRow(39.5f), 3);
  EXPECT_EQ(AtRow(39.4f), 6);
}

TEST_F(MapDrawingTest, RoadsOffHideAColour12FeatureButNotTheNextOne) {
  st().maps.filters.ShowRoads = false;
  Draw(12, 14);
  EXPECT_EQ(AtRow(39.5f), 0);
  EXPECT_EQ(AtRow(39.4f), 14);
}

TEST_F(MapDrawingTest, FiltersAndColourRules) {
  struct Case {
    void (*set)(FeatureFilters&);
    int colour, drawn;
  };
  const Case cases[] = {
      {[](FeatureFilters& f) { f.DimBright = true; }, 14, 6},
      {[](FeatureFilters& f) { f.ShowWater = false; }, 3, 0},
      {[](FeatureFilters& f) { f.ShowBorders = false; }, 6, 0},
      {[](FeatureFilters& f) { f.RailGrey = false; }, 8, 8},
      {[](FeatureFilters&) {}, 8, 7},
      {[](FeatureFilters& f) { f.ShowAll = false; }, 14, 0},
  };
  for (const Case& c : cases) {
    st().maps = MapState{};
    c.set(st().maps.filters);
    Draw(5, c.colour);
    const int y = static_cast<int>(std::lround(175 + 0.1f * 10000 / 64));
    int seen = 0;
    for (int x = 300; x < 340; ++x) seen = std::max(seen, screen().point(x, y));
    EXPECT_EQ(seen, c.drawn) << c.colour;
  }
}

TEST_F(MapDrawingTest, ColourEightIsDashed) {
  Draw(5, 8);
  const int y = static_cast<int>(std::lround(175 + 0.1f * 10000 / 64));
  int lit = 0;
  for (int x = 300; x < 340; ++x) lit += screen().point(x, y) == 7;
  EXPECT_GT(lit, 8);
  EXPECT_LT(lit, 32);
}

TEST_F(MapDrawingTest, AKeyStopsTheDrawingAtOnceAndWaitsInBreakKey) {
  keyboard().push("P");
  Draw(3, 6);
  EXPECT_EQ(st().keys.BreakKey, "P");
  EXPECT_EQ(AtRow(39.4f), 0);
}

TEST_F(MapDrawingTest, LabelsShowUpToTheirRange) {
  const auto shown = [this] {
    bool found = false;
    for (int row = 1; row <= 25; ++row) found |= screen().text_row(row).find("TOWN") != std::string::npos;
    return found;
  };
  Draw(3, 6);
  EXPECT_FALSE(shown());  // ZoomRange 64 is above the label's 32
  st().ZoomRange = 32;
  RedrawMapDecorations(st());
  EXPECT_TRUE(shown());
}

// MAPS FEATURES "All": off takes the labels, water and roads away with the
// map lines; on again brings every feature back, undimmed.
TEST_F(MapDrawingTest, FeaturesAllOffHidesTheLabelsAndOnBringsEverythingBack) {
  WriteMapFile("T", {"0,0", " 3 ,a", "90,50", "110,50", " 0,-1", "0,x"}, {"TOWN,39.5,105,4096"});
  WriteList({"T,39.5,105,250,x"});
  LoadMapList(st());
  st().view = {39.5f, 105, 64};
  FeatureFilters& f = st().maps.filters;
  f.DimBright = true;
  f.ShowBorders = false;
  st().ShowCalls = false;
  const auto label_shown = [this] {
    bool found = false;
    for (int row = 1; row <= 25; ++row) found |= screen().text_row(row).find("TOWN") != std::string::npos;
    return found;
  };
  ChooseMap(st());
  ASSERT_TRUE(label_shown());

  type("FA");
  MapsMenu(st());
  EXPECT_FALSE(label_shown());
  EXPECT_EQ(AtRow(39.5f), 0) << "no map lines";
  EXPECT_FALSE(f.ShowAll || f.ShowLabels || f.ShowWater || f.ShowRoads);
  EXPECT_NE(screen().text_row(1).find("Features OFF = A"), std::string::npos) << screen().text_row(1);

  type("FA");
  MapsMenu(st());
  EXPECT_TRUE(label_shown());
  EXPECT_EQ(AtRow(39.5f), 3);
  EXPECT_TRUE(f.ShowAll && f.ShowLabels && f.ShowWater && f.ShowRoads && f.ShowBorders && f.ShowHeadings);
  EXPECT_TRUE(st().ShowCalls);
  EXPECT_FALSE(f.DimBright);
}

// PLOTS "Borders" draws over the map copy of page 1; the space bar leaves it
// for the map itself, not for that copy.
TEST_F(MapDrawingTest, TheSpaceBarLeavesTheBordersOfAllMaps) {
  st().screen.HasPage1 = true;
  Draw(3, 6);
  const int prompt_row = st().screen.Lines;
  ShowAllBorders(st());
  ASSERT_TRUE(st().BorderMode);
  ASSERT_NE(screen().text_row(prompt_row).find("Use SPACE BAR to cancel."), std::string::npos);

  RunSingleKey(st(), ' ');
  EXPECT_FALSE(st().BorderMode);
  EXPECT_EQ(screen().visible_page(), screen().active_page());
  EXPECT_EQ(screen().text_row(prompt_row).find("Use SPACE BAR to cancel."), std::string::npos)
      << screen().text_row(prompt_row);
  EXPECT_NE(screen().text_row(prompt_row).find("DISPLAYS:"), std::string::npos) << "the menu reminder of the map";
  EXPECT_EQ(AtRow(39.5f), 3);
}

// Map-list entries whose numbers no int holds draw their borders without an
// overflow: the colour of an endless range, the name of a box beyond the screen.
TEST_F(MapDrawingTest, BordersOfMapListEntriesWithHugeNumbers) {
  st().screen.HasPage1 = true;
  WriteMapFile("T", {"0,0", " 3 ,a", "90,50", "110,50", " 0,-1", "0,x"}, {});
  WriteList({"T,39.5,105,250,x", "HUGE,39.5,105,9E99,x", "BIG,39.5,105,1E38,x", "FAR,9E99,-9E99,64,x",
             "NEG,39.5,105,-9E99,x"});
  LoadMapList(st());
  st().view = {39.5f, 105, 64};
  ChooseMap(st());
  st().ZoomRange = 32;  // the boxes of the maps larger than 32 miles
  ShowAllBorders(st());
  EXPECT_TRUE(st().BorderMode);
  EXPECT_NE(screen().text_row(st().screen.Lines).find("Use SPACE BAR to cancel."), std::string::npos);
}

TEST_F(MapDrawingTest, TheRangeLegendAndTheLockFrame) {
  st().maps.MapAuto = false;
  Draw(3, 6);
  EXPECT_NE(screen().text_row(24).find(" <--- 64 Statute Mi ---> "), std::string::npos);
  EXPECT_EQ(screen().point(0, 100), 15);
  EXPECT_EQ(screen().point(639, 100), 15);
}

TEST_F(MapDrawingTest, CentreMarksForMapsNearTheViewRange) {
  WriteMapFile("T", {" 0,-1", "0,x"});
  WriteList({"T,39.5,105,60,x", "U,39,104,150,y"});
  LoadMapList(st());
  st().view = {39.5f, 105, 100};
  ChooseMap(st());
  EXPECT_EQ(screen().point(323, 175), 15);  // range 60: a white cross
  const int x = static_cast<int>(std::lround(320 + 1 * 100 * 1.3714286f * std::cos(39.5f / 57.296f)));
  const int y = static_cast<int>(std::lround(175 + 0.5f * 100));
  EXPECT_EQ(screen().point(x, y + 3), 14);  // range 150: yellow
}

}  // namespace
}  // namespace kivu::testing
