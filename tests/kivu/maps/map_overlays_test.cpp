/*
 * Checks what is laid over a map: position files from "POS\", lines for message traffic, and the
 * map chosen before. LoadOverlay takes its answers from keys queued with type() before the call,
 * while ShowOverlayLines is handed the lines directly. Positions kept by an overlay go into
 * PosList from slot 1, with PosCount as their number. DrawTraffic looks up both ends of a message
 * in that same list, so the traffic tests fill it first.
 */
#include "kivu/ui/map_overlays.h"

#include <filesystem>

#include "kivu/station/geometry.h"
#include "kivu/ui/map_list.h"
#include "kivu/ui/map_pixels.h"
#include "tests/kivu/maps/map_test_fixture.h"

namespace kivu::testing {
namespace {

// The demo view around Denver at range 64 with the overlay fixture in "POS\".
class MapOverlaysTest : public MapStationTest {
 protected:
  MapOverlaysTest() {
    std::filesystem::create_directories(dir() / "POS");
    std::filesystem::copy_file(std::filesystem::path(KIVU_SOURCE_DIR) / "tests/kivu/maps/data/GATES.POS",
                               dir() / "POS" / "GATES.POS");
    // The projection is worked out from the view, so ComputeProjection has to follow each change
    // to it, as in the wide range test below.
    st().view = {39.74f, 104.99f, 64};
    ComputeProjection(st());
  }
  std::string Entry(int slot) { return st().tables.PosList[static_cast<std::size_t>(slot)].text(); }
  std::string BottomRow() { return screen().text_row(st().screen.Lines); }
};

TEST_F(MapOverlaysTest, AddedOverlayKeepsThePositionsOnTheScreen) {
  type("A");
  LoadOverlay(st(), 'G');
  ASSERT_EQ(st().tables.PosCount, 2);  // the line without "!" skipped, the far one not kept
  EXPECT_EQ(Entry(1).substr(0, 46), "N0CALL-1  !******/3944.50N/10459.20W#Denver di");
  EXPECT_EQ(Entry(2).substr(0, 26), "W0XYZ     !******/4001.00N");
  EXPECT_NE(BottomRow().find("* Front Range gateways"), std::string::npos);
}

TEST_F(MapOverlaysTest, OneTimeOverlayLeavesThePListAsItWas) {
  type("O");
  LoadOverlay(st(), 'G');
  EXPECT_EQ(st().tables.PosCount, 0);
}

// The queued keys answer two questions in turn: the file name, ended by Enter, then A to add. The
// name is remembered in capitals.
TEST_F(MapOverlaysTest, OtherAsksForTheFileAndRemembersIt) {
  type("gates\rA");
  LoadOverlay(st(), 'O');
  EXPECT_EQ(st().maps.LastOverlayName, "GATES");
  EXPECT_EQ(st().tables.PosCount, 2);
  type("\rO");  // an empty answer takes the last name again
  LoadOverlay(st(), 'O');
  EXPECT_EQ(st().maps.LastOverlayName, "GATES");
}

TEST_F(MapOverlaysTest, AMissingOverlayFileSaysSoAndChangesNothing) {
  type("A");
  LoadOverlay(st(), 'Z');
  EXPECT_EQ(st().tables.PosCount, 0);
  EXPECT_NE(BottomRow().find("POS\\ZIPS.POS"), std::string::npos);
}

// Calls are switched off first, so the overlay itself must have turned them on.
TEST_F(MapOverlaysTest, CallsAreOnAfterAnOverlayAtAWideRange) {
  st().view.range = 512;
  ComputeProjection(st());
  st().ShowCalls = false;
  ShowOverlayLines(st(), {"X!3944.50N/10459.20W#"}, true);
  EXPECT_TRUE(st().ShowCalls);
}

// Slot kPListSize is the work slot and lies beyond the counted entries. With the list full the
// count stays put, and the last line, B, is what remains in that slot.
TEST_F(MapOverlaysTest, AFullPListReusesTheWorkSlot) {
  st().tables.PosCount = kPListSize - 1;
  ShowOverlayLines(st(), {"A!3944.50N/10459.20W#", "B!3944.50N/10459.20W#"}, true);
  EXPECT_EQ(st().tables.PosCount, kPListSize - 1);
  EXPECT_EQ(Entry(kPListSize).substr(0, 1), "B");
}

TEST_F(MapOverlaysTest, OverlayLetters) {
  EXPECT_EQ(OverlayFileOf('D'), "DIGIS");
  EXPECT_EQ(OverlayFileOf('N'), "NWSPOSNS");
  EXPECT_EQ(OverlayFileOf('Z'), "ZIPS");
  EXPECT_EQ(OverlayFileOf('Q'), "");
}

// Two stations in the P-list and MailRing lines between them.
class TrafficTest : public MapOverlaysTest {
 protected:
  // The positions are degrees and minutes: 3944.50N is 39 + 44.5 / 60 = 39.7417, and 10517.00W is
  // 105.2833. The tests look for pixels at these decimal values.
  void SetUp() override {
    st().tables.PosList[1].assign("KB2ICI    !******/3944.50N/10459.20W#");
    st().tables.PosList[2].assign("KC0ZZZ    !******/4001.00N/10517.00W&");
    st().tables.PosCount = 2;
  }
  int At(float lat, float lon) { return screen().point(ToPixel(ProjectX(st(), lon)), ToPixel(ProjectY(st(), lat))); }
};

// The addressee is given by the end of its call: 0ZZZ finds KC0ZZZ. The pixel tested is halfway
// between the two stations.
TEST_F(TrafficTest, ALineJoinsSenderAndAddressee) {
  st().tables.MailRing[5].assign("KB2ICI>0ZZZ:hello there");
  DrawTraffic(st());
  EXPECT_EQ(At((39.7417f + 40.0167f) / 2, (104.9867f + 105.2833f) / 2), 13);
}

// No call in the list ends in XXXX. The ring has a radius of about 15 pixels, and the check at its
// middle shows that it is an outline, not a disc.
TEST_F(TrafficTest, AnUnknownAddresseeGetsACircleAtTheSender) {
  st().tables.MailRing[1].assign("KB2ICI>XXXX:hello");
  DrawTraffic(st());
  const int x = ToPixel(ProjectX(st(), 104.9917f)), y = ToPixel(ProjectY(st(), 39.7417f));
  bool ring = false;
  for (int dx = 14; dx <= 16; ++dx) ring = ring || screen().point(x + dx, y) == 13;
  EXPECT_TRUE(ring);
  EXPECT_NE(screen().point(x, y), 13);
}

// A tick has no "sender>addressee" part to look up.
TEST_F(TrafficTest, TicksAndEmptySlotsDrawNothing) {
  st().tables.MailRing[1].assign("TIME * TICK:12/22/26 12:00");
  DrawTraffic(st());
  for (int x = 0; x < 640; x += 4)
    for (int y = 0; y < screen().height_px(); y += 2) ASSERT_NE(screen().point(x, y), 13);
}

// Pre-map: the map chosen before is drawn over the screen without clearing it.
TEST_F(MapStationTest, PreMapDrawsThePreviousMapOverTheScreen) {
  // Both maps cover the view, so SMALL wins as the last entry. DrawPreviousMap then makes BIG the
  // chosen map and SMALL the previous one. BIG's line at dot row 50 is latitude 40 - 50 / 100 =
  // 39.5, the centre row 175; SMALL's, at 39.4, falls on row 191.
  WriteMapFile("BIG", {"0,0", " 3 ,a", "90,50", "110,50", " 0,-1"});
  WriteMapFile("SMALL", {"0,0", " 6 ,b", "90,60", "110,60", " 0,-1"});
  WriteList({"BIG,39.5,105,500,x", "SMALL,39.5,105,250,x"});
  LoadMapList(st());
  st().view = {39.5f, 105, 64};
  ChooseMap(st());
  ASSERT_EQ(st().maps.MapChosen, 2);
  // A mark outside both maps' lines, which a cleared screen would lose.
  screen().pset(5, 100, 12);
  DrawPreviousMap(st());
  EXPECT_EQ(st().maps.MapChosen, 1);
  EXPECT_EQ(st().maps.MapPrevious, 2);
  EXPECT_EQ(screen().point(5, 100), 12);  // not cleared
  EXPECT_EQ(screen().point(320, 175), 3);  // BIG's line
  EXPECT_EQ(screen().point(320, static_cast<int>(std::lround(175 + 0.1f * 10000 / 64))), 6);  // SMALL's stays
}

}  // namespace
}  // namespace kivu::testing
