/*
 * Checks how map files are read into the slots that hold loaded maps, and which slot gives way
 * when all are taken. The tests write files and a list, load the list, then either load one entry
 * by its number, show it with ShowEntry, or let ChooseMap pick by the view. List entries count
 * from 1 and slots from 0, while a CurrentSlot of -1 means that no map is loaded.
 */
#include "kivu/ui/map_loading.h"

#include "kivu/ui/map_drawing.h"
#include "kivu/ui/map_list.h"
#include "tests/kivu/maps/map_test_fixture.h"

namespace kivu::testing {
namespace {

class MapLoadingTest : public MapStationTest {
 protected:
  // Sets the entry by hand and skips the choice by view, so a test decides exactly which map is
  // drawn and how often.
  void ShowEntry(int index) {
    st().maps.MapChosen = index;
    ShowMap(st());
  }
  const MapSlot& Slot(int s) { return st().maps.slots[static_cast<std::size_t>(s)]; }
};

// A name keeps a directory or extension of its own; just the missing parts are added. SlotNameOf
// adds the extension but no directory.
TEST_F(MapLoadingTest, NamesAreCompletedInTheMapsDirectory) {
  EXPECT_EQ(CompleteMapName("CO"), "MAPS\\CO.MAP");
  EXPECT_EQ(CompleteMapName("CO.NEW"), "MAPS\\CO.NEW");
  EXPECT_EQ(CompleteMapName("\\OTHER\\CO"), "\\OTHER\\CO.MAP");
  EXPECT_EQ(SlotNameOf("CO"), "CO.MAP");
}

// The "0,0" line and the colour line after it make one record, so two points give three records.
// With this scale y 35 becomes 20 and 70 becomes 40, while colour 14 would wrongly turn into 8 if
// it were scaled.
TEST_F(MapLoadingTest, AMapLoadsWithYScaledAndLabelsAtZeroKept) {
  st().screen.YScale = 0.5714286f;
  WriteMapFile("A", {"0,0", " 14 ,city", "10,35", "20,70", " 0,-1", "0,Labels follow"}, {"ZERO,0,0,64"});
  WriteList({"A,39.5,105,250,x"});
  LoadMapList(st());
  LoadMap(st(), 1);
  const MapSlot& s = Slot(0);
  EXPECT_EQ(s.SlotMapName, "A.MAP");
  EXPECT_EQ(s.SlotRecordCount, 3);
  EXPECT_EQ(s.SlotY[1], 14);  // a colour is not scaled
  EXPECT_EQ(s.SlotY[2], 20);
  EXPECT_EQ(s.SlotY[3], 40);
  EXPECT_EQ(s.SlotLabelCount, 1);
  EXPECT_EQ(st().maps.CurrentSlot, 0);
  EXPECT_EQ(st().maps.NextSlot, 1);
}

// M1 and M3 are drawn twice and M2 once, so M4 takes slot 1. M2 then comes back into slot 2, in
// place of M3.
TEST_F(MapLoadingTest, TheFourthMapReplacesTheLeastDrawnSlotAndIsReadAgainWhenRevisited) {
  WriteList({"M1,0,0,1,x", "M2,0,0,1,x", "M3,0,0,1,x", "M4,0,0,1,x"});
  for (const char* name : {"M1", "M2", "M3", "M4"}) WriteMapFile(name, {" 0,-1", "0,x"});
  LoadMapList(st());
  ShowEntry(1);
  ShowEntry(2);
  ShowEntry(1);
  ShowEntry(3);
  ShowEntry(3);
  ShowEntry(4);  // M2 was drawn least
  EXPECT_EQ(Slot(1).SlotMapName, "M4.MAP");
  EXPECT_EQ(FindSlot(st().maps, "M2"), -1);
  ShowEntry(2);  // read again, into the slot after the replaced one
  EXPECT_EQ(Slot(2).SlotMapName, "M2.MAP");
  EXPECT_EQ(Slot(0).SlotMapName, "M1.MAP");
}

// NextSlot 3 is past the last slot, so the use counts decide. A tie goes to the lowest slot, and
// the counts all end at 1.
TEST_F(MapLoadingTest, AllSlotsDrawnEquallyGiveSlotZero) {
  MapState m;
  m.NextSlot = 3;
  EXPECT_EQ(TakeNextSlot(m), 0);
  for (const MapSlot& s : m.slots) EXPECT_EQ(s.SlotUse, 1);
}

TEST_F(MapLoadingTest, AMissingMapFileLeavesABlankMap) {
  WriteList({"GONE,39,105,250,x"});
  LoadMapList(st());
  st().view = {39, 105, 64};
  ChooseMap(st());
  EXPECT_EQ(st().maps.CurrentSlot, -1);
  EXPECT_FALSE(st().Quitting);
}

// The colour record takes a place too: 3201 records less the 201 left out fill the slot with 3000,
// and 250 labels less 51 leave 199.
TEST_F(MapLoadingTest, AMapTooBigForASlotLoadsWhatFitsAndSaysSo) {
  std::vector<std::string> points = {"0,0", " 4 ,road"};
  for (int i = 1; i <= 3200; ++i) points.push_back(std::to_string(i) + ",5");
  points.push_back(" 0,-1");
  points.push_back("0,x");
  std::vector<std::string> labels;
  for (int i = 1; i <= 250; ++i) labels.push_back("L" + std::to_string(i) + ",39,105,64");
  WriteMapFile("HUGE", points, labels);
  WriteList({"HUGE,39,105,250,x"});
  LoadMapList(st());
  LoadMap(st(), 1);
  EXPECT_EQ(Slot(0).SlotRecordCount, kSlotRecords);
  EXPECT_EQ(Slot(0).SlotLabelCount, kSlotLabels);
  EXPECT_NE(screen().text_row(25).find("HUGE is too big: 201 points and 51 labels left out"), std::string::npos);
}

TEST_F(MapLoadingTest, BadMapFilesLoadWhatTheyCanWithinTheSlot) {
  const std::string cases[] = {
      "",
      "garbage",
      " 40 ,\r\n 106 ,\r\n 100 ,\r\n",
      " 40 ,\r\n 106 ,\r\n 100 ,\r\n1\r\n2\r\n3\r\n4\r\nCompressed\r\n 0,0\r\n 4 ,x\r\nAB\r\nABCD\r\n\x1b\x1b\x1b\r\n",
      " x ,\r\n y ,\r\n z ,\r\n1\r\n2\r\n3\r\n4\r\nASCII\r\n0,0\r\n 99 ,x\r\n99999,-99999\r\nabc,def\r\n",
      " 40 ,\r\n 106 ,\r\n 100 ,\r\n1\r\n2\r\n3\r\n4\r\nLineFormat\r\n4,\xff\x00\x01\x02,\"\r\n-1,Labels\r\n,,,\r\n",
      std::string("\x00\xff\r\n\x1a\n\n\r", 8),
  };
  WriteList({"BAD,39,105,250,x"});
  LoadMapList(st());
  for (const std::string& bytes : cases) {
    WriteFile("MAPS\\BAD.MAP", bytes);
    // Empties the slots, since a BAD.MAP still held from the case before could be drawn without
    // reading the new bytes. This clears the list as well, so it is loaded again.
    st().maps = MapState{};
    LoadMapList(st());
    st().view = {39.5f, 105, 64};
    ChooseMap(st());
    EXPECT_LE(Slot(0).SlotRecordCount, kSlotRecords);
    EXPECT_LE(Slot(0).SlotLabelCount, kSlotLabels);
  }
}

}  // namespace
}  // namespace kivu::testing
