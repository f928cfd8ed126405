/*
 * Plays scripted label commands on a small map and checks the label list, the view flags and the
 * prompts left on the screen. StartOnMap sets up the editor and its labels but plays no keys, so a
 * test can still change the model or view before RunAll takes the script. The cursor starts at
 * 39.5 N 105.35 W: TOWN is beside it and FAR half a degree off, so a command that picks a nearby
 * label must pick index 1.
 */
#include "etcher/label_commands.h"

#include <gtest/gtest.h>

#include "etcher/command_loop.h"
#include "etcher/screen_rows.h"
#include "tests/etcher/editor_run.h"

namespace etcher::testing {
namespace {

class LabelRun : public EditorRun {
 protected:
  Editor& StartOnMap(const std::string& keys) {
    Editor& e = StartOnSmallMap(keys, {{0, 4}, {50, 50}, {60, 50}, {0, 0}}, {"ROAD", "END"});
    e.model.map.Labels = {{"FAR", 39.0f, 105.0f, 64}, {"TOWN", 39.501f, 105.352f, 64}};
    return e;
  }
  static const std::vector<mapfile::MapLabel>& L(Editor& e) { return e.model.map.Labels; }
};

TEST_F(LabelRun, AddTakesTheNameUpToACommaAndTheRange) {
  struct Case {
    std::string keys;
    mapfile::MapLabel label;
  };
  // The text after the comma is dropped, an empty range gives 8, and a range that is no number is
  // asked for again.
  const Case cases[] = {
      {"LAnew town,x{Enter}16{Enter}", {"NEW TOWN", 39.5f, 105.35f, 16}},
      {"LAcamp{Enter}{Enter}", {"CAMP", 39.5f, 105.35f, 8}},
      {"LAcamp{Enter}lots{Enter}32{Enter}", {"CAMP", 39.5f, 105.35f, 32}},
  };
  for (const Case& c : cases) {
    Editor& e = StartOnMap(c.keys);
    // The two starting labels go, so that index 0 can only be the added one.
    e.model.map.Labels.clear();
    RunAll(e);
    ASSERT_EQ(L(e).size(), 1u) << c.keys;
    EXPECT_EQ(L(e)[0], c.label) << c.keys;
  }
}

TEST_F(LabelRun, KillTakesTheLabelNearTheCursorAndBeepsWithNone) {
  Editor& e = StartOnMap("LK");
  RunAll(e);
  ASSERT_EQ(L(e).size(), 1u);
  EXPECT_EQ(L(e)[0].Name, "FAR");
  Editor& f = StartOnMap("LK");
  // Both labels are now some nine degrees away, too far to be taken.
  f.view.CursorLat = 30;
  RunAll(f);
  EXPECT_EQ(L(f).size(), 2u);
  EXPECT_EQ(f.model.ModCount, 0);
}

TEST_F(LabelRun, MoveWaitsForEnter) {
  Editor& e = StartOnMap("LM{Up}{Up}{Enter}");
  // One command is run by itself, because the prompt must be read before the arrow keys and ENTER
  // are played.
  RunKey(e, WaitKey(e));
  EXPECT_TRUE(Row(kKeyRow).starts_with("Move cursor and then press ENTER...")) << Row(kKeyRow);
  RunAll(e);
  EXPECT_FLOAT_EQ(L(e)[1].Lat, e.view.CursorLat);
  EXPECT_GT(L(e)[1].Lat, 39.501f);
  EXPECT_FALSE(e.view.LabelMovePending);
}

TEST_F(LabelRun, NewRangeOnOffAndShowAll) {
  Editor& e = StartOnMap("LN2{Enter}LOLS");
  RunAll(e);
  EXPECT_EQ(L(e)[1].Range, 2);
  EXPECT_FALSE(e.view.ShowLabels);
  EXPECT_TRUE(e.view.ShowAllLabels);
  EXPECT_TRUE(Row(1).find("LABELS-OFF!") != std::string::npos) << Row(1);
}

TEST_F(LabelRun, NoMoreThanTheLabelCapacity) {
  Editor& e = StartOnMap("LAone more{Enter}{Enter}");
  // The table is filled after the setup and before the keys, so LA meets it full.
  e.model.map.Labels.assign(kMaxLabels, {"L", 10, 10, 8});
  RunAll(e);
  EXPECT_EQ(L(e).size(), static_cast<std::size_t>(kMaxLabels));
}

TEST_F(LabelRun, ImportAsksForTheOtherMap) {
  Editor& e = StartOnMap("LI");
  RunAll(e);
  EXPECT_TRUE(Row(kKeyRow).starts_with("OVERLAYING ALL (or one) FEATURES FROM ANOTHER MAP")) << Row(kKeyRow);
  EXPECT_EQ(e.tasks.ImportMode, ImportKind::kImport);
}

}  // namespace
}  // namespace etcher::testing
