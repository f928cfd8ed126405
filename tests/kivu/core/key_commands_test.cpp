/*
 * Sends single keys through DispatchKey and checks what they change in the station: view, cursor,
 * hooked entry, position list, screen page and notices. The fixture puts the station on the map
 * page with its own position in slot 0 and three heard stations in slots 1 to 3. A key can arrive
 * as a break key, through KeyQueue or from the keyboard, and one call takes one command. Commands
 * that ask a question read the answer within that same call, so their tests queue the answer
 * beforehand.
 */
#include "kivu/app/key_commands.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "kivu/station/display_routines.h"
#include "kivu/model/station.h"
#include "shared/platform/keys.h"
#include "shared/text/basic.h"
#include "tests/kivu/recording_port.h"
#include "tests/kivu/station_fixture.h"

namespace kivu {
namespace {

namespace keys = platform::keys;
using testing::RecordingPort;

// A P-list record of a heard station: name, mark, kind "@", a time, the
// position texts and the symbol "/>".
Line80 Entry(const std::string& name, const std::string& lat, const std::string& lon, char mark = ' ') {
  // The columns count from 1: name in 1 to 9, mark in 10, kind in 11, time in 12 to 18, latitude
  // in 19 to 26 and longitude in 28 to 36. Tests that set column 10 or 11 rely on this, and resize
  // also cuts a name longer than nine.
  std::string padded = name;
  padded.resize(9, ' ');
  return Line80(padded + mark + "@121212z" + lat + "/" + lon + ">");
}

// West longitudes and north latitudes are positive in the view and cursor, so slot 3 with
// "3900.00S" and "01000.00E" lies at -39, -10. PosCount is 3 although four slots are filled,
// because slot 0 is not counted.
class KeyCommandsTest : public testing::StationTest {
 protected:
  KeyCommandsTest() {
    st().screen.CurrentPage = Page::kMap;
    st().view = {40, 90, 64};
    st().ZoomRange = 64;
    st().CursorLat = 40;
    st().CursorLon = 90;
    StationTables& t = st().tables;
    t.PosList[0] = Entry("N0CALL", "4000.00N", "09000.00W");
    t.PosList[1] = Entry("W1AAA", "4100.00N", "09100.00W");
    t.PosList[2] = Entry("W2BBB", "4200.00N", "09200.00W");
    t.PosList[3] = Entry("W3CCC", "3900.00S", "01000.00E");
    t.PosCount = 3;
    auto port = std::make_unique<RecordingPort>(devices().clock);
    // The raw pointer is taken before the move. The device list owns the port from then on, so
    // port_ is valid only while that entry of ports stays in place.
    port_ = port.get();
    devices().ports[0] = std::move(port);
  }

  // For commands that need no further input. Where a question follows, the key and its answer are
  // pushed first and DispatchKey is called directly.
  void Press(const std::string& key) {
    keyboard().push(key);
    DispatchKey(st());
  }
  std::string Row(int row) { return screen().text_row(row); }

