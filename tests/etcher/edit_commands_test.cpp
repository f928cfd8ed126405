/*
 * Runs the edit commands on small maps and compares the whole record list, the names and the
 * current point with what is expected. A record {0, c} begins a feature in colour c, the records
 * after it are its points, and {0, 0} ends the map; the names follow the order of the features,
 * with END last. Commands that add or remove a feature must therefore change both lists together.
 * A test starts the editor with its keys, sets the current point and cursor, and then lets the
 * keys run.
 */
#include "etcher/edit_commands.h"

#include <gtest/gtest.h>

#include <vector>

#include "etcher/command_loop.h"
#include "etcher/screen_rows.h"
#include "tests/etcher/editor_run.h"

namespace etcher::testing {
namespace {

using Recs = std::vector<mapfile::MapRecord>;
using Names = std::vector<std::string>;

// A map of 100 dots per degree from 40 N 106 W, the view on dots (65, 50).
class EditRun : public EditorRun {
 protected:
  Editor& StartWith(const std::string& keys, Recs records, Names names) {
    return StartOnSmallMap(keys, std::move(records), std::move(names));
  }
  // Counted from 1, as CurrentPoint is, records 2-3 are the points of RED ROAD and 5-6 those of
  // RAILWAY. The two share the place {60, 50}, so an edit that found its point by position could
  // hit the wrong feature.
  Editor& StartOnTwo(const std::string& keys) {
    return StartWith(keys, {{0, 4}, {50, 50}, {60, 50}, {0, 8}, {60, 50}, {80, 50}, {0, 0}},
                     {"RED ROAD", "RAILWAY", "END"});
  }
  static const Recs& R(Editor& e) { return e.model.map.Records; }
  static const Names& N(Editor& e) { return e.model.map.FeatureNames; }
};

TEST_F(EditRun, AddPutsThePointAfterTheCurrentOne) {
  Editor& e = StartOnTwo("EA");
  e.view.CurrentPoint = 2;
  CursorTo(e, 55, 60);
  RunAll(e);
  EXPECT_EQ(R(e), (Recs{{0, 4}, {50, 50}, {55, 60}, {60, 50}, {0, 8}, {60, 50}, {80, 50}, {0, 0}}));
  EXPECT_EQ(e.view.CurrentPoint, 3);
  EXPECT_EQ(e.model.ModCount, 1);
}

TEST_F(EditRun, APointAtXZeroIsRefused) {
  for (const std::string keys : {"EA", "EM"}) {
    Editor& e = StartOnTwo(keys);
    // An X of 0 marks the start of a feature, so a point stored there would be read as a colour
    // record and break up the list. Adding and moving must both refuse it.
    CursorTo(e, 0, 60);
    RunAll(e);
    EXPECT_EQ(R(e).size(), 7u) << keys;
    EXPECT_EQ(R(e)[1], (mapfile::MapRecord{50, 50})) << keys;
    EXPECT_TRUE(Row(kLineRow).starts_with("X=0!!!")) << Row(kLineRow);
    EXPECT_EQ(e.model.ModCount, 0);
  }
}

TEST_F(EditRun, MoveTakesTheCursorsDots) {
  Editor& e = StartOnTwo("EM");
  e.view.CurrentPoint = 6;
  CursorTo(e, 77, 44);
  RunAll(e);
  // Current point 6 is element 5 of the vector, the end of RAILWAY.
  EXPECT_EQ(R(e)[5], (mapfile::MapRecord{77, 44}));
}

TEST_F(EditRun, DeletingTheOnlyPointOfAFeatureRemovesTheFeatureAndItsName) {
  struct Case {
    Recs before;
    Names names;
    int point;
    Recs after;
    Names names_after;
  };
  // The feature that loses its last point is in turn a middle one, the last one and the only one
  // on the map. In the fourth case a point remains, so the feature and its name must stay.
  const Case cases[] = {
      {{{0, 4}, {50, 50}, {0, 2}, {70, 70}, {0, 8}, {60, 50}, {0, 0}}, {"A", "B", "C", "END"}, 4,
       {{0, 4}, {50, 50}, {0, 8}, {60, 50}, {0, 0}}, {"A", "C", "END"}},
      {{{0, 4}, {50, 50}, {0, 2}, {70, 70}, {0, 0}}, {"A", "B", "END"}, 4, {{0, 4}, {50, 50}, {0, 0}}, {"A", "END"}},
      {{{0, 2}, {70, 70}, {0, 0}}, {"B", "END"}, 2, {{0, 0}}, {"END"}},
      {{{0, 4}, {50, 50}, {60, 50}, {0, 0}}, {"A", "END"}, 3, {{0, 4}, {50, 50}, {0, 0}}, {"A", "END"}},
  };
  for (const Case& c : cases) {
    Editor& e = StartWith("ED", c.before, c.names);
    e.view.CurrentPoint = c.point;
    RunAll(e);
    EXPECT_EQ(R(e), c.after) << c.point;
    EXPECT_EQ(N(e), c.names_after) << c.point;
    EXPECT_EQ(e.model.ModCount, 1);
  }
}

TEST_F(EditRun, SplitAtTheLastPointLeavesTheMapAsItWas) {
  Editor& e = StartOnTwo("ES");
  // Point 3 ends RED ROAD; a split here would leave the second part with a single point.
  e.view.CurrentPoint = 3;
  RunAll(e);
  EXPECT_EQ(R(e), (Recs{{0, 4}, {50, 50}, {60, 50}, {0, 8}, {60, 50}, {80, 50}, {0, 0}}));
  EXPECT_EQ(N(e), (Names{"RED ROAD", "RAILWAY", "END"}));
}

TEST_F(EditRun, SplitInTheMiddleMakesTwoFeaturesThatShareThePoint) {
  Editor& e = StartWith("ES", {{0, 4}, {50, 50}, {55, 50}, {60, 50}, {0, 0}}, {"ROAD", "END"});
  e.view.CurrentPoint = 3;
  RunAll(e);
  // The second part gets a colour record of its own with 14, not the 4 of the road it came from,
  // while the name is copied.
  EXPECT_EQ(R(e), (Recs{{0, 4}, {50, 50}, {55, 50}, {0, 14}, {55, 50}, {60, 50}, {0, 0}}));
  EXPECT_EQ(N(e), (Names{"ROAD", "ROAD", "END"}));
}

TEST_F(EditRun, NewFeatureBeginsAtTheCursor) {
  Editor& e = StartOnTwo("ENcreek{Enter}3{Enter}");
  CursorTo(e, 70, 40);
  RunAll(e);
  EXPECT_EQ(R(e), (Recs{{0, 4}, {50, 50}, {60, 50}, {0, 8}, {60, 50}, {80, 50}, {0, 3}, {70, 40}, {0, 0}}));
  EXPECT_EQ(N(e), (Names{"RED ROAD", "RAILWAY", "CREEK", "END"}));
  // The new colour record is the seventh and its first point the eighth; both go in ahead of the
  // {0, 0} that ends the map.
  EXPECT_EQ(e.view.CurrentPoint, 8);
  EXPECT_TRUE(Row(kKeyRow).starts_with("NOW MOVE CURSOR AND USE EDIT-ADD")) << Row(kKeyRow);
}

TEST_F(EditRun, NewFeatureOrColourCancelledByABadAnswer) {
  // The cases are an empty name, then a colour that is no number, too large or empty, then colours
  // given to an existing feature. Colour 0 must be refused because {0, 0} would end the map at
  // that feature.
  for (const std::string keys : {"EN{Enter}", "ENX{Enter}Q{Enter}", "ENX{Enter}16{Enter}", "ENX{Enter}{Enter}",
                                 "EC0{Enter}", "ECred{Enter}", "EC3.5{Enter}"}) {
    Editor& e = StartOnTwo(keys);
    RunAll(e);
    EXPECT_EQ(R(e), (Recs{{0, 4}, {50, 50}, {60, 50}, {0, 8}, {60, 50}, {80, 50}, {0, 0}})) << keys;
    EXPECT_EQ(N(e).size(), 3u) << keys;
    EXPECT_EQ(e.model.ModCount, 0) << keys;
  }
}

TEST_F(EditRun, ColourOfTheCurrentFeature) {
  Editor& e = StartOnTwo("EC11{Enter}");
  e.view.CurrentPoint = 5;
  RunAll(e);
  EXPECT_EQ(R(e)[3], (mapfile::MapRecord{0, 11}));
  EXPECT_EQ(R(e)[0], (mapfile::MapRecord{0, 4}));
}

TEST_F(EditRun, KillRemovesTheFeatureWithItsPointsAndName) {
  Editor& e = StartOnTwo("EK");
  e.view.CurrentPoint = 2;
  RunAll(e);
  EXPECT_EQ(R(e), (Recs{{0, 8}, {60, 50}, {80, 50}, {0, 0}}));
  EXPECT_EQ(N(e), (Names{"RAILWAY", "END"}));
  // The number stays 2 but now means the first point of RAILWAY, which has moved up into the gap.
  EXPECT_EQ(e.view.CurrentPoint, 2);
}

TEST_F(EditRun, TheLockFramesTheScreenAndTakesDirectKeys) {
  // The L sets the lock, after which the A adds a point without an E before it. In the second
  // script the second L takes the lock off again.
  Editor& e = StartOnTwo("ELA");
  e.view.CurrentPoint = 2;
  CursorTo(e, 55, 60);
  RunKey(e, WaitKey(e));
  EXPECT_TRUE(e.view.EditLock);
  EXPECT_EQ(screen().point(0, 0), 15);
  EXPECT_EQ(screen().point(3, 2), 15);
  EXPECT_TRUE(Row(kKeyRow).starts_with("*** EDIT IS LOCKED ON ***")) << Row(kKeyRow);
  RunKey(e, WaitKey(e));
  EXPECT_EQ(R(e)[2], (mapfile::MapRecord{55, 60}));
  Editor& u = StartOnTwo("ELL");
  RunAll(u);
  EXPECT_FALSE(u.view.EditLock);
  EXPECT_EQ(screen().point(0, 0), 0);
  EXPECT_TRUE(Row(kKeyRow).starts_with("Use +/- to move MAPpoint.")) << Row(kKeyRow);
  // The count covers the whole record list, colour records and end record included: 2 + 4 + 1 = 7.
  EXPECT_EQ(Row(1).substr(70, 4), "PTS7");
}

TEST_F(EditRun, NoEditPassesTheCapacities) {
  Recs full(kMaxRecords, mapfile::MapRecord{10, 10});
  full.front() = {0, 4};
  full.back() = {0, 0};
  for (const std::string keys : {"EA", "ES", "ENX{Enter}3{Enter}"}) {
    Editor& e = StartWith(keys, full, {"A", "END"});
    // The message is checked after this one command, before RunAll takes any keys left over and
    // may write to the row again.
    RunKey(e, WaitKey(e));
    EXPECT_TRUE(Row(kLineRow).starts_with("MAP IS FULL")) << Row(kLineRow);
    RunAll(e);
    EXPECT_EQ(R(e).size(), static_cast<std::size_t>(kMaxRecords)) << keys;
  }
  // Here the records have plenty of room and the names are at their limit, so the name count alone
  // must stop the new feature.
  Names names(kMaxFeatureNames, "F");
  Editor& e = StartWith("ENX{Enter}3{Enter}", {{0, 4}, {50, 50}, {0, 0}}, names);
  RunAll(e);
  EXPECT_EQ(N(e).size(), static_cast<std::size_t>(kMaxFeatureNames));
}

TEST_F(EditRun, EditsOnAMapWithoutPointsOnlyBeep) {
  Editor& e = StartWith("EAEDEKESEMEC3{Enter}", {{0, 0}}, {"END"});
  RunAll(e);
  EXPECT_EQ(R(e), (Recs{{0, 0}}));
  EXPECT_EQ(e.model.ModCount, 0);
}

}  // namespace
}  // namespace etcher::testing
