// The list pages as the operator reads them off the screen.
#include "kivu/ui/list_pages.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "kivu/model/station.h"
#include "kivu/ui/plotting.h"
#include "kivu/station/messages.h"
#include "kivu/ui/message_pages.h"
#include "shared/text/basic.h"
#include "tests/golden_file.h"
#include "tests/kivu/station_fixture.h"

namespace kivu {
namespace {

// Fills the station's tables directly, draws a page and reads back its text. List entries begin on
// row 6 or 7, depending on the page.
class ListPagesTest : public testing::StationTest {
 protected:
  // LatestList stations "ST1".."STn" with a status text each.
  void AddStations(int count) {
    // Numbering starts at 1 to agree with the table slots, so "ST2" can be changed later through
    // slot 2.
    for (int i = 1; i <= count; ++i)
      AddLatest(st().tables, "ST" + std::to_string(i), ">status " + std::to_string(i), "221200 ", false);
  }
  // A PosList record: call, kind "/", time, position, symbol code and comment.
  int AddPosition(const std::string& call, const std::string& code, const std::string& comment) {
    // AddPos needs variables for these two slot numbers; the tests here have no use for them
    // afterwards.
    int pending = -1;
    int hooked = -1;
    const int slot = AddPos(st().tables, call, pending, hooked);
    Line80& rec = st().tables.PosList[static_cast<std::size_t>(slot)];
    // The columns matter, since the page prints the record as it stands: call in 1-9, kind in 11,
    // time in 12-18, latitude in 19-26, first symbol character in 27, longitude in 28-36, second
    // symbol character in 37 and the comment from 38. The code "/>" is therefore split around the
    // longitude.
    rec.assign(textutil::Left(call + "         ", 9) + " /221200z3850.00N" + code.substr(0, 1) + "07700.00W" +
               code.substr(1, 1) + comment);
    return slot;
  }
  std::string Row(int row) { return screen().text_row(row); }
};

TEST_F(ListPagesTest, PageIndicatorCountsPagesOfSixteen) {
  struct Case {
    int stations;
    std::string indicator;  // row 5 from column 71
  };
  // Sixteen entries fit without an indicator, the seventeenth starts a second page, and 40 entries
  // need three because 40 / 16 is rounded up.
  for (const Case& c : {Case{16, "----------"}, Case{17, "Pg 1 of 2 "}, Case{40, "Pg 1 of 3 "}}) {
    // The tables are emptied each time, otherwise the stations of the previous case would be
    // counted too.
    st().tables = StationTables{};
    AddStations(c.stations);
    ShowLatestPage(st());
    EXPECT_EQ(screen().text_at(5, 71, 10), c.indicator) << c.stations << " stations";
  }
}

// A page's text colours are its own: the same at the first visit as after a
// station's call (in its colour), a filter banner or any other coloured text.
TEST_F(ListPagesTest, EveryTextPageKeepsItsColoursWhateverWasDrawnBefore) {
  // The lambdas supply the extra argument that the traffic and messages pages take, so that all
  // the pages fit one function pointer type.
  const struct {
    const char* name;
    void (*show)(Station&);
  } pages[] = {
      {"heard", ShowHeardPage},
      {"latest", ShowLatestPage},
      {"positions", ShowPositionsPage},
      {"digipeaters", ShowDigisPage},
      {"traffic", [](Station& s) { ShowTrafficPage(s, -1); }},
      {"mail", ShowMailPage},
      {"messages", [](Station& s) { ShowMessagesPage(s, true); }},
      {"bulletins", ShowBulletinsPage},
  };
  AddStations(3);
  for (const auto& page : pages) {
    page.show(st());
    // Remembers the colour of the first visit, so the later visits are compared with it before the
    // fixed value 15 is checked.
    const int first_visit = screen().cell_fg(2, 6);
    // These calls leave another text colour in force, which a page would inherit if it did not set
    // its own.
    docalls(st(), 300, 100, "/>", 0, ' ', "W0BBB-9", 11);
    ShowFilterBanner(st(), JustFilter{JustClass::kMobiles, ""});
    page.show(st());
    EXPECT_EQ(screen().cell_fg(2, 6), first_visit) << page.name;
    EXPECT_EQ(screen().cell_fg(6, 1), first_visit) << page.name;
    screen().color(13);  // whatever else was drawn last
    page.show(st());
    EXPECT_EQ(screen().cell_fg(2, 6), 15) << page.name;
  }
}

TEST_F(ListPagesTest, LatestPageShowsSeventeenEntriesFromItsFirstLine) {
  AddStations(40);
  // Row 6 shows the entry at ShortFirst and row 22 the one 16 further on, ST32. That is 17
  // entries, one more than the 16 by which pages are counted, so neighbouring pages can share an
  // entry.
  st().lists.ShortFirst = 16;
  ShowLatestPage(st());
  EXPECT_EQ(st().screen.CurrentPage, Page::kLatest);
  EXPECT_EQ(screen().text_at(5, 71, 9), "Pg 2 of 3");
  EXPECT_EQ(Row(6).substr(0, 9), "ST16     ");
  EXPECT_EQ(Row(22).substr(0, 9), "ST32     ");
  EXPECT_EQ(Row(4).substr(0, 25), "CALL/NAME RECVED @000000z");
}

// Each count is stored as a character 32 above its value, so an untouched blank column reads as
// zero and prints as a dot. The value 95 gives code 127, the highest a signed char can hold. Each
// hour takes three columns, and asking for no hours gives an empty text.
TEST_F(ListPagesTest, CountsTextShowsTwoDigitsOrADot) {
  HourRow counts;
  counts.setCol(1, static_cast<char>(32 + 12));
  counts.setCol(3, static_cast<char>(32 + 5));
  counts.setCol(4, static_cast<char>(32 + 95));
  EXPECT_EQ(CountsText(counts, 5), "12  .  5 95  . ");
  EXPECT_EQ(CountsText(counts, 0), "");
}

TEST_F(ListPagesTest, HeardPageShowsHourlyCountsAndQueries) {
  AddStations(2);
  StationTables& t = st().tables;
  t.HeardHours[1].setCol(1, static_cast<char>(32 + 12));
  // The queries have a slot of their own in the hourly table and are listed ahead of the stations,
  // which moves ST1 down to row 7.
  t.HeardHours[kHeardQuerySlot].setCol(2, static_cast<char>(32 + 3));
  st().periodic.IdsThisHour = 4;
  ShowHeardPage(st());
  EXPECT_EQ(st().screen.CurrentPage, Page::kHeard);
  EXPECT_EQ(Row(6).substr(0, 19), "QUERIES    .  3  . ");
  EXPECT_EQ(Row(7).substr(0, 19), "ST1       12  .  . ");
  EXPECT_EQ(Row(8).substr(0, 19), "ST2        .  .  . ");
  EXPECT_EQ(screen().text_at(23, 61, 17), "ID's this Hour: 4");
}

TEST_F(ListPagesTest, DigipeaterPageSplitsHeadersAtTheirArrow) {
  AddStations(2);
  st().tables.DigiList[1].assign("*ST1>KIVU,RELAY*,WIDE:");
  // Without a ">" there is nowhere to split, so the row must stay blank although ST2 is in the
  // list.
  st().tables.DigiList[2].assign("no header here");
  ShowDigisPage(st());
  EXPECT_EQ(st().screen.CurrentPage, Page::kDigis);
  // The part before the arrow is padded to ten columns, which lines the arrows up whatever the
  // length of the call.
  EXPECT_EQ(Row(7).substr(0, 34), "*ST1      >KIVU,RELAY*,WIDE:      ");
  EXPECT_EQ(Row(8), std::string(80, ' '));
}

TEST_F(ListPagesTest, PositionsPageShowsRecordsRulerAndLegend) {
  AddPosition("N0CAR", "/>", "090/045");
  st().tables.TrackCount = 50;
  ShowPositionsPage(st());
  EXPECT_EQ(st().screen.CurrentPage, Page::kPositions);
  // Offsets 17, 26 and 36 are columns 18, 27 and 37: the ruler must mark the z of the time and the
  // two symbol characters exactly where the record on row 7 has them.
  EXPECT_EQ(Row(5).substr(17, 1) + Row(5).substr(26, 1) + Row(5).substr(36, 1), "zT$");
  EXPECT_EQ(Row(7).substr(0, 44), "N0CAR     /221200z3850.00N/07700.00W>090/045");
  const int p = st().screen.Lines;
  EXPECT_EQ(Row(p - 2).substr(0, 16), " @ KIVU, / TNC, ");
  EXPECT_EQ(screen().text_at(p - 1, 65, 15), " Track Mem 25% ");
}

TEST_F(ListPagesTest, RefreshedLineIsPrintedInPlaceWithItsLabel) {
  AddStations(3);
  ShowLatestPage(st());
  // Writing from column 11 leaves the call in front untouched. The screen still shows the old text
  // until the line is refreshed.
  st().tables.LatestList[2].setCols(11, "221300 >new text");
  RefreshListLine(st(), 2, " Bcn");
  EXPECT_EQ(Row(8).substr(0, 26), "ST2       221300 >new text");
  EXPECT_EQ(Row(8).substr(76), " Bcn");
  // The label tells which table the slot belongs to. Slot 2 of the positions must not overwrite
  // row 8 of the latest page, so the earlier label stays.
  RefreshListLine(st(), 2, " Pos");  // a PosList slot: not on this page
  EXPECT_EQ(Row(8).substr(76), " Bcn");
}

TEST_F(ListPagesTest, TrafficPageOfOneStationListsOnlyItsLines) {
  AddTraffic(st(), "N0CAR     221200 >first status");
  AddTraffic(st(), "OTHER     221201 >not this one");
  AddTraffic(st(), "N0CAR     221202 :BLN1     :bulletin");
  const int slot = AddPosition("N0CAR", "/>", "");
  // The slot picks the station by its position record. The line from OTHER is skipped without
  // leaving a gap, so the two matching lines are on rows 6 and 7 and row 8 is blank.
  ShowTrafficPage(st(), slot);
  EXPECT_EQ(st().screen.CurrentPage, Page::kTraffic);
  EXPECT_EQ(screen().text_at(2, 21, 27), "ONLY FROM THE STATION N0CAR");
  EXPECT_EQ(Row(6).substr(0, 30), "N0CAR     221200 >first status");
  EXPECT_EQ(Row(7).substr(0, 36), "N0CAR     221202 :BLN1     :bulletin");
  EXPECT_EQ(Row(8), std::string(80, ' '));
}

TEST_F(ListPagesTest, TrafficPageWarnsWhenTheLogIsOff) {
  AddTraffic(st(), "N0CAR     221200 >first status");
  st().settings.Logging = false;
  // Passing -1 lists all stations. The warning comes with a tone but does not hold back the
  // traffic, which is still listed from row 7.
  ShowTrafficPage(st(), -1);
  EXPECT_EQ(screen().text_at(4, 33, 47), "[ LOG is off.  This will NOT be saved to disk ]");
  EXPECT_FALSE(tones().tones.empty());
  EXPECT_EQ(Row(7).substr(0, 30), "N0CAR     221200 >first status");
}

// Compares the text with a stored file next to the tests, so an intended change in the printed
// layout needs that file changed as well.
void ExpectGolden(const std::string& text, const std::string& golden_name) {
  golden::Expect(std::filesystem::path(KIVU_SOURCE_DIR) / "tests/kivu/display" / golden_name, text);
}

TEST_F(ListPagesTest, FilteredPositionsGoToThePrintFile) {
  AddPosition("N0CAR", "/>", "090/045 mobile");
  AddPosition("N0HOME", "/-", "at home");
  AddPosition("W1CAR", "/>", "");
  // The filter keeps one symbol, so N0HOME with "/-" drops out and W1CAR moves up to the next row.
  // The same call draws the page and writes the file.
  const int error = ShowFilteredPositions(st(), OneSymbolFilter("/>"), "JUST.TXT");
  EXPECT_EQ(error, 0);
  EXPECT_EQ(st().screen.CurrentPage, Page::kJustPositions);
  EXPECT_EQ(Row(6).substr(0, 5), "N0CAR");
  EXPECT_EQ(Row(7).substr(0, 5), "W1CAR");
  std::string printed;
  ASSERT_EQ(devices().files->read_file("JUST.TXT", &printed), 0);
  ExpectGolden(printed, "filtered_positions.golden");
}

TEST_F(ListPagesTest, JustPrintAsksForTheFileAndLeavesOutNothingWithoutAFilter) {
  AddPosition("N0CAR", "/>", "");
  AddPosition("N0HOME", "/-", "");
  // The answer has to be waiting before the call, which asks for the file name. It is typed in
  // lower case and the file is read back under its upper-case name.
  type("all.txt\r");
  JustPrintPositions(st());
  std::string printed;
  ASSERT_EQ(devices().files->read_file("ALL.TXT", &printed), 0);
  EXPECT_NE(printed.find("N0CAR"), std::string::npos);
  EXPECT_NE(printed.find("N0HOME"), std::string::npos);
}

TEST_F(ListPagesTest, PrintToABadNameIsReportedAndThePageStays) {
  AddPosition("N0CAR", "/>", "");
  // The directory does not exist, so writing fails and an error is returned, but the page must
  // have been drawn all the same.
  EXPECT_NE(ShowFilteredPositions(st(), JustFilter{}, "NODIR\\X.TXT"), 0);
  EXPECT_EQ(Row(6).substr(0, 5), "N0CAR");
}

}  // namespace
}  // namespace kivu
