/*
 * Checks the line at the top of the screen that shows the clock and the time left to the next
 * transmissions, together with the work done when it is updated: sending queued queries, reporting
 * a missed digipeat and showing the mode box. The text functions are tested directly, the rest by
 * setting times relative to the clock, calling UpdateModeLine and reading the screen or the
 * recorded port output. Due times are clock readings in seconds, so a test that moves the clock
 * also changes what is due.
 */
#include "kivu/ui/mode_line.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "kivu/model/station.h"
#include "kivu/ui/tnc_setup.h"
#include "tests/kivu/recording_port.h"
#include "tests/kivu/station_fixture.h"

namespace kivu {
namespace {

using testing::RecordingPort;
using testing::StationTest;

struct CountdownCase {
  float seconds_left;
  std::string shown;
};

TEST(CountdownTextTest, SecondsMinutesAndTensOfMinutesMarks) {
  // Below 60 the seconds are shown, and below 600 whole minutes with "m". From ten minutes on, a
  // mark stands for the tens and one digit for the units: 719 s is 11 minutes, shown as '1. The
  // last mark covers everything from 50 minutes up, so 3600 s, 60 minutes, shows it with a 0. The
  // literals are split after \xF0 and \xAF because a hex escape would otherwise take in the digit
  // that follows.
  const std::vector<CountdownCase> cases = {
      {-12, "0"},      {0, "0"},        {5.9f, "5"},     {59.9f, "59"},   {60, "1m"},
      {125, "2m"},     {599, "9m"},     {600, "'0"},     {719, "'1"},     {1199, "'9"},
      {1200, "\"0"},   {1799, "\"9"},   {1800, "\xF0" "0"}, {2399, "\xF0" "9"}, {2400, "f0"},
      {2999, "f9"},    {3000, "\xAF" "0"}, {3600, "\xAF" "0"}, {5999, "\xAF" "9"}, {86399, "\xAF" "9"},
  };
  for (const CountdownCase& c : cases) EXPECT_EQ(CountdownText(c.seconds_left), c.shown) << c.seconds_left;
}

// A countdown that never falls due or went wrong (a zero or negative time
// between packets) shows as the longest or as due, never overflowing.
TEST(CountdownTextTest, CountdownsOutsideAnyIntervalAreHeld) {
  // Converting an infinite, NaN or huge float to an integer is undefined, so these values have to
  // be caught first. Negative ones and NaN show as due, and the large ones share one fixed longest
  // text.
  const std::vector<CountdownCase> cases = {
      {-std::numeric_limits<float>::infinity(), "0"}, {-3e38f, "0"}, {std::nanf(""), "0"},
      {3e38f, "\xAF" "6"}, {std::numeric_limits<float>::infinity(), "\xAF" "6"},
  };
  for (const CountdownCase& c : cases) EXPECT_EQ(CountdownText(c.seconds_left), c.shown) << c.seconds_left;
}

class ModeLineTest : public StationTest {
 protected:
  ModeLineTest() {
    auto port = std::make_unique<RecordingPort>(devices().clock);
    // Taken before the move, after which the devices own the port and this pointer only looks at
    // it.
    port_ = port.get();
    devices().ports[0] = std::move(port);
    st().stamps.LocalStamp = "221200";
    st().stamps.ZuluStamp = "221700z";
  }
  // The clock's reading starts again at midnight, so times built from it must not be compared
  // across that point by plain subtraction.
  float now_s() { return st().platform.clock.timer(); }
  RecordingPort& port() { return *port_; }

