/*
 * Checks the path from a tablet's text line to points on the map: a line is parsed into a reading,
 * two reference readings calibrate the tablet, and later readings become positions and then map
 * records. The first tests call the parser and the calibration directly. The TabletRun tests go
 * through the editor, mostly with a file of timed records as the device and a script of keys whose
 * waits let those times pass. The device has to be named before the keys run, because the set-up
 * dialogue opens the port.
 */
#include "etcher/digitizer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "etcher/command_loop.h"
#include "etcher/screen_rows.h"
#include "tests/etcher/editor_run.h"

namespace etcher::testing {
namespace {

using Recs = std::vector<mapfile::MapRecord>;

TEST(TabletRecord, ReadingsAndButtons) {
  struct Case {
    const char* line;
    bool pen;
    double x, y;
    int button;
  };
  // The expected x is 5000 minus the first field, so it falls as the field grows and may be
  // negative: 12345 gives -7345. The y is the second field unchanged. A missing or unreadable
  // button counts as 0 and does not spoil the reading.
  const Case cases[] = {
      {"12345,06789,AP0", false, 5000 - 12345, 6789, 0},
      {"1234,5678,AP3", false, 5000 - 1234, 5678, 3},
      {"1234,5678,AP3", true, 5000 - 1234, 5678, 0},  // a pen has one button
      {"01000,09000,AP2", false, 4000, 9000, 2},
      {"12345,06789", false, 5000 - 12345, 6789, 0},  // no button field
      {"12345,06789,APx", false, 5000 - 12345, 6789, 0},
      {" 4000 , 3000 ,1,X,1", false, 1000, 3000, 1},
  };
  for (const Case& c : cases) {
    const auto r = ParseTabletRecord(c.line, c.pen);
    ASSERT_TRUE(r) << c.line;
    EXPECT_EQ(r->x, c.x) << c.line;
    EXPECT_EQ(r->y, c.y) << c.line;
    EXPECT_EQ(r->button, c.button) << c.line;
  }
  // Both coordinates must be present and be finite numbers: 1e999 is too large for a double and is
  // refused, not read as infinity.
  for (const char* junk : {"", "12345", "no comma here", ",", "ab,12,AP0", "12,cd,AP0", "1e999,5,AP0", "5,,AP0"})
    EXPECT_FALSE(ParseTabletRecord(junk, false)) << junk;
}

TEST(TabletRecord, AnyBytesAreReadOrRefusedWithoutHarm) {
  // The fixed seed gives the same 20000 lines on each run, so a failure can be repeated.
  std::mt19937 random(19);
  for (int i = 0; i < 20000; ++i) {
    std::string line(random() % 24, '\0');
    // About one byte in four is a comma; with evenly spread bytes few lines would have enough
    // fields to get as far as the number parsing.
    for (char& c : line) c = static_cast<char>(random() % 4 == 0 ? ',' : random() % 256);
    if (const auto r = ParseTabletRecord(line, i % 2 == 0)) {
      EXPECT_TRUE(std::isfinite(r->x) && std::isfinite(r->y));
      EXPECT_TRUE(r->button >= 0 && r->button <= 9);
    }
  }
}

// The upper point 40 N 106 W read at X 1000, Y 9000; the lower 39 N 105 W at
// X 9000, Y 1000.
Calibration TwoPoints() {
  // The fields 01000 and 09000 become x 4000 and -4000, and y runs from 9000 to 1000, so one
  // degree is 8000 units both ways. The tests below take their expected positions from this scale.
  Calibration cal;
  cal.UpperLat = 40, cal.UpperLon = 106, cal.LowerLat = 39, cal.LowerLon = 105;
  EXPECT_TRUE(Calibrate(cal, *ParseTabletRecord("01000,09000,AP0", false), *ParseTabletRecord("09000,01000,AP0", false)));
  return cal;
}

TEST(Calibration, TheTwoReferenceClicksLandOnTheirPositionsAndAThirdInItsPlace) {
  const Calibration cal = TwoPoints();
  const LatLon upper = PlaceOf(cal, *ParseTabletRecord("01000,09000,AP0", false));
  EXPECT_DOUBLE_EQ(upper.lat, 40);
  EXPECT_DOUBLE_EQ(upper.lon, 106);
  const LatLon lower = PlaceOf(cal, *ParseTabletRecord("09000,01000,AP0", false));
  EXPECT_EQ(lower.lat, 39);  // the lower point is the origin of the arithmetic: exact
  EXPECT_EQ(lower.lon, 105);
  // Field 06200 is x -1200, which is 2800 units from the lower point: 2800 / 8000 = 0.35 degrees,
  // so 105.35. For y, (5000 - 1000) / 8000 = 0.5, so 39.5.
  const LatLon third = PlaceOf(cal, *ParseTabletRecord("06200,05000,AP0", false));
  EXPECT_DOUBLE_EQ(third.lat, 39.5);
  EXPECT_DOUBLE_EQ(third.lon, 105.35);
}

TEST(Calibration, TheRecordAtTheLowerPointIsExactlyTheLowerPosition) {
  Calibration cal;
  cal.UpperLat = 41.25, cal.UpperLon = 107.5, cal.LowerLat = 38.125, cal.LowerLon = 103.0625;
  const TabletReading lower = *ParseTabletRecord("12345,06789,AP0", false);
  ASSERT_TRUE(Calibrate(cal, *ParseTabletRecord("01111,11111,AP0", false), lower));
  // At the lower point both distances are zero, so the scale drops out and the position must come
  // back without rounding. That is why the comparison is exact, although the scale here is not a
  // round number.
  const LatLon at = PlaceOf(cal, lower);
  EXPECT_EQ(at.lat, 38.125);
  EXPECT_EQ(at.lon, 103.0625);
}

TEST(Calibration, TwoReadingsSharingAnXOrAYAreRefused) {
  // These share both values, then X alone, then Y alone with the upper point. Each leaves a zero
  // difference from which no scale can be taken, and the earlier scale must survive the refusal.
  for (const char* lower : {"01000,09000,AP0", "01000,01000,AP0", "09000,09000,AP0"}) {
    Calibration cal = TwoPoints();
    const Calibration before = cal;
    EXPECT_FALSE(Calibrate(cal, *ParseTabletRecord("01000,09000,AP0", false), *ParseTabletRecord(lower, false)));
    EXPECT_EQ(cal.LonPerX, before.LonPerX);
    EXPECT_EQ(cal.LatPerY, before.LatPerY);
  }
}

// The editor on the small map with a tablet on COM1 replaying records, told
// through the set-up dialogue: COM1, 8 bits, the raw test ended, four
// buttons, the two reference points of TwoPoints() clicked at 2 and 8 s.
class TabletRun : public EditorRun {
 protected:
  // The 4 is a single key without Enter, and the 40 after it is the upper latitude. The first wait
  // covers the click at 2 s and the second, from 5 to 10 s, the one at 8 s; changing a wait or a
  // click time can leave the dialogue without its reading.
  static constexpr const char* kSetUp =
      "FOD1{Enter}{Enter}{Enter}4"
      "40{Enter}106{Enter}{wait 5}39{Enter}105{Enter}{wait 5}";

