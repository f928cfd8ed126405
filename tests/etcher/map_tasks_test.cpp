/*
 * Runs the map-wide tasks from key scripts: trimming, clearing, joining, scrunching, grid
 * conversion, importing, borders and the GPS track. The tests compare the record list, which is
 * one flat sequence: a record with X 0 starts a feature and holds its colour in Y, the points
 * follow, and {0, 0} ends the map. FeatureNames runs parallel to the features and closes with
 * "END", so a task that removes or adds a feature must change both lists together. Setup comes
 * first, then direct changes to the model or view, and RunAll last, since the keys act on whatever
 * state they find.
 */
#include "etcher/map_tasks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "etcher/command_loop.h"
#include "etcher/edit_commands.h"
#include "etcher/map_view.h"
#include "etcher/screen_rows.h"
#include "tests/etcher/editor_run.h"

namespace etcher::testing {
namespace {

using Recs = std::vector<mapfile::MapRecord>;
using Names = std::vector<std::string>;

// The small map: 100 dots per degree from 40 N 106 W, centre on dots (65, 50),
// range 5 miles, so that the white box holds X 50 to 80 and Y 41.7 to 58.3.
class TaskRun : public EditorRun {
 protected:
  static const Recs& R(Editor& e) { return e.model.map.Records; }
  static const Names& N(Editor& e) { return e.model.map.FeatureNames; }
};

// --- trim ---

TEST_F(TaskRun, TrimKeepsExactlyTheRecordsInTheWhiteBox) {
  // Colour 4 loses X 90 and 95, and colour 7 loses X 100 and 110. Colour 11 lies wholly outside:
  // the run 210 and 220 goes first, then the first point is left alone and goes too, with its
  // feature record and the name C.
  const Recs before = {{0, 4},  {55, 50},  {60, 50},  {90, 50},  {95, 50},  {70, 52},  {72, 52},
                       {0, 7},  {58, 45},  {62, 45},  {100, 45}, {110, 45}, {0, 11},  {200, 200},
                       {210, 200}, {220, 200}, {0, 12}, {65, 50}, {66, 50}, {67, 50}, {68, 50},
                       {69, 50}, {70, 50}, {0, 0}};
  for (const int range : {8, 1}) {  // the same records go when the removed points are off the screen
    Editor& e = StartOnSmallMap("TTy{Enter}", before, {"A", "B", "C", "D", "END"});
    e.view.DisplayRange = static_cast<float>(range);
    // IN lies on dots X (106 - 105.30) x 100 = 70 and Y (40 - 39.52) x 100 = 48, inside the box.
    // OUT has an X of 65, which would fit, but a Y of 100.
    e.model.map.Labels = {{"OUT", 39.0f, 105.35f, 8}, {"IN", 39.52f, 105.30f, 8}};
    RunAll(e);
    EXPECT_EQ(R(e), (Recs{{0, 4}, {55, 50}, {60, 50}, {70, 52}, {72, 52}, {0, 7}, {58, 45}, {62, 45}, {0, 12},
                          {65, 50}, {66, 50}, {67, 50}, {68, 50}, {69, 50}, {70, 50}, {0, 0}}))
        << range;
    EXPECT_EQ(N(e), (Names{"A", "B", "D", "END"}));
    ASSERT_EQ(e.model.map.Labels.size(), 1u);
    EXPECT_EQ(e.model.map.Labels[0].Name, "IN");
    // A run counts as one change however many points it has: the three runs here hold six points
    // and add 3.
    EXPECT_EQ(e.model.ModCount, 5);  // three runs, one lone first point, one label
    EXPECT_EQ(Row(10).substr(9, 26), "Use TASK-CLEAR a few times");
  }
}

TEST_F(TaskRun, TrimKeepsAFeaturesFirstPointOutsideTheBox) {
  // The first point of a feature is never tested: a road that enters the box keeps it.
  const Recs before = {{0, 4}, {55, 50}, {60, 50}, {0, 7}, {40, 50}, {60, 52}, {62, 52}, {64, 52},
                       {0, 9}, {66, 50}, {67, 50}, {68, 50}, {69, 50}, {70, 50}, {0, 0}};
  Editor& e = StartOnSmallMap("TTy{Enter}", before, {"A", "B", "C", "END"});
  RunAll(e);
  EXPECT_EQ(R(e), before);
  EXPECT_EQ(e.model.ModCount, 0);
}

TEST_F(TaskRun, TrimAnsweredNoOnlyCentresTheView) {
  const Recs before = {{0, 4}, {55, 50}, {60, 50}, {90, 50}, {95, 50}, {70, 52}, {72, 52}, {0, 0}};
  Editor& e = StartOnSmallMap("TTn{Enter}", before, {"A", "END"});
  // The view is moved off the map's centre first, so the return to 39.5 must come from the task,
  // even though the answer is no.
  e.view.CentreLat = e.view.CursorLat = 39;
  RunAll(e);
  EXPECT_EQ(R(e), before);
  EXPECT_FLOAT_EQ(e.view.CentreLat, 39.5f);
  EXPECT_FLOAT_EQ(e.view.CursorLat, 39.5f);
  EXPECT_EQ(e.model.ModCount, 0);
}

TEST_F(TaskRun, TasksThatNeedTheGridWaitForAMap) {
  for (const std::string keys : {"TTy{Enter}", "TIx{Enter}{Enter}", "TLx{Enter}{Enter}", "CO{Enter}"}) {
    Editor& e = Start(keys);
    // Only records and names are filled in; the test sets no origin and no dots per degree.
    // Without a scale, a point has no place on the earth to trim, import or convert by.
    e.model.map.Records = {{0, 4}, {50, 50}, {60, 50}, {0, 0}};
    e.model.map.FeatureNames = {"A", "END"};
    RunAll(e);
    EXPECT_EQ(R(e), (Recs{{0, 4}, {50, 50}, {60, 50}, {0, 0}})) << keys;
    EXPECT_EQ(e.model.ModCount, 0) << keys;
    // Two texts are accepted, since the scripts do not all leave the same one on this row.
    EXPECT_TRUE(Row(kLineRow).starts_with("Load or make a map first") || Row(kLineRow).starts_with("GIS LAYER IMPORT"))
        << keys << ": " << Row(kLineRow);
  }
}

// --- clear single points ---

TEST_F(TaskRun, ClearSinglePointsJoinsAOnePointFeatureToTheNextAndDropsAName) {
  // The record {0, 7} goes, so TWO's points continue ONE and take its colour 4. The name TWO goes
  // with its record, or later names would belong to the wrong features.
  Editor& e = StartOnSmallMap("TC", {{0, 4}, {50, 50}, {0, 7}, {60, 50}, {70, 50}, {0, 0}}, {"ONE", "TWO", "END"});
  RunAll(e);
  EXPECT_EQ(R(e), (Recs{{0, 4}, {50, 50}, {60, 50}, {70, 50}, {0, 0}}));
  EXPECT_EQ(N(e), (Names{"ONE", "END"}));
  EXPECT_EQ(e.model.ModCount, 1);
  EXPECT_EQ(Row(10).substr(9, 17), "Cleared  1 Points");
}

TEST_F(TaskRun, ClearSinglePointsCases) {
  struct Case {
    Recs before;
    Names names;
    Recs after;
    Names names_after;
  };
  // In these cases the surviving feature is the earlier one: its name and colour stay and the
  // following ones are lost. In the last case the records of colours 5, 6 and 7 all go, and four
  // points end up under A.
  const Case cases[] = {
      // Nothing to clear: nothing changes, the terminator stays.
      {{{0, 4}, {50, 50}, {60, 50}, {0, 0}}, {"A", "END"}, {{0, 4}, {50, 50}, {60, 50}, {0, 0}}, {"A", "END"}},
      // An empty feature is continued by the next one, in its colour.
      {{{0, 4}, {0, 7}, {60, 50}, {70, 50}, {0, 0}}, {"E", "B", "END"}, {{0, 4}, {60, 50}, {70, 50}, {0, 0}},
       {"E", "END"}},
      // Colour 0 becomes 15.
      {{{0, 0}, {50, 50}, {60, 50}, {0, 0}}, {"Z", "END"}, {{0, 15}, {50, 50}, {60, 50}, {0, 0}}, {"Z", "END"}},
      // A chain of single points takes several passes.
      {{{0, 4}, {50, 50}, {0, 5}, {0, 6}, {55, 50}, {0, 7}, {60, 50}, {70, 50}, {0, 0}},
       {"A", "B", "C", "D", "END"},
       {{0, 4}, {50, 50}, {55, 50}, {60, 50}, {70, 50}, {0, 0}},
       {"A", "END"}},
  };
  for (const Case& c : cases) {
    Editor& e = StartOnSmallMap("TC", c.before, c.names);
    RunAll(e);
    EXPECT_EQ(R(e), c.after);
    EXPECT_EQ(N(e), c.names_after);
  }
}

TEST_F(TaskRun, SplitAfterTheFirstPointIsUndoneByTheClear) {
  Editor& e = StartOnSmallMap("ES", {{0, 4}, {50, 50}, {55, 50}, {60, 50}, {0, 0}}, {"ROAD", "END"});
  // CurrentPoint counts records from 1, the feature record included, so 2 is the point (50, 50).
  // The split puts that point in both halves, which leaves the first half with one point; the
  // clear then joins the halves again, and only the doubled (50, 50) remains as a trace.
  e.view.CurrentPoint = 2;
  RunAll(e);
  EXPECT_EQ(R(e), (Recs{{0, 4}, {50, 50}, {50, 50}, {55, 50}, {60, 50}, {0, 0}}));
  EXPECT_EQ(N(e), (Names{"ROAD", "END"}));
}

// --- join ---

TEST_F(TaskRun, JoinMakesOneFeatureOfTwoThatTouchInTheSameColour) {
  // A ends on (100, 50), where B begins, and both have colour 4. The join drops B's feature record
  // and the second copy of the shared point.
  const Recs touching = {{0, 4}, {90, 50}, {100, 50}, {0, 4}, {100, 50}, {110, 60}, {0, 0}};
  Editor& e = StartOnSmallMap("TJ", touching, {"A", "B", "END"});
  RunAll(e);
  EXPECT_EQ(R(e), (Recs{{0, 4}, {90, 50}, {100, 50}, {110, 60}, {0, 0}}));
  // The joined feature goes by the later name, unlike after a clear of single points, where the
  // earlier name stays.
  EXPECT_EQ(N(e), (Names{"B", "END"}));
  EXPECT_EQ(Row(kLineRow).substr(0, 17), "Lines joined:  1 ");  // the count as printed, from column 15
  // A join leaves the change count alone, although records have gone.
  EXPECT_EQ(e.model.ModCount, 0);

  Recs other_colour = touching;
  // Index 3 is B's feature record, whose Y is its colour; the points still touch, so the colour
  // alone prevents the join.
  other_colour[3].Y = 7;
  Editor& f = StartOnSmallMap("TJ", other_colour, {"A", "B", "END"});
  RunAll(f);
  EXPECT_EQ(R(f), other_colour);
  EXPECT_EQ(N(f).size(), 3u);
}

// --- scrunch ---

TEST_F(TaskRun, ScrunchOfAStraightLineKeepsItsEnds) {
  // Ten points from (50, 40) to (59, 49), with a feature record before and the end record after:
  // twelve records.
  Recs line = {{0, 4}};
  for (int i = 0; i < 10; ++i) line.push_back({static_cast<std::int16_t>(50 + i), static_cast<std::int16_t>(40 + i)});
  line.push_back({});
  Editor& e = StartOnSmallMap("TS1.2{Enter}", line, {"LINE", "END"});
  RunAll(e);
  ASSERT_GE(R(e).size(), 4u);
  EXPECT_LT(R(e).size(), line.size());
  EXPECT_EQ(R(e)[1], line[1]);
  EXPECT_EQ(R(e)[R(e).size() - 2], line[10]);
  // At most five points in a row go.
  EXPECT_EQ(R(e), (Recs{{0, 4}, {50, 40}, {51, 41}, {57, 47}, {58, 48}, {59, 49}, {0, 0}}));
  // The first two and last two points stay, which leaves the six from X 52 to 57 as candidates.
  // Five of them go, 52 to 56, and the limit on a row saves 57. Here the count is one for each
  // point, not one for the run as in a trim.
  EXPECT_EQ(e.model.ModCount, 5);
  EXPECT_FLOAT_EQ(e.tasks.ScrunchRatio, 1.2f);
}

TEST_F(TaskRun, ScrunchCases) {
  struct Case {
    Recs before;
    Recs after;
  };
  const Case cases[] = {
      // Five points on a straight line: only the third goes; four: none.
      {{{0, 4}, {50, 40}, {52, 42}, {54, 44}, {56, 46}, {58, 48}, {0, 0}},
       {{0, 4}, {50, 40}, {52, 42}, {56, 46}, {58, 48}, {0, 0}}},
      {{{0, 4}, {50, 40}, {52, 42}, {54, 44}, {56, 46}, {0, 0}},
       {{0, 4}, {50, 40}, {52, 42}, {54, 44}, {56, 46}, {0, 0}}},
      // Of two equal points in the middle the first goes.
      {{{0, 4}, {50, 40}, {52, 50}, {60, 40}, {60, 40}, {70, 55}, {72, 40}, {0, 0}},
       {{0, 4}, {50, 40}, {52, 50}, {60, 40}, {70, 55}, {72, 40}, {0, 0}}},
  };
  for (const Case& c : cases) {
    // An empty answer keeps the ratio already set.
    Editor& e = StartOnSmallMap("TS{Enter}", c.before, {"L", "END"});
    RunAll(e);
    EXPECT_EQ(R(e), c.after);
  }
}

// --- grid conversion ---

TEST_F(TaskRun, ConvertToAnotherOriginAndScaleKeepsEveryPointWithinHalfADot) {
  const Recs before = {{0, 4}, {50, 50}, {61, 37}, {133, 7}, {0, 9}, {1, 1}, {300, 200}, {0, 0}};
  // The answers are scale, latitude, longitude as degrees and minutes (106,30 is 106.5), and an
  // empty one that accepts. Point (50, 50) is at 39.5 N 105.5 W, so it moves to X (106.5 - 105.5)
  // x 240 = 240 and Y (40.5 - 39.5) x 240 = 240.
  Editor& e = StartOnSmallMap("CO240{Enter}40.5{Enter}106,30{Enter}{Enter}", before, {"A", "B", "END"});
  RunAll(e);
  const auto& h = e.model.map.Header;
  EXPECT_FLOAT_EQ(h.DotsPerDegree, 240);
  EXPECT_FLOAT_EQ(h.OriginLat, 40.5f);
  EXPECT_FLOAT_EQ(h.OriginLon, 106.5f);
  ASSERT_EQ(R(e).size(), before.size());
  for (std::size_t i = 0; i < before.size(); ++i) {
    // Records with X 0 hold a colour or end the map, so they are no positions and must pass
    // through unconverted.
    if (before[i].X == 0) {
      EXPECT_EQ(R(e)[i], before[i]);
      continue;
    }
    const double lat = 40 - before[i].Y / 100.0, lon = 106 - before[i].X / 100.0;
    // Rounding to the nearest dot is off by up to half a dot: (1, 1) should land on X 0.51 x 240 =
    // 122.4 and can only be stored as 122.
    EXPECT_NEAR(40.5 - R(e)[i].Y / 240.0, lat, 0.5 / 240) << i;
    EXPECT_NEAR(106.5 - R(e)[i].X / 240.0, lon, 0.5 / 240) << i;
  }
  EXPECT_EQ(e.model.ModCount, static_cast<int>(before.size()));
  EXPECT_TRUE(e.view.Redraw);
}

TEST_F(TaskRun, ConvertOntoTheSameOriginKeepsOrDoublesThePoints) {
  const Recs before = {{0, 4}, {50, 50}, {61, 37}, {0, 0}};
  Editor& e = StartOnSmallMap("CO{Enter}{Enter}{Enter}{Enter}", before, {"A", "END"});
  RunAll(e);
  EXPECT_EQ(R(e), before);
  // All four records count as changed, feature and end records included, though none differs.
  EXPECT_EQ(e.model.ModCount, 4);
  Editor& f = StartOnSmallMap("CO200{Enter}{Enter}{Enter}y{Enter}", before, {"A", "END"});
  RunAll(f);
  // Twice the dots per degree on the same origin doubles both coordinates: (61, 37) becomes (122,
  // 74).
  EXPECT_EQ(R(f), (Recs{{0, 4}, {100, 100}, {122, 74}, {0, 0}}));
  // Answered "N": the map stays, yet the question counted as changes.
  Editor& g = StartOnSmallMap("CO200{Enter}{Enter}{Enter}n{Enter}", before, {"A", "END"});
  RunAll(g);
  EXPECT_EQ(R(g), before);
  EXPECT_EQ(g.model.map.Header.DotsPerDegree, 100);
}

TEST_F(TaskRun, ConvertNeverStoresXZero) {
  // The new origin at 105.5 W puts the point at X 50 on X 0.
  Editor& e = StartOnSmallMap("CO{Enter}{Enter}105.5{Enter}{Enter}", {{0, 4}, {50, 50}, {61, 37}, {0, 0}},
                              {"A", "END"});
  RunAll(e);
  // X 0 would turn the point into the start of a feature with colour 50, so it is stored as 1, one
  // dot off. The other point moves plainly by 50, from 61 to 11.
  EXPECT_EQ(R(e), (Recs{{0, 4}, {1, 50}, {11, 37}, {0, 0}}));
}

TEST_F(TaskRun, ConvertThatWouldLeaveTheGridChangesNothing) {
  // At 2000 dots per degree X 3000 would become 60000, more than a signed 16-bit coordinate can
  // hold. The point (50, 50) would fit at 1000, but the map is converted whole or not at all.
  const Recs before = {{0, 4}, {50, 50}, {3000, 37}, {0, 0}};
  Editor& e = StartOnSmallMap("CO2000{Enter}{Enter}{Enter}{Enter}", before, {"A", "END"});
  RunAll(e);
  EXPECT_EQ(R(e), before);
  EXPECT_EQ(e.model.map.Header.DotsPerDegree, 100);
  EXPECT_TRUE(Row(kLineRow).starts_with("POINTS WOULD BE OFF THE NEW GRID")) << Row(kLineRow);
}

// --- import, overlay, label import ---

class ImportRun : public TaskRun {
 protected:
  // Another map at 200 dots per degree from 40.5 N 106.5 W: its (X, Y) are
  // this map's (X / 2 - 50, Y / 2 - 50).
  void PutOtherMap(mapfile::Encoding encoding, const std::string& name = "OTHER.MAP") {
    mapfile::MapFile other = mapfile::NewMap();
    other.Header.OriginLat = 40.5f;
    other.Header.OriginLon = 106.5f;
    other.Header.DotsPerDegree = 200;
    other.Header.CenterLat = 39.5f;
    other.Header.CenterLon = 105.35f;
    other.Header.MapRange = 5;
    other.Records = {{0, 4},   {220, 200}, {240, 200}, {250, 210},  // inside
                     {0, 7},   {230, 190}, {600, 600},              // two points, the second outside
                     {0, 11},  {600, 600}, {610, 600}, {240, 190},  // only the third inside
                     {0, 4},   {230, 210}, {232, 212},              // inside, colour 4
                     {0, 0}};
    // The names follow the order of the feature records above, with "END" for the closing one.
    other.FeatureNames = {"ROAD", "OUT", "RIVER", "LANE", "END"};
    other.Labels = {{"INSIDE", 39.51f, 105.36f, 8}, {"OUTSIDE", 38.0f, 105.36f, 8}};
    Put(home() / "MAPS" / name, mapfile::WriteMap(other, encoding).bytes);
  }
  // OWN's points have Y 70 and 71, outside the white box, yet an import leaves them: the box is a
  // test for the other map's features, not for those already here.
  Editor& StartOnMap(const std::string& keys) {
    Editor& e = StartOnSmallMap(keys, {{0, 9}, {70, 70}, {71, 71}, {0, 0}}, {"OWN", "END"});
    e.model.MapsDir = "\\MAPS\\";
    e.model.map.Labels = {{"OWN", 39.5f, 105.35f, 8}};
    return e;
  }
};

TEST_F(ImportRun, ImportCopiesTheFeaturesAndLabelsInsideTheBox) {
  PutOtherMap(mapfile::Encoding::Normal);
  Editor& e = StartOnMap("TIother{Enter}{Enter}");
  RunAll(e);
  // OUT has only its first point in the box and is left out. RIVER has only its third there and
  // comes in whole, with its outside points at (250, 250) and (255, 250). The new features go
  // before the end record, which stays last.
  EXPECT_EQ(R(e), (Recs{{0, 9},   {70, 70},  {71, 71},  {0, 4},  {60, 50}, {70, 50}, {75, 55}, {0, 11},
                        {250, 250}, {255, 250}, {70, 45}, {0, 4}, {65, 55}, {66, 56}, {0, 0}}));
  EXPECT_EQ(N(e), (Names{"OWN", "ROAD", "RIVER", "LANE", "END"}));
  ASSERT_EQ(e.model.map.Labels.size(), 2u);
  EXPECT_EQ(e.model.map.Labels[1].Name, "INSIDE");
  // OUT's two points count as well, though they were not copied: 3 + 2 + 3 + 2 = 10.
  EXPECT_EQ(e.model.ModCount, 10 + 1);  // every point read, and the label
  EXPECT_EQ(e.tasks.ImportFile, "\\MAPS\\OTHER.MAP");
  EXPECT_EQ(e.tasks.ImportDir, "\\MAPS\\");
  EXPECT_EQ(e.tasks.ImportMode, ImportKind::kImport);
}

TEST_F(ImportRun, ImportOfOneColourAndOfALineFormatMap) {
  PutOtherMap(mapfile::Encoding::LineFormat);
  // The second answer is a colour: ROAD and LANE have 4 and come in, while RIVER with 11 does not.
  Editor& e = StartOnMap("TIother{Enter}4{Enter}");
  RunAll(e);
  EXPECT_EQ(R(e), (Recs{{0, 9}, {70, 70}, {71, 71}, {0, 4}, {60, 50}, {70, 50}, {75, 55}, {0, 4}, {65, 55},
                        {66, 56}, {0, 0}}));
  // A LineFormat map's features are named by their numbers in this map.
  EXPECT_EQ(N(e), (Names{"OWN", " 2", " 3", "END"}));
  EXPECT_EQ(e.model.map.Labels.size(), 2u);
}

TEST_F(ImportRun, OverlayOnlyDrawsAndLabelImportOnlyCopiesLabels) {
  PutOtherMap(mapfile::Encoding::Compressed);
  Editor& e = StartOnMap("TO\\maps\\other.map{Enter}{Enter}");
  const Recs own = R(e);
  RunAll(e);
  EXPECT_EQ(R(e), own);
  EXPECT_EQ(e.model.map.Labels.size(), 1u);
  EXPECT_EQ(e.model.ModCount, 0);
  // Redraw must stay off, because a complete drawing would wipe the overlaid features, which are
  // not in this map's records.
  EXPECT_FALSE(e.view.Redraw);
  EXPECT_EQ(Row(kKeyRow).substr(0, 27), "All map points converted...");
  // The overlaid features are drawn: the first point of ROAD, (60, 50), in colour 4.
  const Projection pr = ProjectionOf(e.model, e.view);
  EXPECT_EQ(screen().point(static_cast<int>(pr.x_of_dot(60)), static_cast<int>(pr.y_of_dot(50))), 4);

  Editor& f = StartOnMap("LI{Enter}");
  // With a file remembered from before, the single ENTER of the script takes it as the answer.
  f.tasks.ImportFile = "\\MAPS\\OTHER.MAP";
  f.tasks.ImportDir = "\\MAPS\\";
  RunAll(f);
  EXPECT_EQ(R(f), own);
  ASSERT_EQ(f.model.map.Labels.size(), 2u);
  EXPECT_EQ(f.model.map.Labels[1].Name, "INSIDE");
  EXPECT_EQ(f.tasks.ImportMode, ImportKind::kImport);
}

TEST_F(ImportRun, ImportStopsAtTheMapsCapacityAndSaysSo) {
  PutOtherMap(mapfile::Encoding::Normal);
  Editor& e = StartOnMap("TIother{Enter}{Enter}");
  auto& records = e.model.map.Records;
  // Six records are free, while the features to import need 4 + 4 + 3 = 11, so the space runs out
  // midway.
  records.assign(kMaxRecords - 6, {60, 60});
  records.front() = {0, 9};
  // The end record must be put back after the fill, as the import adds in front of it; the check
  // below wants it last even when the map is full.
  records.back() = {};
  e.model.map.Labels.assign(kMaxLabels, {"L", 39.5f, 105.35f, 8});
  RunAll(e);
  EXPECT_LE(e.model.PointCount(), kMaxRecords);
  EXPECT_EQ(R(e).back(), mapfile::MapRecord{});
  EXPECT_EQ(e.model.LabelCount(), kMaxLabels);
  EXPECT_TRUE(Row(kErrorRow).starts_with("MAP IS FULL:")) << Row(kErrorRow);
}

TEST_F(ImportRun, FilesThatAreNotMapsImportNothingAndNeverCrash) {
  // The fixed seed gives the same bytes on each run, so a failing round can be repeated.
  std::mt19937 random(19);
  for (int round = 0; round < 40; ++round) {
    std::string bytes(random() % 600, '\0');
    for (char& c : bytes) c = static_cast<char>(random() % 256);
    // Every third round puts the small map's own origin, scale, centre and range before the random
    // bytes, so the junk is also met behind a plausible head.
    if (round % 3 == 0) bytes = " 40\r\n 106\r\n 100\r\n 39.5\r\n 105.35\r\n 5\r\n 1\r\n" + bytes;
    Put(home() / "MAPS" / "JUNK.MAP", bytes);
    Editor& e = StartOnMap("TIjunk{Enter}{Enter}");
    RunAll(e);
    // Whatever was read, the list must still close with the end record, because the record list is
    // delimited by it.
    EXPECT_EQ(R(e).back(), mapfile::MapRecord{}) << round;
    EXPECT_LE(e.model.PointCount(), kMaxRecords);
  }
  Editor& e = StartOnMap("TInone{Enter}");
  RunAll(e);
  EXPECT_NE(Row(kErrorRow).find("file-\\MAPS\\NONE.MAP-not-found"), std::string::npos) << Row(kErrorRow);
}

// --- borders ---

TEST_F(TaskRun, BordersOfTheBundledMapListAtRange64) {
  CopyIn("MAPLISTS/MAPLIST.USA");
  Editor& e = StartOnSmallMap("TB{Enter}", {{0, 4}, {50, 50}, {60, 50}, {0, 0}}, {"A", "END"});
  e.view.DisplayRange = 64;
  e.view.CentreLat = 41.52f;  // Connecticut, 41 miles
  e.view.CentreLon = 72.76f;
  RunAll(e);
  // The filter starts at half the display range, 64 / 2.
  EXPECT_FLOAT_EQ(e.tasks.BorderSizeFilter, 32);
  EXPECT_TRUE(e.tasks.BordersShown);
  EXPECT_TRUE(Row(kKeyRow).starts_with(" Displaying map borders > 32mi.  ZOOM and re-do to see smaller."))
      << Row(kKeyRow);
  // Its box: half height 41 x 156.25 / 60 = 106.8 pixels, half width 192.2.
  bool left_edge = false;
  // The centre is at pixel (320, 175), so the left edge is due at 320 - 192.2 = 127.8; two pixels
  // either way allow for rounding.
  for (int x = 126; x <= 129; ++x) left_edge |= screen().point(x, 175) == 14;
  EXPECT_TRUE(left_edge);
  EXPECT_EQ(screen().text_at(35, 62, 2), "CT");

  // F3 halves the filter; a complete drawing takes the borders off.
  Editor& f = StartOnSmallMap("TB{Enter}{F3} ", {{0, 4}, {50, 50}, {60, 50}, {0, 0}}, {"A", "END"});
  f.view.DisplayRange = 64;
  // The space after F3 in the script asks for the complete drawing.
  RunAll(f);
  EXPECT_FLOAT_EQ(f.tasks.BorderSizeFilter, 16);
  EXPECT_FALSE(f.tasks.BordersShown);
}

TEST_F(TaskRun, WhileTheBordersAreShownPartialDrawingsDimTheBrightColours) {
  Editor& e = StartOnSmallMap("", {{0, 12}, {50, 50}, {80, 50}, {0, 0}}, {"HWY", "END"});
  // An empty list stands in for the bundled one, so the note about borders can appear while no
  // border covers the pixels read below.
  e.MapList = maplist::MapListFile{};
  e.tasks.GpsTrack = {{39.5f, 105.35f}};
  e.tasks.GpsTrackShown = true;
  const Projection pr = ProjectionOf(e.model, e.view);
  const int x = static_cast<int>(pr.x_of_dot(70)), y = static_cast<int>(pr.y_of_dot(50));
  for (const bool borders : {false, true}) {
    // The screen is cleared in each round, or the bright line of the first would still be there
    // for the second.
    screen().cls();
    e.tasks.BordersShown = borders;
    DrawRecordsFrom(e, 1);
    // (70, 50) lies on the line from X 50 to 80. Its colour 12 is drawn as 12 - 8 = 4 while
    // borders are shown.
    EXPECT_EQ(screen().point(x, y), borders ? 4 : 12);
    // The track's one point is the view's centre, pixel (320, 175), and its circle of radius 3
    // crosses this row at X 323.
    EXPECT_EQ(screen().point(323, 175), 13);  // the track goes with every drawing
    EXPECT_EQ(Row(kKeyRow).starts_with(" Displaying map borders"), borders);
  }
}

// --- GPS track ---

TEST_F(TaskRun, TrackHistoryLinesAsTheStationWritesThem) {
  // The station record: latitude in columns 19-26, longitude in 28-36.
  EXPECT_FLOAT_EQ(TrackPointOf("N0CALL-9  @221200z3930.00N/10521.00W>000/000").Lat, 39.5f);
  // The digits are degrees and minutes: 10521.00 is 105 + 21 / 60 = 105.35. West is positive, as
  // in the map's own longitudes.
  EXPECT_FLOAT_EQ(TrackPointOf("N0CALL-9  @221200z3930.00N/10521.00W>000/000").Lon, 105.35f);
  // South and east turn the sign, so both values must come out negative.
  EXPECT_FLOAT_EQ(TrackPointOf("N0CALL-9  @221200z3930.00S/10521.00E>").Lat, -39.5f);
  EXPECT_FLOAT_EQ(TrackPointOf("N0CALL-9  @221200z3930.00S/10521.00E>").Lon, -105.35f);
  // The older layout, seven columns further on (columns 26-43).
  std::string old = "N0CALL-9  @ 221200";
  // Padding to 25 characters makes the latitude begin in column 26.
  old.resize(25, ' ');
  old += "3945.00N 10530.00W>";
  EXPECT_FLOAT_EQ(TrackPointOf(old).Lat, 39.75f);
  EXPECT_FLOAT_EQ(TrackPointOf(old).Lon, 105.5f);
}

TEST_F(TaskRun, GpsTrackIsLoadedAndDrawnWithTheMap) {
  std::filesystem::create_directories(home() / "HSTS");
  Put(home() / "HSTS" / "TK221200.HST",
      "N0CALL-9  @221200z3930.00N/10521.00W>000/000\r\nN0CALL-9  @221201z3930.60N/10521.60W>000/000\r\n");
  // The name is typed without an extension and with the \kivu directory, and must still find
  // HSTS/TK221200.HST under the home directory.
  Editor& e = StartOnSmallMap("TG{Enter}{Enter}\\kivu\\hsts\\tk221200{Enter}{F5} ", {{0, 4}, {50, 50}, {0, 0}},
                              {"A", "END"});
  RunAll(e);
  ASSERT_EQ(e.tasks.GpsTrack.size(), 2u);
  // 3930.60 is 39 + 30.6 / 60 = 39.51.
  EXPECT_FLOAT_EQ(e.tasks.GpsTrack[1].Lat, 39.51f);
  EXPECT_TRUE(e.tasks.GpsTrackShown);
  EXPECT_TRUE(e.tasks.SlowReplay);
  // Drawn again by the complete drawing of the space bar: a circle of radius 3 around the centre.
  bool circle = false;
  for (int x = 321; x <= 325; ++x) circle |= screen().point(x, 175) == 13;
  EXPECT_TRUE(circle);
}

TEST_F(TaskRun, TrackFilesOfAnyBytesNeverCrash) {
  std::mt19937 random(6);
  for (int round = 0; round < 30; ++round) {
    std::string bytes(random() % 3000, '\0');
    for (char& c : bytes) c = static_cast<char>(random() % 256);
    Put(home() / "T.HST", bytes);
    Editor& e = StartOnSmallMap("TGt{Enter}", {{0, 4}, {50, 50}, {0, 0}}, {"A", "END"});
    RunAll(e);
    EXPECT_LE(e.tasks.GpsTrack.size(), static_cast<std::size_t>(kMaxTrackEntries));
    // The track counts as shown even when the file gave no usable point.
    EXPECT_TRUE(e.tasks.GpsTrackShown) << round;
  }
  std::string long_track;
  // 1200 lines must stay more than kMaxTrackEntries; if that limit is raised past it, the table no
  // longer fills and both checks below fail.
  for (int i = 0; i < 1200; ++i) long_track += "N0CALL-9  @221200z3930.00N/10521.00W>000/000\n";
  Put(home() / "T.HST", long_track);
  Editor& e = StartOnSmallMap("TGt{Enter}", {{0, 4}, {50, 50}, {0, 0}}, {"A", "END"});
  RunAll(e);
  EXPECT_EQ(e.tasks.GpsTrack.size(), static_cast<std::size_t>(kMaxTrackEntries));
  EXPECT_TRUE(Row(kErrorRow).starts_with("TRACK TABLE FULL")) << Row(kErrorRow);
}

}  // namespace
}  // namespace etcher::testing
