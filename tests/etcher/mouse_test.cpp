// The mouse of a key script in the editor: a moved pointer is the cursor, the
// left button searches as ENTER does, the right one adds a point.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "etcher/command_loop.h"
#include "etcher/pointing.h"
#include "etcher/view_commands.h"
#include "tests/etcher/editor_run.h"

namespace etcher::testing {
namespace {

using Recs = std::vector<mapfile::MapRecord>;

// The small map at 8 miles: 12.5 pixels a dot down, 13.23 across.
class MouseRun : public EditorRun {
 protected:
  Editor& StartWithMouse(const std::string& keys) {
    Editor& e = StartOnSmallMap(keys, {{0, 4}, {50, 50}, {60, 50}, {0, 8}, {60, 50}, {80, 50}, {0, 0}},
                                {"RED ROAD", "RAILWAY", "END"});
    e.view.MousePresent = e.platform.mouse->mouse_reset();
    return e;
  }
};

TEST_F(MouseRun, APointerMoveIsTheMapPointUnderIt) {
  Editor& e = StartWithMouse("{move 386 200}");
  CommandLoop(e, 0);
  // The inverse of the cursor's drawing: the cursor is drawn where the pointer is.
  EXPECT_NEAR(e.view.CursorLon, 105.35 - 66 / (1250 * 1.3714286 * std::cos(39.5 / 57.296)), 1e-5);
  EXPECT_NEAR(e.view.CursorLat, 39.5 - 25 / 1250.0, 1e-5);
  EXPECT_EQ(e.view.CursorX, 386);
  EXPECT_EQ(e.view.CursorY, 200);
  EXPECT_EQ(CursorRecord(e), (mapfile::MapRecord{70, 52}));
}

TEST_F(MouseRun, TheRightButtonAddsAPointAtThePointer) {
  Editor& e = StartWithMouse("{click 386 200 RIGHT}{wait 1}");
  e.view.CurrentPoint = 2;
  CommandLoop(e, 0);
  EXPECT_EQ(e.model.map.Records[2], (mapfile::MapRecord{70, 52}));
  EXPECT_EQ(e.model.PointCount(), 8);
  EXPECT_EQ(e.model.ModCount, 1);
}

TEST_F(MouseRun, TwoRightClicksCloserThanFourTenthsOfASecondAddOnePoint) {
  struct Case {
    const char* keys;
    int added;
  };
  const Case cases[] = {
      {"{click 386 200 RIGHT}{wait 0.2}{click 400 200 RIGHT}{wait 1}", 1},
      {"{click 386 200 RIGHT}{wait 0.5}{click 400 200 RIGHT}{wait 1}", 2},
  };
  for (const Case& c : cases) {
    Editor& e = StartWithMouse(c.keys);
    e.view.CurrentPoint = 2;
    CommandLoop(e, 0);
    EXPECT_EQ(e.model.PointCount(), 7 + c.added) << c.keys;
  }
}

TEST_F(MouseRun, TheLeftButtonFindsTheNearestPoint) {
  // (80, 50) is 15 dots east of the centre: 198 pixels right.
  Editor& e = StartWithMouse("{click 515 175 LEFT}{wait 1}");
  CommandLoop(e, 0);
  EXPECT_EQ(e.view.CurrentPoint, 6);
  EXPECT_EQ(e.model.ModCount, 0);
}

TEST_F(MouseRun, EveryMapDrawingPutsThePointerBackOnTheCentre) {
  Editor& e = StartWithMouse("{move 100 100}{wait 1} ");
  CommandLoop(e, 0);
  const platform::MouseState at = e.platform.mouse->mouse_read();
  EXPECT_EQ(at.x_px, 320);
  EXPECT_EQ(at.y_px, 175);
  // The cursor stays where the pointer put it.
  EXPECT_EQ(e.view.CursorX, 100);
  EXPECT_EQ(e.view.CursorY, 100);
}

TEST_F(MouseRun, WithoutMouseStepsAHeadlessRunHasNoMouse) {
  Editor& e = StartWithMouse("{wait 1}");
  EXPECT_FALSE(e.view.MousePresent);
}

}  // namespace
}  // namespace etcher::testing