  // The set-up uses up the first 10 s, so the records passed in need later times, and the keys
  // need a wait long enough to reach them. The x goes in ahead of the test's own keys to finish
  // the set-up.
  Editor& StartWithTablet(const std::string& records, const std::string& keys) {
    Put(home() / "tablet.txt", "@2 01000,09000,AP0\n@8 09000,01000,AP0\n" + records);
    Editor& e = StartOnSmallMap(kSetUp + ("x" + keys), {{0, 4}, {50, 50}, {60, 50}, {0, 0}}, {"ROAD", "END"});
    e.ComDevices[0] = "tablet:" + (home() / "tablet.txt").string();
    return e;
  }
};

TEST_F(TabletRun, AReplayThroughTheSetUpDrawsAFeature) {
  // The map has 100 dots per degree from 40 N 106 W, so the clicks can be traced: 06200,05000 is
  // 39.5 N 105.35 W, dots (65, 50); 06600 is 105.3 W, dot 70; 07000,04200 is 39.4 N 105.25 W, dots
  // (75, 60).
  Editor& e = StartWithTablet("@12 06200,05000,AP1\n@13 06600,05000,AP0\n@14 07000,04200,AP0\n", "{wait 10}");
  CommandLoop(e, 0);
  EXPECT_TRUE(e.digitizer.DigitizerOn);
  EXPECT_FALSE(e.digitizer.PenMode);
  // Button 1 began a red road at (65, 50); the two 0 clicks added its points.
  EXPECT_EQ(e.model.map.Records, (Recs{{0, 4}, {50, 50}, {60, 50}, {0, 4}, {65, 50}, {70, 50}, {75, 60}, {0, 0}}));
  EXPECT_EQ(e.model.map.FeatureNames, (std::vector<std::string>{"ROAD", "Red Rd", "END"}));
  EXPECT_EQ(e.model.ModCount, 3);
  // Drawn: the new segment in colour 4 between its points on the screen.
  EXPECT_EQ(screen().point(360, 175), 4) << Rows();
}

TEST_F(TabletRun, TwoIdenticalReferencePointsAreToldAndTheSetUpCanBeLeft) {
  Put(home() / "tablet.txt", "@2 01000,09000,AP0\n@8 01000,09000,AP0\n");
  Editor& e = StartOnSmallMap(std::string(kSetUp) + "{Esc}", {{0, 4}, {50, 50}, {60, 50}, {0, 0}}, {"ROAD", "END"});
  e.ComDevices[0] = "tablet:" + (home() / "tablet.txt").string();
  RunKey(e, WaitKey(e));
  EXPECT_TRUE(Row(kLineRow).starts_with("The two points read the same X or the same Y")) << Rows();
  RunAll(e);
  EXPECT_FALSE(e.digitizer.DigitizerOn);
  // Leaving the set-up must also give up the port it had opened, not just leave the digitizer off.
  EXPECT_EQ(e.platform.port(1), nullptr);
}

TEST_F(TabletRun, PenModeAddsAPointForAnyButtonAndF1OnlyMoves) {
  Put(home() / "tablet.txt",
      "@2 01000,09000,AP0\n@8 09000,01000,AP0\n@12 06200,05000,AP3\n@14 06600,05000,AP0\n@16 07000,05000,AP0\n");
  // A fourth Enter stands where kSetUp has the 4, and this choice gives pen mode.
  const std::string pen_set_up = "FOD1{Enter}{Enter}{Enter}{Enter}40{Enter}106{Enter}{wait 5}39{Enter}105{Enter}{wait 5}x";
  Editor& e = StartOnSmallMap(pen_set_up + "{wait 3}{F1}{wait 10}", {{0, 4}, {50, 50}, {60, 50}, {0, 0}},
                              {"ROAD", "END"});
  e.ComDevices[0] = "tablet:" + (home() / "tablet.txt").string();
  // Points are counted from 1, so 3 is {60, 50}, the end of the road; the new points are added
  // after it. The click at 14 s would have given dot 70, which must be missing from the result.
  e.view.CurrentPoint = 3;
  CommandLoop(e, 0);
  EXPECT_TRUE(e.digitizer.PenMode);
  // "AP3" at 12 s added a point (a pen's every click is button 0); F1 at 13 s
  // made the click at 14 s only move the cursor; the last one added again.
  EXPECT_EQ(e.model.map.Records, (Recs{{0, 4}, {50, 50}, {60, 50}, {65, 50}, {75, 50}, {0, 0}}));
  EXPECT_FALSE(e.digitizer.MoveOnce);
}

TEST_F(TabletRun, RecordsOfAnyBytesAndATabletStoppingMidRecordDoNoHarm) {
  std::string junk = "@10 \x01\xff,,,\n@10.5 99999999999999999999,1,AP0\n@11 1e400,5,AP0\n@11.5 ,,,,\n@12 abc\n";
  junk += "@12.5 " + std::string(300, 'Z') + "\n@13 " + std::string(500, ',') + "\n";
  junk += "@14 06200,050";  // no line end: the tablet stopped here
  Editor& e = StartWithTablet(junk, "{wait 10}");
  e.view.CurrentPoint = 3;
  CommandLoop(e, 0);
  EXPECT_TRUE(e.digitizer.DigitizerOn);
  EXPECT_EQ(e.model.map.Records, (Recs{{0, 4}, {50, 50}, {60, 50}, {0, 0}}));
  EXPECT_EQ(e.model.ModCount, 0);
  // The unfinished record may be held by the digitizer or still wait in the port. Joining the two
  // checks that none of it is lost or taken as a reading, wherever it lies.
  EXPECT_EQ(e.digitizer.pending + e.platform.port(1)->read(100), "06200,050");
}

// A tablet set to 7 bits and even parity: its eighth bit is the parity's.
TEST_F(TabletRun, SevenBitRecordsAreReadWithoutTheirParityBit) {
  const auto parity = [](std::string text) {
    // Sets the top bit where the count of one bits is odd. A '0' (0x30, two bits) stays as it is,
    // but a comma (0x2C, three bits) becomes 0xAC, so without masking even the fields could not be
    // told apart.
    for (char& c : text) c = static_cast<char>(c | (__builtin_popcount(static_cast<unsigned char>(c)) % 2 ? 0x80 : 0));
    return text;
  };
  Put(home() / "tablet.txt", "@2 " + parity("01000,09000,AP0\r") + "\n@8 " + parity("09000,01000,AP0\r") +
                                 "\n@12 " + parity("06200,05000,AP0\r") + "\n");
  // The 440 is two answers: 4 for the buttons, then 40 for the latitude.
  const std::string keys = "FOD1{Enter}7{Enter}{Enter}440{Enter}106{Enter}{wait 5}39{Enter}105{Enter}{wait 5}x{wait 5}";
  Editor& e = StartOnSmallMap(keys, {{0, 4}, {50, 50}, {60, 50}, {0, 0}}, {"ROAD", "END"});
  e.ComDevices[0] = "tablet:" + (home() / "tablet.txt").string();
  e.view.CurrentPoint = 3;
  CommandLoop(e, 0);
  EXPECT_TRUE(e.digitizer.SevenBits);
  EXPECT_EQ(e.model.map.Records, (Recs{{0, 4}, {50, 50}, {60, 50}, {65, 50}, {0, 0}}));
}

TEST_F(TabletRun, HotkeysBeginTheirFeatureOnlyWithTheDigitizerOn) {
  Editor& off = StartOnSmallMap("{F3}", {{0, 4}, {50, 50}, {60, 50}, {0, 0}}, {"ROAD", "END"});
  RunAll(off);
  EXPECT_TRUE(Row(kLineRow).starts_with("This command ONLY used in DIGITIZER mode")) << Row(kLineRow);
  EXPECT_EQ(off.model.PointCount(), 4);

  struct Case {
    const char* key;
    std::int16_t colour;
    const char* name;
  };
  const Case cases[] = {{"{F3}", 3, "Stream"},      {"{F4}", 4, "Red Rd"},     {"{F6}", 6, "Brder"},
                        {"{F7}", 7, "St"},          {"{F8}", 8, "RR"},         {"{F10}", 10, "Interstate"},
                        {"{Shift-F1}", 11, "Water"}, {"{Shift-F2}", 12, "Big Rd"}};
  for (const Case& c : cases) {
    Editor& e = StartOnSmallMap(c.key, {{0, 4}, {50, 50}, {60, 50}, {0, 0}}, {"ROAD", "END"});
    // Setting the flag is enough here: beginning a feature takes the dots of the view, (65, 50),
    // and needs neither a port nor a calibration.
    e.digitizer.DigitizerOn = true;
    RunAll(e);
    EXPECT_EQ(e.model.map.Records, (Recs{{0, 4}, {50, 50}, {60, 50}, {0, c.colour}, {65, 50}, {0, 0}})) << c.key;
    EXPECT_EQ(e.model.map.FeatureNames[1], c.name) << c.key;
    EXPECT_TRUE(Row(kKeyRow).starts_with("NOW USE DIGITIZER TO ADD NEW POINTS TO THIS FEATURE...")) << c.key;
  }
}

TEST_F(TabletRun, EditBeginAsksNameAndColourWhileTheDigitizerIsOn) {
  Editor& e = StartOnSmallMap("EBCreek{Enter}11{Enter}", {{0, 4}, {50, 50}, {60, 50}, {0, 0}}, {"ROAD", "END"});
  e.digitizer.DigitizerOn = true;
  RunAll(e);
  EXPECT_EQ(e.model.map.Records, (Recs{{0, 4}, {50, 50}, {60, 50}, {0, 11}, {65, 50}, {0, 0}}));
  // A typed name is stored in capitals, unlike the fixed names of the hotkeys, which keep their
  // small letters.
  EXPECT_EQ(e.model.map.FeatureNames[1], "CREEK");
  EXPECT_TRUE(Row(kKeyRow).starts_with("NOW USE DIGITIZER TO ADD NEW POINTS TO THIS FEATURE...")) << Row(kKeyRow);
}

TEST_F(TabletRun, PoorMansMouseIsRefusedAndAPortWithoutADeviceIsTold) {
  Editor& e = StartOnSmallMap("FOP", {{0, 4}, {50, 50}, {60, 50}, {0, 0}}, {"ROAD", "END"});
  RunAll(e);
  EXPECT_TRUE(Row(kKeyRow).starts_with("Mouse digitizer is NOT working.  Dont use it")) << Row(kKeyRow);
  // COM2 is given no device, so opening it must fail. The 7 typed for the bits shows up in the
  // port settings that the message quotes.
  Editor& none = StartOnSmallMap("FOD2{Enter}7{Enter}", {{0, 4}, {50, 50}, {60, 50}, {0, 0}}, {"ROAD", "END"});
  RunKey(none, WaitKey(none));
  EXPECT_TRUE(Row(kLineRow).starts_with("COM2:9600,E,7,1,cs0,ds0,cd0 NOT OPENED: COM2 has no device")) << Rows();
  EXPECT_FALSE(none.digitizer.DigitizerOn);
}

}  // namespace
}  // namespace etcher::testing
