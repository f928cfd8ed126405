/*
 * Checks the two status rows at the foot of the screen, first as plain strings and then as drawn
 * text and outlines. StatusRowA and StatusRowB build their text from the station's current state,
 * so a test changes a setting and asks for the row again. Several switches share one field, and
 * much of the checking is about which of them wins. DrawStatusLines puts both rows above the
 * prompt row, and the menu reminder fills the prompt row itself.
 */
#include "kivu/ui/status_rows.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "kivu/ui/text_layout.h"
#include "tests/kivu/station_fixture.h"

namespace kivu {
namespace {

using testing::StationTest;

class StatusRowsTest : public StationTest {
 protected:
  Settings& cfg() { return st().settings; }
};

TEST_F(StatusRowsTest, TheDefaultStationShowsEveryFieldInOrder) {
  // The whole row is compared, so a change in the width or order of one field shows up here first.
  // The offset from UTC shares the field with the 4800.
  EXPECT_EQ(StatusRowA(st()), "| TNC | 4800   0| 15 |filtrs 30/540|BEEP|MYA RELAY|   0|   0|   0|USA");
  EXPECT_EQ(StatusRowB(st()), " XMT | log | UP | DR | cw |PFL| BCNS |   VHF |FADE|VIA RELAY,WIDE");
}

TEST_F(StatusRowsTest, SwitchedFieldsShowTheirOtherForms) {
  cfg().DfOnTnc = TncDfUnit::kDfjr;
  cfg().ScreenSaver = true;
  cfg().WxLog = true;
  cfg().GateFilter = true;
  cfg().DirectOnly = true;
  cfg().DeviceRefresh = 5;
  cfg().DeviceTxPeriod = 60;
  cfg().DgpsForward = true;
  cfg().HfBand = true;
  cfg().AltPaths = {"", "RW", "WW", ""};
  // A percentage is shown by its last two digits, so 25 reads "RW25" and 100 reads "WW00". The
  // empty first path leaves blanks after MYA.
  cfg().AltPathPct = {0, 25, 100, 0};
  // Only the extension of the map list name reaches the row, here "WES".
  cfg().MapListName = "MAPLIST.WES";
  EXPECT_EQ(StatusRowA(st()), " DFj | TNC | SCRNSVR |LogW|GFL|DIRECT| 5/60|DGPS|MYA      |RW25|WW00|   0|WES");

  st().XmtEnabled = false;
  st().Qrt = true;
  st().UplinksOn = false;
  cfg().DeadReckoning = false;
  cfg().CwEnabled = true;
  // Capitals mean on for XMT, UP, DR, CW and FADE, but this field runs the other way: it shows
  // "pfl" with the fine filter set and "PFL" without it.
  st().plot.FinePositionFilter = true;
  cfg().SpecialMode = true;
  cfg().TwoPortTnc = true;
  st().periodic.GreyOut = false;
  cfg().TxPath = " VIA WIDE2-2";
  EXPECT_EQ(StatusRowB(st()), " xmt | QRT | up | dr | CW |pfl|*SPCL*| 2*HF  |fade|VIA WIDE2-2");
}

struct FieldCase {
  const char* name;
  std::function<void(Station&)> configure;
  std::string row_a_start;
};

TEST_F(StatusRowsTest, ThePortFieldShowsTheLastDeviceInTheOrder) {
  // Cases with two devices set fix the precedence: GPS is shown over DF, and DF over weather. A
  // paused GPS shows OFF in place of its name.
  const std::vector<FieldCase> cases = {
      {"gps and df", [](Station& s) { s.settings.AuxGps = true; s.settings.AuxDf = DfUnit::kDoppler; }, "| GPS "},
      {"ultimeter", [](Station& s) { s.settings.AuxWx = WxUnit::kUltimeter; }, "| WX  "},
      {"davis", [](Station& s) { s.settings.AuxWx = WxUnit::kDavisBarometer; }, "| DVS "},
      {"df and wx", [](Station& s) { s.settings.AuxWx = WxUnit::kUltimeter; s.settings.AuxDf = DfUnit::kPlain; }, "| DF  "},
      {"spm", [](Station& s) { s.settings.GpsOnTnc = true; }, "| SPM "},
      {"hsp", [](Station& s) { s.settings.HspMode = true; }, "| hsp "},
      {"hsp pico", [](Station& s) { s.settings.HspMode = true; s.settings.TncType = TncModel::kPico; }, "| pco "},
      {"streets", [](Station& s) { s.settings.StreetFileOut = true; }, "|STRTS"},
      {"arnav", [](Station& s) { s.settings.ArnavMode = true; }, "|ARNAV"},
      {"gps out", [](Station& s) { s.settings.AuxOutGga = true; }, "|G-OUT"},
      {"all gps out", [](Station& s) { s.settings.AuxOutGga = true; s.settings.OutNewGga = true; }, "|G-ALL"},
      {"gps paused", [](Station& s) { s.settings.AuxGps = true; s.GpsPaused = true; }, "| OFF "},
      {"dfsp on tnc", [](Station& s) { s.settings.DfOnTnc = TncDfUnit::kDfsp; }, " DFS | TNC "},
  };
  for (const FieldCase& c : cases) {
    // The cases share one station, so all settings go back to their defaults before each. The
    // pause flag lies outside Settings and has to be reset by itself.
    Settings fresh;
    st().settings = fresh;
    st().GpsPaused = false;
    c.configure(st());
    // Only the start is compared, over the length of the expected text, because a DF unit on the
    // TNC puts a field of its own in front.
    EXPECT_EQ(StatusRowA(st()).substr(0, c.row_a_start.size()), c.row_a_start) << c.name;
  }
}

TEST_F(StatusRowsTest, LaterSwitchesWinTheClockAndBeaconFields) {
  // No switch is turned off again in this test, so each expectation shows the newest one covering
  // those set before: offset, ground level, redraw, then lock.
  cfg().UtcOffset = -5;
  EXPECT_NE(StatusRowA(st()).find("| 4800  -5|"), std::string::npos);
  cfg().AvgGndLvl = 5280;
  EXPECT_NE(StatusRowA(st()).find("| AGL=5280|"), std::string::npos);
  cfg().TimedRedraw = true;
  EXPECT_NE(StatusRowA(st()).find("| REDRAW  |"), std::string::npos);
  cfg().InputLock = true;
  EXPECT_NE(StatusRowA(st()).find("| LOCKED  |"), std::string::npos);

  cfg().SpecialMode = true;
  // The beacon field follows the same pattern: OTHR covers the special mode, and the DX cluster
  // mode covers both.
  cfg().OtherFilter = false;
  EXPECT_NE(StatusRowB(st()).find("| OTHR |"), std::string::npos);
  cfg().DxClusterMode = true;
  EXPECT_NE(StatusRowB(st()).find("| *DX* |"), std::string::npos);
  cfg().CwEnabled = true;
  cfg().CwDxFreq = true;
  EXPECT_NE(StatusRowB(st()).find("|FREQ|"), std::string::npos);
}

TEST_F(StatusRowsTest, GpsSentencesShowOnlyWithAGps) {
  cfg().GpsChoice = GpsSentences::kRmcOnly;
  EXPECT_EQ(StatusRowA(st()).find("|RMC"), std::string::npos);
  cfg().AuxGps = true;
  EXPECT_NE(StatusRowA(st()).find("|RMC|filtrs"), std::string::npos);
  cfg().GpsChoice = GpsSentences::kGgaOnly;
  EXPECT_NE(StatusRowA(st()).find("|GGA|filtrs"), std::string::npos);
  cfg().GpsChoice = GpsSentences::kBoth;
  // With both sentences chosen the field stays in the row as three blanks, so the fields after it
  // do not move.
  EXPECT_NE(StatusRowA(st()).find("|   |filtrs"), std::string::npos);
}

TEST_F(StatusRowsTest, NoTncTurnsTheTransmitFieldOff) {
  // The transmit switch itself is left on; the missing TNC alone turns the field to small letters.
  cfg().TncPresent = false;
  EXPECT_EQ(StatusRowB(st()).substr(0, 5), " xmt ");
}

TEST_F(StatusRowsTest, TheRowsSitAboveThePromptRowInBothLayouts) {
  for (const int lines : {25, 43}) {
    st().screen.Lines = lines;
    // The layout has to be set after the line count changes and before drawing, since the rows are
    // placed by it.
    SetTextLayout(st());
    DrawStatusLines(st());
    // Text row r starts at pixel h * (r - 1). With 25 lines, row 23 starts at 308, row 24 at 322,
    // and the second outline closes at 336, where the prompt row begins.
    const int h = lines == 43 ? 8 : 14;
    EXPECT_EQ(screen().text_row(lines - 2).substr(0, 11), "| TNC | 480") << lines;
    EXPECT_EQ(screen().text_row(lines - 1).substr(0, 10), " XMT | log") << lines;
    EXPECT_EQ(screen().text_row(lines - 2).size(), 80u);
    // Both outlines in the frame colour, on the rows' pixel bounds.
    EXPECT_EQ(screen().point(0, h * (lines - 3)), 12) << lines;
    EXPECT_EQ(screen().point(639, h * (lines - 2)), 12) << lines;
    EXPECT_EQ(screen().point(320, h * (lines - 1)), 12) << lines;
  }
}

TEST_F(StatusRowsTest, NothingIsDrawnWhileDozing) {
  st().screen.Dozing = true;
  DrawStatusLines(st());
  EXPECT_EQ(screen().text_row(23), std::string(80, ' '));
  EXPECT_EQ(screen().text_row(24), std::string(80, ' '));
}

TEST_F(StatusRowsTest, TheMenuReminderFillsThePromptRow) {
  ShowMenuReminder(st());
  EXPECT_EQ(screen().text_row(25),
            " DISPLAYS: A,B,D,H,L,P,V,@T,F1-H  | MENUS: Cntrls File Input Map Ops WX @Setup  ");
  // Pixel 24 * 14 = 336 is the top edge of row 25, so the reminder has an outline in the same
  // colour as the status rows.
  EXPECT_EQ(screen().point(0, 24 * 14), 12);
}

}  // namespace
}  // namespace kivu