  RecordingPort* port_ = nullptr;
};

// What a key that does nothing must leave alone.
struct Snapshot {
  std::uint64_t screen_generation = 0;
  std::size_t tones = 0;
  std::string sent;
  float lat = 0, lon = 0, range = 0, zoom = 0, cursor_lat = 0, cursor_lon = 0, last_device_read = 0;
  int hooked = 0, cur_pos = 0, pos_count = 0, alarm = 0;
  bool qrt = false, dozing = false, perspective = false, border = false, netcon = false, quitting = false;
  Page page = Page::kOther;
  JustFilter filter;
  std::string break_key;
  // Compares member by member, floats exactly. A new member must also be filled in Take, or it
  // would compare its default with its default and notice nothing.
  bool operator==(const Snapshot&) const = default;
};

Snapshot Take(Station& st, RecordingPort* port, std::size_t tones) {
  Snapshot s;
  s.screen_generation = st.platform.screen->generation();
  s.tones = tones;
  s.sent = port->sent();
  // The two tie lists are matched by position. Swapping two names of the same type still compiles
  // and would put a value in the wrong member.
  std::tie(s.lat, s.lon, s.range, s.zoom) = std::tie(st.view.lat, st.view.lon, st.view.range, st.ZoomRange);
  std::tie(s.cursor_lat, s.cursor_lon) = std::tie(st.CursorLat, st.CursorLon);
  s.last_device_read = st.periodic.LastDeviceRead;
  std::tie(s.hooked, s.cur_pos, s.pos_count, s.alarm) =
      std::tie(st.Hooked, st.CurPos, st.tables.PosCount, st.periodic.AlarmStation);
  std::tie(s.qrt, s.dozing, s.perspective, s.border, s.netcon, s.quitting) =
      std::tie(st.Qrt, st.screen.Dozing, st.Perspective, st.BorderMode, st.NetconOn, st.Quitting);
  std::tie(s.page, s.filter, s.break_key) = std::tie(st.screen.CurrentPage, st.DisplayFilter, st.keys.BreakKey);
  return s;
}

class KeyCommandsNothingTest : public KeyCommandsTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(KeyCommandsNothingTest, ChangesNothingButTheLastKey) {
  // These values differ from the cleared state, so a key that released the hook, the alarm or the
  // filter would show up in the comparison.
  st().Hooked = 2;
  st().CurPos = 2;
  st().periodic.AlarmStation = 2;
  st().periodic.LastDeviceRead = 100;
  st().DisplayFilter = JustFilter{JustClass::kWeather, ""};
  const Snapshot before = Take(st(), port_, tones().tones.size());
  // Moves the time on after the snapshot, so that LastKeyTime has to come from this key press. The
  // snapshot leaves LastKey and LastKeyTime out because they are meant to change.
  devices().clock.advance(3);
  st().keys.KeyQueue = GetParam();
  DispatchKey(st());
  EXPECT_EQ(Take(st(), port_, tones().tones.size()), before);
  EXPECT_EQ(st().keys.LastKey, textutil::Ucase(GetParam()));
  EXPECT_EQ(st().keys.LastKeyTime, devices().clock.timer());
}

// The digits are here because no view is stored for them in this fixture; with one stored they
// would recall it. Strings holding a zero character are built with an explicit length, since a
// plain literal would end at the first zero.
INSTANTIATE_TEST_SUITE_P(
    KeyCommandsUnknown, KeyCommandsNothingTest,
    ::testing::Values("Z", "z", "1", "7", "*", "=", "!", "\x01", "\x02", "\x1a", "\n", "\x7f", "\x80", "\xe9", "\xff",
                      std::string(1, '\0'), keys::Extended(0), keys::Extended(1), keys::Extended(keys::kDel),
                      keys::Extended(keys::kShiftF1 + 5), keys::Extended(keys::kCtrlLeft), keys::Extended(200),
                      keys::Extended(255), "ABC", std::string("\0\0\0", 3)));

TEST_F(KeyCommandsTest, WithoutAKeyNothingHappens) {
  st().keys.LastKey = "X";
  st().keys.LastKeyTime = 5;
  DispatchKey(st());
  EXPECT_EQ(st().keys.LastKey, "X");
  EXPECT_EQ(st().keys.LastKeyTime, 5);
}

// One arrangement of the three key sources. typed_key_left says whether the keyboard still holds
// its key after a single dispatch.
struct SourceCase {
  std::string queue, break_key, typed;
  std::string last_key;
  bool typed_key_left;
};

class KeyCommandsSourceTest : public KeyCommandsTest, public ::testing::WithParamInterface<SourceCase> {};

TEST_P(KeyCommandsSourceTest, BreakKeyWinsOverTheMouseKeyWhichWinsOverTheKeyboard) {
  const SourceCase& c = GetParam();
  st().keys.KeyQueue = c.queue;
  st().keys.BreakKey = c.break_key;
  if (!c.typed.empty()) keyboard().push(c.typed);
  DispatchKey(st());
  EXPECT_EQ(st().keys.LastKey, c.last_key);
  EXPECT_EQ(st().keys.BreakKey, "");
  // KeyQueue is empty even when the break key won: with "L" queued and "P" as break key, P is
  // carried out and L is dropped, while a typed H stays for the next call.
  EXPECT_EQ(st().keys.KeyQueue, "");
  EXPECT_EQ(!keyboard().empty(), c.typed_key_left);
}

INSTANTIATE_TEST_SUITE_P(KeyCommandsSources, KeyCommandsSourceTest,
                         ::testing::Values(SourceCase{"", "", "h", "H", false}, SourceCase{"L", "", "H", "L", true},
                                           SourceCase{"L", "P", "H", "P", true}, SourceCase{"", "P", "H", "P", true},
                                           SourceCase{"", "P", "", "P", false}));

// The key typed after the one that stopped a drawing is the next command,
// not lost: "P" stopped the drawing, "H" and "L" follow in turn.
TEST_F(KeyCommandsTest, TheKeysTypedAfterABreakKeyFollowIt) {
  st().keys.BreakKey = "P";
  keyboard().push("h");
  keyboard().push("L");
  std::string order;
  // Three keys and four passes: the last pass finds no key. Clearing LastKey after each pass keeps
  // that one from adding "L" a second time.
  for (int pass = 0; pass < 4; ++pass) {
    DispatchKey(st());
    order += st().keys.LastKey;
    st().keys.LastKey.clear();
  }
  EXPECT_EQ(order, "PHL");
}

TEST_F(KeyCommandsTest, DigitKeysRecallTheirStoredViewWhenItHasALatitude) {
  st().DigitViews[3] = {45.5f, 100.25f, 128};
  st().DigitViews[5] = {0, 100, 128};
  // A negative latitude counts as stored, so only exactly 0 marks an empty slot.
  st().DigitViews[7] = {-10, 5, 16};
  Press("3");
  EXPECT_EQ(std::tie(st().view.lat, st().view.lon, st().view.range), std::make_tuple(45.5f, 100.25f, 128.0f));
  Press("5");
  EXPECT_EQ(st().view.lat, 45.5f) << "a view with latitude 0 is not stored";
  Press("7");
  EXPECT_EQ(std::tie(st().view.lat, st().view.lon, st().view.range), std::make_tuple(-10.0f, 5.0f, 16.0f));
}

TEST_F(KeyCommandsTest, EndRestoresTheSavedView) {
  st().SavedView = {10, 20, 256};
  Press(keys::Extended(keys::kEnd));
  EXPECT_EQ(std::tie(st().view.lat, st().view.lon, st().view.range), std::make_tuple(10.0f, 20.0f, 256.0f));
}

TEST_F(KeyCommandsTest, F6TogglesQrtAndYThePerspectiveView) {
  Press(keys::Extended(keys::kF6));
  Press("y");
  EXPECT_TRUE(st().Qrt);
  EXPECT_TRUE(st().Perspective);
  Press(keys::Extended(keys::kF6));
  Press("Y");
  EXPECT_FALSE(st().Qrt);
  EXPECT_FALSE(st().Perspective);
}

TEST_F(KeyCommandsTest, F8MakesTheNextPassReadThePortTwoDevice) {
  st().periodic.LastDeviceRead = 100;
  Press(keys::Extended(keys::kF8));
  EXPECT_EQ(st().periodic.LastDeviceRead, 0);
}

// F8: the next main-loop pass reads the GPS or the port-2 device at once.
TEST_F(KeyCommandsTest, F8HasThePort2DeviceReadAtOnce) {
  st().periodic.LastDeviceRead = 100;
  st().periodic.LastSampleTime = 100;
  // Blanks the bottom row first, so a note found there afterwards could only come from F8.
  ShowBottom(st(), "", 0);
  Press(keys::Extended(keys::kF8));
  EXPECT_EQ(st().periodic.LastDeviceRead, 0);
  EXPECT_EQ(st().periodic.LastSampleTime, 0);
  EXPECT_EQ(Row(st().screen.Lines).find("not available yet"), std::string::npos);
}

TEST_F(KeyCommandsTest, F3HalvesAndF4DoublesTheZoomRange) {
  Press(keys::Extended(keys::kF3));
  EXPECT_EQ(st().ZoomRange, 32);
  Press(keys::Extended(keys::kF4));
  Press(keys::Extended(keys::kF4));
  EXPECT_EQ(st().ZoomRange, 128);
}

TEST_F(KeyCommandsTest, F10DozesOnAClearedTextPage) {
  // A hooked entry is set up to show that leaving the map for the doze page releases it.
  st().Hooked = 1;
  screen().locate(5, 5);
  screen().print("MAP LABEL");
  Press(keys::Extended(keys::kF10));
  EXPECT_TRUE(st().screen.Dozing);
  EXPECT_EQ(st().screen.CurrentPage, Page::kDoze);
  EXPECT_EQ(Row(5), std::string(80, ' '));
  EXPECT_EQ(screen().text_at(1, 60, 20), " SCREEN is DOZing...");
  EXPECT_EQ(st().Hooked, -1) << "off the map nothing stays hooked";

  Press(keys::Extended(keys::kF10));  // the latest page, still dozing
  EXPECT_TRUE(st().screen.Dozing);
  EXPECT_EQ(st().screen.CurrentPage, Page::kDoze);
}

TEST_F(KeyCommandsTest, SpaceWakesTheScreenAndEndsTheMapModes) {
  Press(keys::Extended(keys::kF10));
  // Moved away from the fixture's 64 so that the reset by the space key can be seen.
  st().ZoomRange = 8;
  st().BorderMode = true;
  st().DisplayFilter = JustFilter{JustClass::kWeather, ""};
  Press(" ");
  EXPECT_FALSE(st().screen.Dozing);
  EXPECT_FALSE(st().BorderMode);
  EXPECT_EQ(st().DisplayFilter, JustFilter{});
  EXPECT_EQ(st().ZoomRange, 64);
  EXPECT_FALSE(st().screen.MapImageStale) << "waking cleared both pages, so the map is drawn again";
  EXPECT_EQ(screen().visible_page(), 1);
}

TEST_F(KeyCommandsTest, SpaceShowsPageOneWhenItHoldsACurrentMap) {
  screen().screen_mode(9);
  st().screen.CurrentPage = Page::kLatest;
  // Says that page 1 still holds a usable map, which is the condition for showing it. In the
  // dozing test above the map has to be drawn anew instead.
  st().screen.MapImageStale = false;
  Press(" ");
  EXPECT_EQ(screen().visible_page(), 1);
  EXPECT_EQ(st().screen.ShownPage, 1);
  EXPECT_EQ(st().screen.CurrentPage, Page::kMap);
}

struct SelectCase {
  float cursor_lat, cursor_lon, range;
  int slot;  // expected CurPos and Hooked, -1 none
};

class KeyCommandsSelectTest : public KeyCommandsTest, public ::testing::WithParamInterface<SelectCase> {};

// Latitude and longitude must each lie within the tolerance. At range 64 it is 64 * 0.0008 =
// 0.0512 degrees, so 42.05 finds the entry at 42 and 42.06 does not; at range 128 it is 0.1024 and
// 42.06 is found.
TEST_P(KeyCommandsSelectTest, EnterOnTheMapTakesTheEntryWithinRangeTimes0008Degrees) {
  const SelectCase& c = GetParam();
  st().CursorLat = c.cursor_lat;
  st().CursorLon = c.cursor_lon;
  st().view.range = c.range;
  Press("\r");
  EXPECT_EQ(st().CurPos, c.slot);
  EXPECT_EQ(st().Hooked, c.slot);
}

// In the last case the tolerance is 2048 * 0.0008 = 1.6384 degrees. Slot 1 lies exactly under the
// cursor, but the search runs down from slot 3 and slot 2, one degree off, is met first.
INSTANTIATE_TEST_SUITE_P(KeyCommandsSelect, KeyCommandsSelectTest,
                         ::testing::Values(SelectCase{42, 92, 64, 2}, SelectCase{42.05f, 92, 64, 2},
                                           SelectCase{42.06f, 92, 64, -1}, SelectCase{42, 91.94f, 64, -1},
                                           SelectCase{42.06f, 92, 128, 2}, SelectCase{-39, -10, 64, 3},
                                           SelectCase{40.01f, 89.99f, 64, 0}, SelectCase{41, 91, 2048, 2}));

TEST_F(KeyCommandsTest, EnterSearchesFromTheLastEntryDown) {
  // 0.01 minutes is about 0.00017 degrees, so slots 1 and 2 are both within reach of the cursor.
  st().tables.PosList[1] = Entry("W1AAA", "4200.01N", "09200.01W");
  st().CursorLat = 42;
  st().CursorLon = 92;
  Press("\r");
  EXPECT_EQ(st().CurPos, 2);
}

TEST_F(KeyCommandsTest, EnterOnTheHookedEntryReleasesItAndClearsTheAlarm) {
  st().CursorLat = 42;
  st().CursorLon = 92;
  Press("\r");
  ASSERT_EQ(st().Hooked, 2);
  st().periodic.AlarmStation = 2;
  Press("\r");
  // CurPos and Hooked part here: the entry stays selected, so a command such as D still has its
  // target, while the hook and the alarm go.
  EXPECT_EQ(st().CurPos, 2);
  EXPECT_EQ(st().Hooked, -1);
  EXPECT_EQ(st().periodic.AlarmStation, -1);
}

TEST_F(KeyCommandsTest, EnterWithNothingAtTheCursorSaysSoAndClearsTheHook) {
  screen().screen_mode(9);
  screen().locate(25, 1);
  screen().print("old bottom line");
  st().Hooked = 1;
  st().CurPos = 1;
  st().CursorLat = 10;
  Press("\r");
  EXPECT_EQ(st().Hooked, -1);
  EXPECT_EQ(st().CurPos, -1);
  EXPECT_EQ(screen().text_at(22, 1, 16), "Nothing found...");
  EXPECT_EQ(screen().point(0, 21 * 14), 10) << "framed in colour 10";
  EXPECT_EQ(Row(25), std::string(80, ' '));
}

TEST_F(KeyCommandsTest, EnterOffTheMapSelectsNothingAtTheCursor) {
  st().screen.CurrentPage = Page::kOther;
  // The cursor is put exactly on slot 2, which the same key would select on the map page.
  st().CursorLat = 42;
  st().CursorLon = 92;
  Press("\r");
  EXPECT_EQ(st().CurPos, -1);
}

TEST_F(KeyCommandsTest, GHooksTheLastTrackedEntry) {
  // Slots 1 and 3 both get the tracked mark in column 10, and the higher slot has to win.
  st().tables.PosList[1].setCol(10, 'T');
  st().tables.PosList[3].setCol(10, 'T');
  Press("g");
  EXPECT_EQ(st().Hooked, 3);
  EXPECT_EQ(st().CurPos, 3);
  EXPECT_EQ(std::tie(st().CursorLat, st().CursorLon), std::make_tuple(-39.0f, -10.0f));
  EXPECT_EQ(st().view.lat, 40) << "on the map the view stays";
}

TEST_F(KeyCommandsTest, GWithoutATrackedEntryTakesTheOwnPosition) {
  st().CursorLat = 12;
  Press("G");
  EXPECT_EQ(st().Hooked, 0);
  EXPECT_EQ(std::tie(st().CursorLat, st().CursorLon), std::make_tuple(40.0f, 90.0f));
}

TEST_F(KeyCommandsTest, GOffTheMapCentresTheViewWithRangeAtMost32) {
  st().tables.PosList[2].setCol(10, 'T');
  st().screen.CurrentPage = Page::kLatest;
  Press("G");
  // The range of 64 is brought down to 32, while the 16 set next is already below the limit and is
  // kept.
  EXPECT_EQ(std::tie(st().view.lat, st().view.lon, st().view.range), std::make_tuple(42.0f, 92.0f, 32.0f));
  st().view.range = 16;
  Press("G");
  EXPECT_EQ(st().view.range, 16);
}

TEST_F(KeyCommandsTest, DDeletesTheSelectedEntry) {
  st().CurPos = 2;
  Press("D");
  EXPECT_EQ(st().tables.PosCount, 2);
  // The entries above the deleted one move down, so W3CCC goes from slot 3 to slot 2. CurPos is
  // reset to -1 and does not pass to the entry that moved in.
  EXPECT_EQ(st().tables.PosList[2].cols(1, 5), "W3CCC");
  EXPECT_EQ(st().CurPos, -1);
}

TEST_F(KeyCommandsTest, DWithoutASelectionOrOnTheOwnPositionDeletesNothing) {
  // No selection, the own position in slot 0, and a slot just past PosCount.
  for (int selected : {-1, 0, 4}) {
    st().CurPos = selected;
    Press("D");
    EXPECT_EQ(st().tables.PosCount, 3) << "selected " << selected;
  }
}

TEST_F(KeyCommandsTest, DOffersAnOwnObjectForAKill) {
  st().tables.PosList[2].setCol(11, '+');
  st().CurPos = 2;
  keyboard().push("D");
  // The reply to the kill question has to be waiting already. The object then stays in the list,
  // and only its kind in column 11 turns from "+" to "_".
  keyboard().push("y");
  DispatchKey(st());
  EXPECT_EQ(st().tables.PosCount, 3);
  EXPECT_EQ(st().tables.PosList[2].col(11), '_');
}

TEST_F(KeyCommandsTest, CtrlNAsksTheCyclePeriodAndCautions) {
  keyboard().push(keys::Ctrl('N'));
  type("30\r");
  DispatchKey(st());
  EXPECT_TRUE(st().NetconOn);
  EXPECT_EQ(st().NetconCycle, 30);
  EXPECT_EQ(Row(25), " ***  CAUTION!  NETCON is enabled!  You control ALL POSITS!  (^N to cancel)  ***");
  // Switching off asks for no period, so the key alone is enough.
  Press(keys::Ctrl('N'));
  EXPECT_FALSE(st().NetconOn);
}

TEST_F(KeyCommandsTest, OffTheMapNothingStaysHookedAndTheMapModesEnd) {
  st().Hooked = 2;
  st().BorderMode = true;
  st().DisplayFilter = JustFilter{JustClass::kWeather, ""};
  // Z has no command of its own, so whatever changes here comes from the page check that goes with
  // each key press.
  Press("Z");
  EXPECT_EQ(st().Hooked, 2) << "on the map they stay";
  st().screen.CurrentPage = Page::kLatest;
  Press("Z");
  EXPECT_EQ(st().Hooked, -1);
  EXPECT_FALSE(st().BorderMode);
  EXPECT_EQ(st().DisplayFilter, JustFilter{});
}

TEST_F(KeyCommandsTest, AfterEveryKeyTheConnectedNoticeAndTheGameLineShow) {
  st().Connected = true;
  st().settings.GameMode = true;
  st().GameMyMove = 3;
  st().GameHisMove = 12;
  Press("Z");
  EXPECT_EQ(screen().text_at(1, 17, 30), " YOU MAY BE STILL CONNECTED...");
  // The game line is padded to the full 27 columns of the corner note, which starts in column 54.
  EXPECT_EQ(screen().text_at(2, 54, 27), "My Move # 3    His # 12    ");
}

TEST_F(KeyCommandsTest, ANewBulletinIsRecalledWithTone8AtMostEvery10Seconds) {
  st().NewBulletin = true;
  Press("Z");
  EXPECT_EQ(screen().text_at(1, 18, 23), "NEW BULLETIN! CK B-PAGE");
  ASSERT_EQ(tones().tones.size(), 3u);
  EXPECT_EQ(tones().tones[0].frequency_hz, 200);
  devices().clock.advance(8);
  Press("Z");
  EXPECT_EQ(tones().tones.size(), 3u);
  // 8 + 2 makes exactly 10 seconds since the first recall, which is enough for the next one. Each
  // recall adds three tones, so the count goes from 3 to 6.
  devices().clock.advance(2);
  Press("Z");
  EXPECT_EQ(tones().tones.size(), 6u);
}

TEST_F(KeyCommandsTest, ARemoteInhibitIsRecalledInPlaceOfTheBulletinNote) {
  st().periodic.TxInhibit = true;
  Press("Z");
  // The text starts in column 18 because the top note begins in column 17 with a blank. Its 33
  // characters and that blank fill the note's 34 columns.
  EXPECT_EQ(screen().text_at(1, 18, 33), "NET MINIMIZED!  Overide with C-X)");
  EXPECT_EQ(tones().tones.size(), 3u);
}

}  // namespace
}  // namespace kivu
