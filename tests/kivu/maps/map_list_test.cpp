/*
 * Checks how the map list is read and how a map is picked from it. SetUp writes two map files
 * without features; the tests then mostly write a list, load it with LoadMapList and read the
 * result from st(). A load also sets st().view, so a test that goes on to ChooseMap sets its own
 * view after the load. Entries count from 1, both in the list and in MapChosen.
 */
#include "kivu/ui/map_list.h"

#include "kivu/ui/map_loading.h"
#include "tests/kivu/maps/map_test_fixture.h"

namespace kivu::testing {
namespace {

class MapListTest : public MapStationTest {
 protected:
  void SetUp() override {
    WriteMapFile("BIG", {" 0,-1", "0,Labels follow"});
    WriteMapFile("SMALL", {" 0,-1", "0,Labels follow"});
  }
  std::string Chosen() { return st().maps.list[static_cast<std::size_t>(st().maps.MapChosen)].MapName; }
};

// WriteList's default range is 300 and the view gets 256, the largest power of two not above it.
TEST_F(MapListTest, WithoutAConfiguredCentreTheListDefaultBecomesTheViewAsAPowerOfTwo) {
  WriteList({"BIG,39,105,2000,x"});
  LoadMapList(st());
  EXPECT_FLOAT_EQ(st().view.lat, 39.7f);
  EXPECT_FLOAT_EQ(st().view.lon, 105);
  EXPECT_EQ(st().view.range, 256);
  EXPECT_EQ(st().maps.MapCount, 1);
}

// The latitude stays 45 while the range still becomes a power of two: 100 goes down to 64,
// although 128 is nearer.
TEST_F(MapListTest, AConfiguredCentreStaysAndTheOperatorIsToldHowToUseTheDefault) {
  st().MapCentreConfigured = true;
  st().view = {45, 90, 100};
  WriteList({"BIG,39,105,2000,x"});
  LoadMapList(st());
  EXPECT_EQ(st().view.lat, 45);
  EXPECT_EQ(st().view.range, 64);
  EXPECT_NE(screen().text_row(25).find("Hit HOME to redraw map"), std::string::npos);
}

// Order in the list decides, not size: when both maps cover the view, BIG wins by coming last
// although SMALL has the smaller range.
TEST_F(MapListTest, TheLastCoveringEntryWinsInEitherOrder) {
  struct Case {
    std::vector<std::string> entries;
    std::string chosen;
  };
  const Case cases[] = {
      {{"BIG,39,100,3000,country", "SMALL,39.5,105,250,state"}, "SMALL"},
      {{"SMALL,39.5,105,250,state", "BIG,39,100,3000,country"}, "BIG"},
      {{"SMALL,30,80,250,far away", "BIG,39,100,3000,country"}, "BIG"},
      {{"SMALL,30,80,250,far away"}, "SMALL"},  // nothing covers: entry 1
  };
  for (const Case& c : cases) {
    // Each load has to replace the list before it: a BIG still counted from the third case would
    // cover the view and win in the fourth.
    WriteList(c.entries);
    LoadMapList(st());
    st().view = {39.7f, 105, 64};
    ChooseMap(st());
    EXPECT_EQ(Chosen(), c.chosen) << c.entries[0];
    EXPECT_EQ(st().screen.CurrentPage, Page::kMap);
  }
}

// The asterisk line and the blank line are both passed over, so SMALL2 becomes entry 2.
TEST_F(MapListTest, ACommentedOutEntryIsNeverChosenAndTakesNoSlot) {
  WriteList({"BIG,39,100,3000,x", "*SMALL,39.5,105,250,off", "", "SMALL2,39.5,105,250,y"});
  LoadMapList(st());
  EXPECT_EQ(st().maps.MapCount, 2);
  EXPECT_EQ(st().maps.list[2].MapName, "SMALL2");
}

TEST_F(MapListTest, TheListHoldsAtMost170MapsAndSaysWhenThereAreMore) {
  std::vector<std::string> entries;
  for (int i = 1; i <= 175; ++i) entries.push_back("M" + std::to_string(i) + ",39,105,100,x");
  WriteList(entries);
  LoadMapList(st());
  EXPECT_EQ(st().maps.MapCount, 170);
  EXPECT_EQ(st().maps.list[170].MapName, "M170");
  EXPECT_NE(screen().text_row(12).find("Too many MAPS in MAPLIST.map file"), std::string::npos);
}

TEST_F(MapListTest, SymbolsFromTheListReplaceTheSsidSymbols) {
  WriteFile("MAPLISTS\\MAPLIST.USA", " 1,a\r\n 2,b\r\n 3,c\r\n 0,!KIVU1<abcdefghijklmno\r\n* BEGIN *\r\n");
  LoadMapList(st());
  EXPECT_EQ(st().settings.SsidSymbols, "abcdefghijklmno");
}

// Neither list file exists here, so the fallback cannot be loaded either; the configured centre is
// what lets the program go on.
TEST_F(MapListTest, AMissingListWithACentreFallsBackToTheUsaList) {
  st().MapCentreConfigured = true;
  st().settings.MapListName = "MAPLIST.EAS";
  LoadMapList(st());
  EXPECT_EQ(st().settings.MapListName, "MAPLIST.USA");
  EXPECT_NE(screen().text_row(12).find("FILE NOT FOUND"), std::string::npos);
  EXPECT_FALSE(st().Quitting);
}

TEST_F(MapListTest, AMissingListWithoutACentreEndsTheProgram) {
  LoadMapList(st());
  EXPECT_NE(screen().text_row(12).find("Can't run without MAPLIST.USA file!"), std::string::npos);
  EXPECT_TRUE(st().Quitting);
}

// The typed WE gives a name with a trailing space, and the file MAPLIST.WE is still found. The
// view then takes its centre from the new list, hence latitude 10.
TEST_F(MapListTest, ChangeTakesAnotherListPaddedToThreeCharacters) {
  WriteFile("MAPLISTS\\MAPLIST.WE", " 10,a\r\n 20,b\r\n 64,c\r\n 0,x\r\n* BEGIN *\r\nSMALL,10,20,100,x\r\n");
  type("WE\r");
  ChangeMapList(st());
  EXPECT_EQ(st().settings.MapListName, "MAPLIST.WE ");
  EXPECT_EQ(st().maps.list[1].MapName, "SMALL");
  EXPECT_EQ(st().view.lat, 10);
}

}  // namespace
}  // namespace kivu::testing
