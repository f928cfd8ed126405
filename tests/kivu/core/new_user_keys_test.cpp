// The demo station driven as a new user drives it: keys typed straight after
// a redraw key, help, list pages and prompts, checked on the screen the user
// sees and in what reached the TNC.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kivu/station/logs.h"
#include "tests/kivu/demo_run.h"

namespace kivu {
namespace {

using testing::DemoRun;

bool SentOne(const std::vector<std::string>& sent, const std::string& part) {
  return std::any_of(sent.begin(), sent.end(), [&](const std::string& s) { return s.find(part) != std::string::npos; });
}

// PgDn redraws the map; the S typed at once stops the drawing and must still
// start the message, and every key after it must arrive whole.
TEST_F(DemoRun, KeysTypedDuringAMapDrawingAreAllTaken) {
  ASSERT_TRUE(Run("{wait 5}{PgDn}SKB0AAA{Enter}hello{Enter}{wait 10}"));
  const std::vector<std::string> sent = Sent();
  EXPECT_TRUE(SentOne(sent, ":KB0AAA   :hello")) << Transcript();
  EXPECT_FALSE(SentOne(sent, ":B0AAA ")) << Transcript();
}

// Q typed while the map is redrawn: the quit question, then Q again quits.
TEST_F(DemoRun, QuitTypedDuringAMapDrawingStillNeedsOnlyTwoQs) {
  ASSERT_TRUE(Run("{wait 5}{PgDn}QQ{Enter}{Enter}{wait 60}"));
  EXPECT_TRUE(st().Quitting) << Rows();
  EXPECT_NE(Transcript().find("CMD B E 120"), std::string::npos) << Transcript() << Rows();
}

// Home on the positions page selects the entry under the list cursor and
// shows the map centred on it; so does Home on the latest page.
struct HomeCase {
  const char* keys;
};
class HomeOnAListPage : public DemoRun, public ::testing::WithParamInterface<HomeCase> {};

TEST_P(HomeOnAListPage, ShowsTheMapCentredOnTheSelectedEntry) {
  ASSERT_TRUE(Run(std::string("{wait 40}") + GetParam().keys + "{wait 2}"));
  ASSERT_GT(st().CurPos, 0) << Rows();
  float lat = 0, lon = 0;
  ASSERT_TRUE(RecordLatLon(st().tables.PosList[static_cast<std::size_t>(st().CurPos)], &lat, &lon));
  EXPECT_EQ(st().screen.CurrentPage, Page::kMap) << Rows();
  EXPECT_FLOAT_EQ(st().view.lat, lat);
  EXPECT_FLOAT_EQ(st().view.lon, lon);
  EXPECT_EQ(st().Hooked, st().CurPos);
}

INSTANTIATE_TEST_SUITE_P(NewUser, HomeOnAListPage,
                         ::testing::Values(HomeCase{"P{Down}{Down}{Down}{Home}"}, HomeCase{"L{Down}{Down}{Home}"}));

// "Move cursor down and hit ENTER": the CMDS menu of the positions page acts
// on the entry under the list cursor - here T marks it tracked.
TEST_F(DemoRun, EnterOnThePositionsPageActsOnTheEntryUnderTheListCursor) {
  ASSERT_TRUE(Run("{wait 40}P{Down}{Down}{Enter}T{wait 2}"));
  EXPECT_EQ(st().screen.CurrentPage, Page::kPositions) << Rows();
  EXPECT_EQ(st().tables.PosList[2].col(10), 'T') << Rows();
  EXPECT_EQ(Row(8).substr(0, 10), st().tables.PosList[2].cols(1, 10)) << Rows();
}

// The same on the latest page: Enter opens the L-list commands on the row
// under the list cursor, whose H shows the map centred on that station.
TEST_F(DemoRun, EnterOnTheLatestPageActsOnTheRowUnderTheListCursor) {
  ASSERT_TRUE(Run("{wait 40}L{Down}{Down}{Enter}H{wait 2}"));
  EXPECT_EQ(st().CurLatest, 2);
  EXPECT_EQ(st().screen.CurrentPage, Page::kMap) << Rows();
}

// CONTROLS X switches transmitting off: the countdown box says "OFF!" and
// status row B must say " xmt " at once, not " XMT " until the next Tab.
TEST_F(DemoRun, StatusRowsFollowAControlsChoiceAtOnce) {
  ASSERT_TRUE(Run("{wait 30}{Tab}CX{wait 5}"));
  ASSERT_FALSE(st().XmtEnabled);
  EXPECT_EQ(Row(24).substr(0, 5), " xmt ") << Rows();
  EXPECT_EQ(Row(1).substr(59, 6), " OFF! ") << Rows();
}

// Back on the map from a list page, the clock box shows the time of now, not
// that of the map's drawing.
TEST_F(DemoRun, TheMapShownAgainFromAListPageHasTheClockOfNow) {
  ASSERT_TRUE(Run("{wait 5}L{wait 130}{Space}"));
  EXPECT_EQ(st().screen.CurrentPage, Page::kMap);
  EXPECT_EQ(Row(1).substr(51, 7), "At 1202") << Rows();
}

// After S the "To:" note leaves the messages page's header band whole: the
// band's colour runs on under where the note stood.
TEST_F(DemoRun, TheToNoteLeavesThePageHeaderWhole) {
  ASSERT_TRUE(Run("{wait 30}SKB0AAA{Enter}hello{Enter}{wait 1}"));
  ASSERT_EQ(st().screen.CurrentPage, Page::kMessages);
  const int band = screen().point(60, 5);
  ASSERT_NE(band, 0);
  for (int x = 140; x < 400; x += 20) EXPECT_EQ(screen().point(x, 5), band) << "at x " << x;
}

// F1 H shows the key help, which fits one page; "Q quits this help" must
// close it and never reach the command loop as the quit command.
TEST_F(DemoRun, QOnTheOnePageHelpClosesItWithoutAskingToQuit) {
  ASSERT_TRUE(Run("{wait 5}{F1}H{wait 10}Q{wait 3}"));
  EXPECT_FALSE(st().Quitting);
  const std::string rows = Rows();
  EXPECT_NE(rows.find("KIVU KEY COMMANDS"), std::string::npos) << rows;
  EXPECT_EQ(rows.find("Hit Q to quit"), std::string::npos) << rows;
  EXPECT_EQ(rows.find("RESUMED"), std::string::npos) << rows;
}

}  // namespace
}  // namespace kivu
