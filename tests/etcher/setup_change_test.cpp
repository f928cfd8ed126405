/*
 * Checks the setup and map-centre commands, from simple switches to those that write to the map.
 * The scripts string several commands together, so a test sees the state left by the whole
 * sequence. Switches change the view alone, while the centre, the range and the reference marker
 * change the model.
 */
#include "etcher/setup_change.h"

#include <gtest/gtest.h>

#include "etcher/command_loop.h"
#include "etcher/screen_rows.h"
#include "tests/etcher/editor_run.h"

namespace etcher::testing {
namespace {

class SetupRun : public EditorRun {
 protected:
  Editor& StartOnMap(const std::string& keys) {
    Editor& e = StartOnSmallMap(keys, {{0, 4}, {50, 50}, {60, 50}, {0, 0}}, {"ROAD", "END"});
    return e;
  }
};

TEST_F(SetupRun, SwitchesOfTheSetupMenu) {
  Editor& e = StartOnMap("SASESPSRSW");
  RunAll(e);
  EXPECT_TRUE(e.view.AutoCentre);
  EXPECT_FALSE(e.view.ShowEndpoints);
  EXPECT_TRUE(e.view.ShowPoints);
  EXPECT_FALSE(e.view.Redraw);
  EXPECT_TRUE(e.view.WhiteRails);
}

TEST_F(SetupRun, ThePurpleBoxAndItsNote) {
  Editor& e = StartOnMap("SB1000{Enter}");
  RunAll(e);
  EXPECT_EQ(e.view.BoxPpd, 1000);
  EXPECT_TRUE(Row(kLineRow).starts_with("Purple box shows the largest KIVU map")) << Row(kLineRow);
  // Half height 30000 / (1000 * 60) * 1250 = 625 pixels: off the screen; at 4000 ppd it is 156.
  Editor& f = StartOnMap("SB4000{Enter}");
  // The top edge is due at 175 - 156 = 19, with a little room for rounding.
  RunAll(f);
  bool top = false;
  for (int y = 17; y <= 20; ++y) top |= screen().point(320, y) == 13;
  EXPECT_TRUE(top);
  Editor& g = StartOnMap("SBmany{Enter}");
  RunAll(g);
  // An answer that is no number gives 0.
  EXPECT_EQ(g.view.BoxPpd, 0);
}

TEST_F(SetupRun, TheMapsCentreAndRange) {
  Editor& e = StartOnMap("{Up}CCCR25{Enter}CRx{Enter}CR0{Enter}");
  RunAll(e);
  EXPECT_FLOAT_EQ(e.model.map.Header.CenterLat, e.view.CursorLat);
  EXPECT_FLOAT_EQ(e.view.CentreLat, e.view.CursorLat);
  EXPECT_EQ(e.model.map.Header.MapRange, 25);
  // One change for the centre and one for the range 25; the refused answers x and 0 add nothing.
  EXPECT_EQ(e.model.ModCount, 2);
}

TEST_F(SetupRun, BeepsOffAndOriginAsksForTheNewScale) {
  Editor& e = StartOnMap("CBCO");
  RunAll(e);
  EXPECT_FALSE(e.view.Beeps);
  // The grid conversion began: asking the scale counts every record as changed.
  EXPECT_EQ(e.model.ModCount, e.model.PointCount());
}

TEST_F(SetupRun, TheReferenceMarkerIsAClosedBoxAtTheCursor) {
  Editor& e = StartOnMap("{Shift-F8}");
  // At this range a degree is 156.25 pixels and 100 dots, so 6 pixels are 3.84 dots, rounded to 4.
  e.view.DisplayRange = 64;  // 6 pixels are 4 dots
  RunAll(e);
  const auto& r = e.model.map.Records;
  // Four records were there; the marker adds a feature record and six points.
  ASSERT_EQ(r.size(), 11u);
  EXPECT_EQ(r[3], (mapfile::MapRecord{0, 14}));
  // Four corners are followed by the first two again, which closes the box.
  EXPECT_EQ(r[4], r[8]);
  EXPECT_EQ(r[5], r[9]);
  EXPECT_EQ(r[4].X, r[5].X);
  // Y grows to the south, so the first side runs north; the next one runs east.
  EXPECT_LT(r[5].Y, r[4].Y);
  EXPECT_GT(r[6].X, r[5].X);
  EXPECT_EQ(r.back(), (mapfile::MapRecord{0, 0}));
  // The new name goes before "END", matching the place of the new feature record.
  EXPECT_EQ(e.model.map.FeatureNames, (std::vector<std::string>{"ROAD", "Ref Point", "END"}));
  EXPECT_FLOAT_EQ(e.view.CursorLat, 39.5f);
}

}  // namespace
}  // namespace etcher::testing
