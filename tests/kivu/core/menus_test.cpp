/*
 * Feeds keys to the menus and checks the settings, tables, view and screen rows they leave behind.
 * A test types its keys ahead, then calls a menu directly or through RunSingleKey, and the menu
 * takes its answers from that queue. A prompt can be overwritten before the menu returns, so the
 * keyboard calls back at each read and the fixture notes the prompt row at that moment. Tests that
 * run several cases share one station, so they reset what an earlier case changed or use separate
 * switches.
 */
#include "kivu/app/menus.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "kivu/app/key_commands.h"
#include "kivu/ui/help_viewer.h"
#include "shared/platform/keys.h"
#include "shared/text/basic.h"
#include "tests/kivu/menu_keyboard.h"
#include "tests/kivu/station_fixture.h"

namespace kivu {
namespace {

using testing::WatchingKeyboard;

class MenusTest : public testing::StationTest {
 protected:
  // devices() owns the keyboard and keys_ merely points to it, so a test must not replace the
  // keyboard and then use keys(). W1AW is entry 1 in both the position and the latest table, which
  // lets CurPos 1 and CurLatest 1 mean the same station.
  MenusTest() {
    auto keys = std::make_unique<WatchingKeyboard>([this] { Watch(); });
    keys_ = keys.get();
    devices().keyboard = std::move(keys);
    st().tables.PosList[0].assign("N0CALL-9  @221200z3944.50N/10459.20W>");
    st().tables.PosList[1].assign("W1AW      @221130z4142.00N/07244.00W-");
    st().tables.PosCount = 1;
    st().tables.LatestList[1].assign("W1AW      221130 >hello");
    st().tables.LatestCount = 1;
  }
  // A row equal to the last one noted is not stored again, so repeated reads under one prompt add
  // a single entry.
  void Watch() {
    const std::string row = screen().text_row(st().screen.Lines);
    if (seen_.empty() || seen_.back() != row) seen_.push_back(row);
  }
  // Looks for the text anywhere in a noted row, so part of a prompt is enough.
  bool Seen(const std::string& text) const {
    return std::any_of(seen_.begin(), seen_.end(), [&](const std::string& r) { return r.find(text) != r.npos; });
  }
  WatchingKeyboard& keys() { return *keys_; }

