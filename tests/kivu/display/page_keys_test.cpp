// Paging and selecting on the list pages.
#include "kivu/ui/page_keys.h"

#include <gtest/gtest.h>

#include <string>

#include "kivu/model/station.h"
#include "kivu/ui/list_pages.h"
#include "shared/platform/keys.h"
#include "tests/kivu/station_fixture.h"

namespace kivu {
namespace {

// The tables are filled so that a list entry and a position slot can differ for one station. ST1
// to ST40 take the latest entries in order, while the positions are P1 to P20 and then ST3, so ST3
// is latest entry 3 but position slot 21.
class PageKeysTest : public testing::StationTest {
 protected:
  PageKeysTest() {
    for (int i = 1; i <= 40; ++i) {
      AddLatest(st().tables, "ST" + std::to_string(i), ">status", "221200 ", false);
      AddTraffic(st(), "ST" + std::to_string(i) + "       221200 >status");
    }
    st().tables.DigiCount = 40;
    int pending = -1;
    int hooked = -1;
    for (int i = 1; i <= 20; ++i) AddPos(st().tables, "P" + std::to_string(i), pending, hooked);
    AddPos(st().tables, "ST3", pending, hooked);  // slot 21
  }
  // PageKeys rewrites the command in place, so what comes back is the next command: a page letter
  // to redraw, C after a selection with a position, or empty when the key is not for a list.
  std::string Press(Page page, const std::string& key) {
    st().screen.CurrentPage = page;
    std::string command = key;
    PageKeys(st(), &command);
    return command;
  }
};

TEST_F(PageKeysTest, PgUpOnTheFirstPageStaysAtTheTop) {
  EXPECT_EQ(Press(Page::kHeard, "I"), "H");
  EXPECT_EQ(st().lists.ShortFirst, 0);
}

TEST_F(PageKeysTest, PgDnAndPgUpMoveEachPageBySixteen) {
  struct Case {
    Page page;
    std::string redraw;
    // A member pointer lets one loop check the first-line field of each page; Heard, Latest and
    // Digis name the same field.
    int ListPageState::*first;
  };
  const Case cases[] = {
      {Page::kHeard, "H", &ListPageState::ShortFirst}, {Page::kLatest, "L", &ListPageState::ShortFirst},
      {Page::kDigis, "D", &ListPageState::ShortFirst}, {Page::kDxMail, "D", &ListPageState::MailFirst},
      {Page::kPositions, "P", &ListPageState::PosFirst}, {Page::kTraffic, "A", &ListPageState::TrafficFirst},
  };
  for (const Case& c : cases) {
    st().lists = ListPageState{};
    EXPECT_EQ(Press(c.page, "Q"), c.redraw) << c.page;
    EXPECT_EQ(Press(c.page, "Q"), c.redraw) << c.page;
    // Two steps of 16 give 32 on every page, even Positions with its 21 records, so paging is not
    // held to the filled entries.
    EXPECT_EQ(st().lists.*c.first, 32) << c.page;
    EXPECT_EQ(Press(c.page, "I"), c.redraw) << c.page;
    EXPECT_EQ(st().lists.*c.first, 16) << c.page;
  }
}

TEST_F(PageKeysTest, TheHeardAndLatestPagesShareTheirFirstLine) {
  Press(Page::kHeard, "Q");
  ShowLatestPage(st());
  // An entry stands on row entry - first + 6. With the first line at 16, ST17 is on row 7 and ST16
  // on row 6 above it.
  EXPECT_EQ(screen().text_at(6, 1, 9), "ST16     ");
  EXPECT_EQ(st().lists.PosFirst, 0);
}

TEST_F(PageKeysTest, HomeSelectsTheStationUnderTheListCursor) {
  st().lists.CursorRow = 9;  // entry 3 on the first page
  EXPECT_EQ(Press(Page::kLatest, "G"), "C");
  EXPECT_EQ(st().CurLatest, 3);
  // The cursor gives entry 0 + 9 - 6 = 3, and the position slot differs from it because ST3 was
  // added there last.
  EXPECT_EQ(st().CurPos, 21);
  EXPECT_EQ(st().Hooked, 21);
}

TEST_F(PageKeysTest, HomeOnAStationWithoutAPositionRedrawsThePage) {
  st().lists.CursorRow = 8;  // ST2 has no PosList entry
  EXPECT_EQ(Press(Page::kLatest, "G"), "L");
  EXPECT_EQ(st().CurLatest, 2);
  EXPECT_EQ(st().CurPos, -1);
}

TEST_F(PageKeysTest, HomeOnThePositionsPageSelectsTheRecordOnThatPage) {
  // The first line counts in the choice: 16 + 8 - 6 = 18.
  st().lists.PosFirst = 16;
  st().lists.CursorRow = 8;  // entry 18
  EXPECT_EQ(Press(Page::kPositions, "G"), "C");
  EXPECT_EQ(st().CurPos, 18);
  EXPECT_EQ(st().lists.PosFirst, 16);
}

TEST_F(PageKeysTest, HomeBelowTheListSelectsNothing) {
  // Row 20 stands for entry 14, past the two positions left.
  st().tables.PosCount = 2;
  st().lists.CursorRow = 20;
  EXPECT_EQ(Press(Page::kPositions, "G"), "P");
  EXPECT_EQ(st().CurPos, -1);
}

TEST_F(PageKeysTest, OnAPageThatDoesNotScrollTheKeyGoesToTheMap) {
  EXPECT_EQ(Press(Page::kMap, "Q"), "");
}

TEST_F(PageKeysTest, TheListCursorTurnsThePageAtItsEnds) {
  // An extended key is a zero byte and a scan code. The brace list keeps the zero, where a C
  // string would end at it.
  const std::string down{'\0', static_cast<char>(platform::keys::kDown)};
  const std::string up{'\0', static_cast<char>(platform::keys::kUp)};
  ShowLatestPage(st());
  st().lists.CursorRow = 22;  // entry 16, the last of the first page
  ListCursorKey(st(), down);
  EXPECT_EQ(st().lists.ShortFirst, 16);
  EXPECT_EQ(st().lists.CursorRow, 7);
  EXPECT_EQ(screen().text_at(7, 1, 9), "ST17     ");
  // The first Up goes back from entry 17 to 16 on the page before, the second to entry 15 on row
  // 21.
  ListCursorKey(st(), up);
  ListCursorKey(st(), up);
  EXPECT_EQ(st().lists.ShortFirst, 0);
  EXPECT_EQ(st().lists.CursorRow, 21);
  EXPECT_EQ(st().screen.CurrentPage, Page::kLatest);
}

}  // namespace
}  // namespace kivu