 private:
  RecordingPort* port_ = nullptr;
};

TEST_F(ModeLineTest, CountdownsOfStatusPositionObjectsAndMessages) {
  st().tx.NextStatusTime = now_s() + 45;
  st().tx.NextPositTime = now_s() + 125.5f;
  // The text is filled up to 15 columns, so a shorter one wipes out a longer one drawn before it.
  EXPECT_EQ(CountdownsText(st()), "S45 P2m        ");
  // As the object and message sending leave them.
  st().tx.ObjectsExist = true;
  // 700 s is 11 whole minutes, so the objects show as '1, the mark for ten followed by a one.
  st().tx.ObjectsDueTime = now_s() + 700;
  st().tx.MessagesPending = true;
  st().tx.MessagesDueTime = now_s() + 5;
  EXPECT_EQ(CountdownsText(st()), "S45 P2m O'1 M5 ");
  // Switching transmission off hides only the message countdown in this text; the other three
  // remain.
  st().XmtEnabled = false;
  EXPECT_EQ(CountdownsText(st()), "S45 P2m O'1    ");
}

TEST_F(ModeLineTest, TheTopRowShowsTheClockAndCountdowns) {
  st().tx.NextStatusTime = now_s() + 8;
  st().tx.NextPositTime = now_s() + 2;
  UpdateModeLine(st());
  EXPECT_EQ(screen().text_at(1, 52, 29), "At 1200  ToGo:S8  P2         ");
  // This pixel is just left of the text, which starts at x = 51 * 8 = 408. It shows the background
  // colour, 12 with transmission on and 13 with it off.
  EXPECT_EQ(screen().point(404, 5), 12);
  st().XmtEnabled = false;
  st().settings.ClockIsUtc = true;
  UpdateModeLine(st());
  EXPECT_EQ(screen().text_at(1, 52, 14), "At 1200z OFF! ");
  EXPECT_EQ(screen().point(404, 5), 13);
}

TEST_F(ModeLineTest, WithoutATncNoCountdownsShow) {
  st().settings.TncPresent = false;
  UpdateModeLine(st());
  EXPECT_EQ(screen().text_at(1, 52, 29), "At 1200                      ");
}

TEST_F(ModeLineTest, AQueuedQueryIsSentOnce) {
  st().tx.QueuedQuery = "?KIVU?";
  st().tx.QuerySends = 1;
  UpdateModeLine(st());
  EXPECT_EQ(port().sent(), "?KIVU?\r");
  EXPECT_EQ(st().tx.QuerySends, 0);
  // The port keeps everything it was sent, so unchanged output after a second update proves that
  // the query did not go out again.
  UpdateModeLine(st());
  EXPECT_EQ(port().sent(), "?KIVU?\r");
  EXPECT_EQ(screen().text_at(1, 60, 6), " ToGo:");
}

TEST_F(ModeLineTest, ListPagesGetTheirTimeStampAgain) {
  st().screen.CurrentPage = Page::kPositions;
  UpdateModeLine(st());
  EXPECT_EQ(screen().text_at(4, 12, 7), "221700z");
  // The stamp sits in column 12 on the positions page and column 19 on the latest page. Without
  // clearing, the first one would still be there when column 12 is checked for blanks.
  screen().cls();
  st().screen.CurrentPage = Page::kLatest;
  UpdateModeLine(st());
  EXPECT_EQ(screen().text_at(4, 19, 7), "221700z");
  EXPECT_EQ(screen().text_at(4, 12, 7), "       ");
}

TEST_F(ModeLineTest, APendingTimeSyncIsRemindedAtTheTop) {
  st().settings.TimeSyncRequest = true;
  UpdateModeLine(st());
  EXPECT_EQ(screen().text_at(1, 18, 28), "WAITING FOR NEXT GPS TIME...");
}

// A query is left waiting on purpose: dozing must hold back the transmission as well as the
// drawing.
TEST_F(ModeLineTest, NothingIsShownWhileDozing) {
  st().screen.Dozing = true;
  st().tx.QueuedQuery = "?KIVU?";
  st().tx.QuerySends = 1;
  UpdateModeLine(st());
  EXPECT_EQ(screen().text_row(1), std::string(80, ' '));
  EXPECT_EQ(port().sent(), "");
}

constexpr const char* kNoDigipeat = " KIVU did not see a DIGIpeat of your last packet...  ";

TEST_F(ModeLineTest, AMissedDigipeatIsReportedOnceAnHour) {
  devices().clock.advance(100);
  st().link.PathInForce = " VIA RELAY,WIDE";
  // The check has been waiting 14 s, and the station's own packet was last heard 30 s ago, before
  // the check was set, so no repeat has been heard since.
  st().tx.DigiCheckTime = now_s() - 14;
  st().decode.LastOwnHeard = now_s() - 30;
  UpdateModeLine(st());
  EXPECT_EQ(screen().text_at(25, 1, 53), kNoDigipeat);
  EXPECT_EQ(screen().point(408, 24 * 14), 12);
  // Moving the check an hour ahead is what limits the report to once an hour; 20 s later it is not
  // due and the cleared row stays blank.
  EXPECT_FLOAT_EQ(st().tx.DigiCheckTime, now_s() + 3600);
  screen().cls();
  devices().clock.advance(20);
  UpdateModeLine(st());
  EXPECT_EQ(screen().text_row(25), std::string(80, ' '));
}

// A check can run without a report, so the two results are kept apart: hearing the own packet
// moves the check on but shows nothing.
struct DigiCase {
  const char* name;
  std::function<void(Station&)> configure;
  bool checked;  // the check ran (pushed an hour ahead)
  bool shown;
};

TEST_F(ModeLineTest, TheDigipeatCheckNeedsTransmittingAPathAndTime) {
  // The base state is a missed digipeat, as the last case shows, and each other case changes one
  // thing. A wait of 12 s is too short where 14 s is enough, and a check time of 0 means that
  // nothing has been sent.
  const std::vector<DigiCase> cases = {
      {"own packet heard lately", [](Station& s) { s.decode.LastOwnHeard = s.platform.clock.timer() - 10; }, true, false},
      {"meteor scatter", [](Station& s) { s.settings.MeteorScatter = true; }, true, false},
      {"too soon", [](Station& s) { s.tx.DigiCheckTime = s.platform.clock.timer() - 12; }, false, false},
      {"short path", [](Station& s) { s.link.PathInForce = " VIA X"; }, false, false},
      {"gate path", [](Station& s) { s.link.PathInForce = " VIA GATE,WIDE"; }, false, false},
      {"transmit off", [](Station& s) { s.XmtEnabled = false; }, false, false},
      {"no tnc", [](Station& s) { s.settings.TncPresent = false; }, false, false},
      {"nothing sent yet", [](Station& s) { s.tx.DigiCheckTime = 0; }, false, false},
      {"missed", [](Station&) {}, true, true},
  };
  devices().clock.advance(100);
  for (const DigiCase& c : cases) {
    screen().cls();
    // Settings are replaced as a whole, but the transmit switch, path and times live outside them
    // and have to be put back separately after the previous case.
    st().settings = Settings();
    st().XmtEnabled = true;
    st().link.PathInForce = " VIA RELAY,WIDE";
    st().tx.DigiCheckTime = now_s() - 14;
    st().decode.LastOwnHeard = now_s() - 30;
    c.configure(st());
    const float before = st().tx.DigiCheckTime;
    UpdateModeLine(st());
    // A changed due time is the visible sign that the check ran.
    EXPECT_EQ(st().tx.DigiCheckTime != before, c.checked) << c.name;
    EXPECT_EQ(screen().text_at(25, 1, 53) == kNoDigipeat, c.shown) << c.name;
  }
}

// The clock reads 86395 when the check is set and 25 when it is looked at. Plain subtraction gives
// -86370, which would never be due; counted across midnight the wait is 30 s.
TEST_F(ModeLineTest, TheCheckCountsAcrossMidnight) {
  devices().clock.advance(12 * 3600 - 5);  // 23:59:55
  st().link.PathInForce = " VIA RELAY,WIDE";
  st().tx.DigiCheckTime = now_s();
  st().decode.LastOwnHeard = now_s();
  devices().clock.advance(30);  // 00:00:25
  UpdateModeLine(st());
  EXPECT_EQ(screen().text_at(25, 1, 53), kNoDigipeat);
}

struct ModeCase {
  const char* name;
  std::function<void(Station&)> configure;
  std::string shown;
};

TEST_F(ModeLineTest, TheModeBoxShowsTheLastModeInForce) {
  // Several cases switch on two modes to fix which one wins: special over DX cluster, the NMEA log
  // over master, the alternate net over space, and meteor scatter over master. Printing replaces
  // the "Mode is set to" wording; flag 4 adds no name of its own, so the DX mode follows PRINT
  // directly.
  const std::vector<ModeCase> cases = {
      {"none", [](Station&) {}, ""},
      {"dx", [](Station& s) { s.settings.DxClusterMode = true; }, " Mode is set to  DXclustr"},
      {"special", [](Station& s) { s.settings.SpecialMode = true; s.settings.DxClusterMode = true; },
       " Mode is set to  SPECIAL "},
      {"slave", [](Station& s) { s.settings.NetRole = NetPart::kSlave; }, " Mode is set to  SLAVE   "},
      {"master", [](Station& s) { s.settings.NetRole = NetPart::kMaster; }, " Mode is set to  MASTER  "},
      {"nmea log", [](Station& s) { s.NmeaLog = true; s.settings.NetRole = NetPart::kMaster; }, " Mode is set to  NMEA LOG"},
      {"space", [](Station& s) { s.settings.SpaceMode = true; }, " Mode is set to  SPACE   "},
      {"space heard", [](Station& s) { s.settings.SpaceMode = true; s.tx.SpaceSuccess = true; },
       " Mode is set to  SUCCESS "},
      {"autospace", [](Station& s) { s.settings.SpaceAuto = true; }, " Mode is set to  AUTO!   "},
      {"alt net", [](Station& s) { s.settings.AltNetTo = "NETA"; s.settings.SpaceMode = true; },
       " Mode is set to  NETA"},
      {"print", [](Station& s) { s.settings.PrinterFlags = 1 | 2 | 64; }, "PRINT Blns,Msgs,Pos"},
      {"print without bulletins", [](Station& s) { s.settings.PrinterFlags = 8 | 32; }, "PRINT,Sta,Wx"},
      {"print and dx", [](Station& s) { s.settings.PrinterFlags = 4; s.settings.DxClusterMode = true; },
       "PRINTDXclustr"},
      {"meteor", [](Station& s) { s.settings.MeteorScatter = true; s.settings.MeteorSector = 2;
                                  s.settings.MeteorDuty = 10; s.settings.NetRole = NetPart::kMaster; },
       "MScat Sectr 2 10% Secs 00"},
  };
  for (const ModeCase& c : cases) {
    // Every case starts from default settings. NmeaLog and SpaceSuccess are kept elsewhere, so
    // they are reset by hand.
    st().settings = Settings();
    st().NmeaLog = false;
    st().tx.SpaceSuccess = false;
    c.configure(st());
    EXPECT_EQ(ModeBoxText(st()), c.shown) << c.name;
  }
}

TEST_F(ModeLineTest, TheGridModeNamesTheGridSquare) {
  st().settings.GridInTo = true;
  st().view.lat = 39.75f;
  st().view.lon = 104.99f;
  EXPECT_EQ(ModeBoxText(st()), " Mode is set to  GS=" + GridSquare(39.75f, 104.99f));
  // The line above uses GridSquare for its own expected value, so this one ties the result to a
  // known square. West longitude is positive here: 180 - 104.99 = 75.01 gives D and 7, and 39.75 +
  // 90 = 129.75 gives M and 9.
  EXPECT_EQ(GridSquare(39.75f, 104.99f).substr(0, 4), "DM79");
}

TEST_F(ModeLineTest, TheModeBoxIsACornerNoteInYellow) {
  st().settings.NetRole = NetPart::kMaster;
  UpdateModeLine(st());
  EXPECT_EQ(screen().text_at(2, 54, 27), " Mode is set to  MASTER    ");
  // The pixel lies in the first cell of the box, as column 54 starts at x = 53 * 8 = 424 and row 2
  // covers y from 14 to 27.
  EXPECT_EQ(screen().point(424, 20), 14);
}

}  // namespace
}  // namespace kivu