  WatchingKeyboard* keys_ = nullptr;
  std::vector<std::string> seen_;  // the prompt row each time the keyboard was read
};

struct PromptCase {
  Page page;          // CurrentPage before the first key
  const char* keys;    // the command key, then the menu keys
  const char* prompt;  // what the prompt row shows last
};

// GoogleTest calls this to show a failing case by its page and keys instead of its raw bytes.
void PrintTo(const PromptCase& c, std::ostream* os) { *os << c.page << " \"" << c.keys << '"'; }

class MenuPromptTest : public MenusTest, public ::testing::WithParamInterface<PromptCase> {};

TEST_P(MenuPromptTest, KeysReachTheMenuPrompt) {
  const PromptCase& c = GetParam();
  st().screen.CurrentPage = c.page;
  // The list pages' menus act on a current entry, so both cursors are set to one that exists.
  st().CurPos = 1;
  st().CurLatest = 1;
  const std::string keys_typed = c.keys;
  // The first key is handed to the command runner as its argument, so only the keys after it go
  // into the queue.
  keys().type(keys_typed.substr(1));
  if (keys_typed[0] == '@') RunExtendedKey(st(), platform::keys::kAltS);  // "@" stands for Alt-S
  else RunSingleKey(st(), keys_typed[0]);
  // The prompt as the 80-column row holds it.
  EXPECT_TRUE(Seen(textutil::Left(" " + std::string(c.prompt) + " ? _", 80))) << c.prompt;
}

// Later letters go down the menus: "CB" runs C and answers its prompt with B. "OQW1AW\r" must
// first give a call and Enter before the query prompt appears. Enter alone opens the menu that
// belongs to the list page on view.
INSTANTIATE_TEST_SUITE_P(
    EveryMenu, MenuPromptTest,
    ::testing::Values(PromptCase{Page::kMap, "C", kControlsPrompt}, PromptCase{Page::kMap, "CB", kBandsPrompt},
                      PromptCase{Page::kMap, "CC", "CW COMMANDS:  Enable,  Disable,  FREQ(dx), Setspeed, Test"},
                      PromptCase{Page::kMap, "J", "JUST:  All, Calls, Digis, Latest, Mobls, NonQTH, Onesym, Print, Spcl or WX"},
                      PromptCase{Page::kMap, "@", "SETUP:  DF>, Formats>, GPS>, Modes>, Other>, POSrate, SAVE, TNC"},
                      PromptCase{Page::kMap, "CF", "FILTERS:  Direct, Fade-gray,  HFgate, Junk, PosFltr, Other/BCNS, dX"},
                      PromptCase{Page::kMap, "F", kFilePrompt}, PromptCase{Page::kMap, "FP", kPrintPrompt},
                      PromptCase{Page::kMap, "I", kInputsPrompt}, PromptCase{Page::kMap, "IM", kInputMyPrompt},
                      PromptCase{Page::kMap, "M", kMapsPrompt}, PromptCase{Page::kMap, "MF", kFeaturesPrompt},
                      PromptCase{Page::kMap, "MO", kOverlayPrompt}, PromptCase{Page::kMap, "MP", kPlotsPrompt},
                      PromptCase{Page::kMap, "MS", kSaveViewPrompt}, PromptCase{Page::kMap, "O", kOperationsPrompt},
                      PromptCase{Page::kMap, "OQW1AW\r",
                                 "Query for:  All,  Directs,  Heard-other,  Msgs,  Objects,  Posit,  Status"},
                      PromptCase{Page::kPositions, "\r", kCmdsPrompt}, PromptCase{Page::kLatest, "\r", kLListPrompt},
                      PromptCase{Page::kHeard, "\r", kLListPrompt}, PromptCase{Page::kMap, "?", kHelpPrompt}));

// Every menu with Enter, and with no key at all (the prompt limit), changes nothing.
TEST_F(MenusTest, EnterOrSilenceDoesNothing) {
  for (const char menu : std::string("CFIMO")) {
    for (const bool silent : {false, true}) {
      // Copies taken before the menu runs let the whole settings record be compared, not just the
      // switches of this menu.
      const Settings before = st().settings;
      const std::string pos_before = st().tables.PosList[1].text();
      if (!silent) keys().push("\r");
      const double start_s = devices().clock.elapsed();
      RunSingleKey(st(), menu);
      EXPECT_EQ(st().settings, before) << menu;
      EXPECT_EQ(st().tables.PosList[1].text(), pos_before) << menu;
      // With no key the menu gives up by itself after at least 30 simulated seconds; Enter must
      // end it sooner.
      if (silent) EXPECT_GE(devices().clock.elapsed() - start_s, 30) << menu;
      if (!silent) EXPECT_LT(devices().clock.elapsed() - start_s, 30) << menu;
    }
  }
}

TEST_F(MenusTest, InputsRefusedWhileLocked) {
  // The lock has to refuse before the prompt is drawn and before a key is read, which the two
  // checks below show separately.
  st().settings.InputLock = true;
  keys().push("S");
  RunSingleKey(st(), 'I');
  EXPECT_FALSE(Seen("INPUTS:"));
  EXPECT_FALSE(keys().empty()) << "the key after I stays unread";
}

// The own position typed in INPUTS MYdata Posit is taken only when both
// numbers are degrees; otherwise the record and the saved position stay.
TEST_F(MenusTest, AnOwnPositionOutsideTheGlobeIsRefused) {
  const std::pair<const char*, bool> cases[] = {
      {"39.5\r105.25\r", true}, {"91\r105\r", false}, {"39\r1E30\r", false}, {"-1E38\r0\r", false},
      {"NORTH\r105\r", false}};
  for (const auto& [answers, taken] : cases) {
    // The first case changes the record, so it is put back each time. The saved values 1 and 2
    // differ from all the answers and show whether they were touched.
    st().tables.PosList[0].assign("N0CALL    @221200z3944.50N/10459.20W-");
    st().settings.SavedLat = 1, st().settings.SavedLon = 2;
    // Each character is pushed as a key of its own, as the menu reads them one at a time.
    for (const char c : std::string("MP") + answers) keys().push(std::string(1, c));
    InputsMenu(st());
    EXPECT_EQ(st().settings.SavedLat, taken ? 39.5f : 1) << answers;
    EXPECT_EQ(st().settings.SavedLon, taken ? 105.25f : 2) << answers;
    // 39.5 degrees is 39 degrees 30 minutes, so an accepted answer cannot leave 3944.50N in these
    // columns. Finding the old text means the record was not rewritten.
    EXPECT_EQ(st().tables.PosList[0].cols(19, 26) == "3944.50N", !taken) << answers;
  }
}

TEST_F(MenusTest, ControlsChoicesToggleTheirSwitches) {
  // The expected values rest on the starting settings: dead reckoning is on and goes off, the
  // others are off and go on. The cases share one station, which works because each flips a
  // different switch.
  const struct {
    std::string keys;
    bool (*flag)(const Settings&);  // the switch
    bool expected;
  } cases[] = {
      {"D", [](const Settings& s) { return s.DeadReckoning; }, false},
      {"M", [](const Settings& s) { return s.MetricUnits; }, true},
      {"L", [](const Settings& s) { return s.Logging; }, true},
      {"B2", [](const Settings& s) { return s.TwoPortTnc; }, true},
      {"FD", [](const Settings& s) { return s.DirectOnly; }, true},
      {"FH", [](const Settings& s) { return s.GateFilter; }, true},
  };
  for (const auto& c : cases) {
    keys().type(c.keys);
    std::string choice;
    ControlsMenu(st(), &choice);
    EXPECT_EQ(c.flag(st().settings), c.expected) << c.keys;
    // The caller gets the letter chosen in the first menu, not the one from the menu below it:
    // "FD" gives "F".
    EXPECT_EQ(choice, c.keys.substr(0, 1));
  }
}

// CONTROLS FILTERS "PosFltr" shows the P-list under the filter's title; the
// other filters leave the map on view.
TEST_F(MenusTest, ThePositionFilterShowsThePositionsPage) {
  st().screen.CurrentPage = Page::kMap;
  keys().type("FP");
  RunSingleKey(st(), 'C');
  EXPECT_TRUE(st().plot.FinePositionFilter);
  EXPECT_EQ(st().screen.CurrentPage, Page::kPositions);
  EXPECT_EQ(screen().text_at(2, 3, 49), " P-Filter=30 ft and all WX/DF data will be saved ");

  // The position filter left the positions page on view, so the map is set again to show that this
  // filter does not leave it.
  st().screen.CurrentPage = Page::kMap;
  keys().type("FD");
  RunSingleKey(st(), 'C');
  EXPECT_TRUE(st().settings.DirectOnly);
  EXPECT_EQ(st().screen.CurrentPage, Page::kMap);
}

TEST_F(MenusTest, TransmitOnEndsARemoteInhibit) {
  st().XmtEnabled = false;
  st().periodic.TxInhibit = true;
  keys().type("X");
  // A null choice is accepted by callers that do not need the letter. X turns transmitting on here
  // because it starts off.
  ControlsMenu(st(), nullptr);
  EXPECT_TRUE(st().XmtEnabled);
  EXPECT_FALSE(st().periodic.TxInhibit);
}

TEST_F(MenusTest, PrintMenuSetsPrinterBits) {
  const struct {
    const char* key;
    int before, after;
  } cases[] = {{"A", 0, 23}, {"W", 1, 35}, {"N", 99, 0}, {"B", 0, 1}, {"B", 1, 0}, {"P", 0, 64}, {"T", 0, 16}};
  for (const auto& c : cases) {
    st().settings.PrinterFlags = c.before;
    keys().type(std::string("P") + c.key);
    FileMenu(st());
    EXPECT_EQ(st().settings.PrinterFlags, c.after) << c.key;
  }
}

TEST_F(MenusTest, DosWithoutATerminalSaysSoAndWaitsForNothing) {
  // With a terminal on standard input the command could really start and wait for somebody to
  // type, so the test is skipped there.
  if (::isatty(STDIN_FILENO)) GTEST_SKIP() << "run with a terminal on standard input";
  // Cleared first, so that a true value afterwards could come from this menu alone.
  st().screen.MapImageStale = false;
  keys().type("D");
  FileMenu(st());
  EXPECT_EQ(screen().text_at(screen().text_lines(), 1, 30), " No terminal to run a command ");
  EXPECT_FALSE(st().screen.MapImageStale) << "the map was not left";
}

TEST_F(MenusTest, SaveViewStoresTheViewUnderItsDigit) {
  // The values are latitude, longitude with west positive, and range.
  st().view = {40, 105, 128};
  keys().type("S7");
  MapsMenu(st());
  EXPECT_EQ(st().DigitViews[7].range, 128);
  keys().type("S4");
  MapsMenu(st());
  // The slot's range was 0 from the start, so 0 here means that nothing was stored.
  EXPECT_EQ(st().DigitViews[4].range, 0) << "only 3, 5, 7 and 9 are offered";
}

TEST_F(MenusTest, CmdsTogglesMarksAndUplink) {
  st().CurPos = 1;
  keys().type("T");
  CmdsMenu(st());
  // Column 10, blank after the call, holds the tracking mark, and a second T takes it off. Column
  // 11 holds the record's kind, which U changes from '@' to '+'.
  EXPECT_EQ(st().tables.PosList[1].col(10), 'T');
  keys().type("T");
  CmdsMenu(st());
  EXPECT_EQ(st().tables.PosList[1].col(10), ' ');
  keys().type("U");
  CmdsMenu(st());
  EXPECT_EQ(st().tables.PosList[1].col(11), '+');
}

TEST_F(MenusTest, HomeLimitsRangeBySymbol) {
  const struct {
    char symbol;
    float before, after;
  } cases[] = {{'c', 8, 1024}, {'i', 64, 512}, {'q', 2048, 512}, {'-', 256, 64}, {'-', 2, 8}, {'>', 32, 32}};
  for (const auto& c : cases) {
    st().tables.PosList[1].setCol(37, c.symbol);
    st().view.range = c.before;
    HomeOnEntry(st(), 1);
    EXPECT_EQ(st().view.range, c.after) << c.symbol << " " << c.before;
    EXPECT_EQ(st().Hooked, 1);
    // The record's 4142.00N is 41 + 42/60 = 41.7 degrees.
    EXPECT_NEAR(st().view.lat, 41.7f, 0.001);
  }
}

TEST_F(MenusTest, FindMatchesTheLastEntryStartingWithTheAnswer) {
  st().tables.PosList[2].assign("W1AWX     @221130z4000.00N/07000.00W-");
  st().tables.PosCount = 2;
  st().screen.CurrentPage = Page::kLatest;
  // The small letters must match the capitals in the table. Both W1AW and W1AWX start with the
  // answer, so the later one, slot 2, is taken; the latest table has just W1AW in slot 1.
  keys().type("w1aw\r");
  FindStation(st());
  EXPECT_EQ(st().CurPos, 2);
  EXPECT_EQ(st().CurLatest, 1);
  EXPECT_EQ(st().lists.ShortFirst, 0);
  EXPECT_EQ(st().lists.CursorRow, 6) << "the list cursor on the station found";
}

// On the map, a station heard without a position: its call on the prompt
// row, its whole latest packet above it, and the hourly counts as the heard
// page writes them after the header.
TEST_F(MenusTest, FindShowsTheLatestPacketOfAStationWithoutAPosition) {
  st().screen.CurrentPage = Page::kMap;
  st().tables.LatestList[2].assign("KC0GGG    221200 >Direct, no digipeater");
  st().tables.DigiList[2].assign("*KC0GGG>KIVU:");
  // Each character is one hour's count plus 32, so a blank means none. Here 12, 0 and 1 come out
  // as "12", "." and "1" in the row checked below.
  st().tables.HeardHours[2].assign(std::string(1, char(32 + 12)) + " " + std::string(1, char(32 + 1)));
  st().tables.LatestCount = 2;
  keys().type("KC0GGG\r");
  FindStation(st());
  const int p = st().screen.Lines;
  EXPECT_EQ(st().CurLatest, 2);
  EXPECT_EQ(st().CurPos, -1);
  EXPECT_EQ(textutil::Rtrim(screen().text_row(p)), " CALL:  KC0GGG");
  EXPECT_EQ(textutil::Rtrim(screen().text_row(p - 1)), " Bcn:>Direct, no digipeater");
  // The digipeater text is shown from the '>' on, without the call. The row adds up to 80 columns:
  // 7 for the path, 30 blanks and 43 for the counts of 11 hours.
  EXPECT_EQ(screen().text_row(p - 2),
            " >KIVU:" + std::string(30, ' ') + " * Heard: 12  .  1  .  .  .  .  .  .  .  . ");
}

TEST_F(MenusTest, FindWithoutMatchSaysNotFound) {
  keys().type("K9XYZ\r");
  FindStation(st());
  // -1 in both cursors means no match in either table; 0 would not do, since it is the own
  // station's slot in the position table.
  EXPECT_EQ(st().CurPos, -1);
  EXPECT_EQ(st().CurLatest, -1);
  EXPECT_NE(screen().text_row(st().screen.Lines - 2).find("STATION K9XYZ NOT FOUND!"), std::string::npos);
}

TEST_F(MenusTest, FindGridSquareCentresTheView) {
  st().view.range = 2048;
  // The leading '[' asks for a grid square instead of a call. FN31pr has its centre near 41.73
  // north and 72.71 west, and the small letters of the last pair are accepted.
  keys().type("[FN31pr\r");
  FindStation(st());
  EXPECT_NEAR(st().view.lat, 41.7, 0.05);
  EXPECT_NEAR(st().view.lon, 72.7, 0.1);
  // The range comes down from 2048 as well, so the square is not lost in a very wide view.
  EXPECT_EQ(st().view.range, 512);
}

}  // namespace
}  // namespace kivu
