/*
 * Drives the setup menu through typed keys and checks the station state they leave behind. A table
 * of key strings covers the single switches: each case may prepare the station, runs the menu
 * once, and reads one number back. The longer dialogues have their own tests, which also look at
 * the commands sent to a recording port on slot 0. The keys, including every typed answer and its
 * return, must be queued before the menu runs. The last tests call the heading, power and sector
 * helpers directly.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <type_traits>

#include "kivu/ui/setup_menus.h"
#include "kivu/ui/tnc_setup.h"
#include "tests/kivu/recording_port.h"
#include "tests/kivu/station_fixture.h"

namespace kivu {
namespace {

using testing::RecordingPort;

class SetupMenuTest : public testing::StationTest {
 protected:
  // Slot 0 holds the own record. Its call is what the TNC commands and the outgoing message are
  // expected to carry, and its position decides the sector offered in the meteor scatter dialogue.
  SetupMenuTest() { st().tables.PosList[0].assign("N0CALL-9  @221200z3944.50N/10459.20W>"); }
  // The result starts as "untouched", so an empty answer proves that the menu wrote it and did not
  // just leave it alone.
  std::string Run(const std::string& keys) {
    type(keys);
    std::string result = "untouched";
    SetupMenu(st(), &result);
    return result;
  }
};

// Every outcome is compared as a float, whatever the type of the setting. A switch that is on
// reads as -1, and cases that look at several fields add them into one number.
struct MenuCase {
  const char* keys;                           // the menu keys and any typed answers
  std::function<void(Station&)> before;
  std::function<float(const Station&)> read;  // the switch the keys change
  float expected;
};

// GoogleTest finds this by argument lookup and names a failing case by its keys; otherwise it
// would print the raw bytes of the struct.
void PrintTo(const MenuCase& c, std::ostream* os) { *os << '"' << c.keys << '"'; }

class SetupMenuKeyTest : public SetupMenuTest, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(SetupMenuKeyTest, EachChoiceSetsItsSwitch) {
  const MenuCase& c = GetParam();
  // A case given nullptr here holds an empty function, which must not be called.
  if (c.before) c.before(st());
  EXPECT_EQ(Run(c.keys), "");
  EXPECT_FLOAT_EQ(c.read(st()), c.expected) << c.keys;
}

// A switch set and read as the number the configuration file keeps for it.
template <class T>
auto Set(T Settings::*flag, int value) {
  // The value must be one of the numbers the enum has in the file, such as 55 or 66 for DfOnTnc,
  // because the converted result is dereferenced as it stands. For a bool, any number but 0
  // switches it on.
  return [flag, value](Station& st) {
    if constexpr (std::is_enum_v<T>) st.settings.*flag = *FromFileNumber<T>(value);
    else if constexpr (std::is_same_v<T, bool>) st.settings.*flag = value != 0;
    else st.settings.*flag = value;
  };
}
template <class T>
auto Read(T Settings::*flag) {
  // The enum branch gives the file number and the bool branch -1 or 0, so an expected value in the
  // table can be written just as the file would hold it.
  return [flag](const Station& st) {
    if constexpr (std::is_enum_v<T>) return static_cast<float>(ToFileNumber(st.settings.*flag));
    else if constexpr (std::is_same_v<T, bool>) return st.settings.*flag ? -1.0f : 0.0f;
    else return static_cast<float>(st.settings.*flag);
  };
}
auto ReadF(float Settings::*value) {
  return [value](const Station& st) { return st.settings.*value; };
}

// Each case gets a fresh station, so a toggle needs one case from the default and one with the
// switch preset. "DJ" gives 66 from the default but 0 from 55: it clears whichever unit is set. In
// the P cases the defaults 30 and 540 add up to 570, and a transmit period that is too short ends
// as 10, so "2" leaves a half period of 5.
INSTANTIATE_TEST_SUITE_P(
    SetupMenu, SetupMenuKeyTest,
    ::testing::Values(
        MenuCase{"DD", nullptr, Read(&Settings::DfOnTnc), 55},
        MenuCase{"DJ", nullptr, Read(&Settings::DfOnTnc), 66},
        MenuCase{"DJ", Set(&Settings::DfOnTnc, 55), Read(&Settings::DfOnTnc), 0},
        MenuCase{"DM-7\r", nullptr, ReadF(&Settings::MagVar), -7},
        MenuCase{"DM12.7\r", nullptr, ReadF(&Settings::MagVar), 12},
        MenuCase{"FG", nullptr, Read(&Settings::GridInTo), -1},
        MenuCase{"FG", Set(&Settings::GridInTo, -1), Read(&Settings::GridInTo), 0},
        MenuCase{"FS", nullptr, Read(&Settings::SpaceMode), -1},
        MenuCase{"FS",
                 [](Station& st) {
                   // With space mode already on, the same key that switched it on in the case
                   // before must also clear the automatic setting.
                   st.settings.SpaceMode = true;
                   st.settings.SpaceAuto = true;
                 },
                 Read(&Settings::SpaceAuto), 0},
        MenuCase{"FN",
                 [](Station& st) {
                   st.settings.MeteorScatter = true;
                   st.settings.DirectOnly = true;
                 },
                 [](const Station& st) {
                   // Each switch adds -1 or 0, so the sum is 0 only when both are off.
                   return static_cast<float>((st.settings.MeteorScatter ? -1 : 0) + (st.settings.DirectOnly ? -1 : 0));
                 },
                 0},
        MenuCase{"GO", nullptr, [](const Station& st) { return st.GpsPaused ? 1.0f : 0.0f; }, 1},
        MenuCase{"GT", nullptr, Read(&Settings::TimeSyncRequest), -1},
        MenuCase{"GMA", nullptr, Read(&Settings::ArnavMode), -1},
        MenuCase{"GMG", nullptr, Read(&Settings::GpsChoice), 7},
        MenuCase{"GMR", nullptr, Read(&Settings::GpsChoice), -7},
        MenuCase{"GMB", Set(&Settings::GpsChoice, 7), Read(&Settings::GpsChoice), 0},
        MenuCase{"GMD", nullptr, Read(&Settings::DgpsForward), -1},
        MenuCase{"GMK", nullptr, Read(&Settings::StreetFileOut), -1},
        MenuCase{"GMH", nullptr,
                 [](const Station& st) {
                   // Both switches on and a period of 180 give -1 - 1 + 180 = 178.
                   return (st.settings.HspMode ? -1 : 0) + (st.settings.GpsOnTnc ? -1 : 0) + st.settings.DeviceTxPeriod;
                 },
                 178},
        MenuCase{"GMS", nullptr, [](const Station& st) { return (st.settings.GpsOnTnc ? -1 : 0) + (st.settings.HspMode ? -1 : 0); }, -1},
        MenuCase{"MA", Set(&Settings::SpaceMode, -1), Read(&Settings::SpaceAuto), -1},
        MenuCase{"MA", nullptr, Read(&Settings::SpaceAuto), 0},
        MenuCase{"MA", Set(&Settings::SpaceAuto, -1), Read(&Settings::SpaceAuto), 0},
        MenuCase{"MM", nullptr, Read(&Settings::NetRole), 1},
        MenuCase{"MM", Set(&Settings::NetRole, 1), Read(&Settings::NetRole), 0},
        MenuCase{"MM", Set(&Settings::NetRole, -1), Read(&Settings::NetRole), -1},
        MenuCase{"MV", nullptr, Read(&Settings::NetRole), -1},
        MenuCase{"MV", Set(&Settings::NetRole, 1), Read(&Settings::NetRole), 0},
        MenuCase{"MO", Set(&Settings::AuxOutGga, -1), Read(&Settings::OutNewGga), -1},
        MenuCase{"MO", nullptr, Read(&Settings::OutNewGga), 0},
        MenuCase{"MP", nullptr, Read(&Settings::PseudoDgps), -1},
        MenuCase{"MS", Set(&Settings::DxClusterMode, -1),
                 [](const Station& st) { return (st.settings.SpecialMode ? -1 : 0) + (st.settings.DxClusterMode ? -1 : 0); }, -1},
        MenuCase{"OA1200\r", nullptr, ReadF(&Settings::AvgGndLvl), 1200},
        MenuCase{"OB", nullptr, Read(&Settings::QuietBeeps), -1},
        MenuCase{"OL", nullptr, Read(&Settings::InputLock), -1},
        MenuCase{"OS", nullptr, Read(&Settings::ScreenSaver), -1},
        MenuCase{"OR90\r", nullptr, ReadF(&Settings::RedrawPeriod), 90},
        MenuCase{"OR", Set(&Settings::TimedRedraw, -1), Read(&Settings::TimedRedraw), 0},
        MenuCase{"OZ-8\r", nullptr, ReadF(&Settings::UtcOffset), -8},
        // The zone takes what the configuration file takes: -12 to 14.
        MenuCase{"OZ13\r", nullptr, ReadF(&Settings::UtcOffset), 13},
        MenuCase{"OZ14\r", nullptr, ReadF(&Settings::UtcOffset), 14},
        MenuCase{"OZ-12\r", nullptr, ReadF(&Settings::UtcOffset), -12},
        MenuCase{"OZ15\r", nullptr, ReadF(&Settings::UtcOffset), 0},
        MenuCase{"OZ-13\r", nullptr, ReadF(&Settings::UtcOffset), 0},
        MenuCase{"OZ1e30\r", nullptr, ReadF(&Settings::UtcOffset), 0},
        // A graphics mode no int holds is no mode: the screen stays as it is.
        MenuCase{"OE1e30\r", nullptr, [](const Station& st) { return static_cast<float>(st.screen.ScreenMode); }, 9},
        MenuCase{"OE-1e30\r", nullptr, [](const Station& st) { return static_cast<float>(st.screen.ScreenMode); }, 9},
        MenuCase{"OG",
                 [](Station& st) {
                   // The moves start away from zero so that the case shows them being cleared: -1
                   // + 0 + 0 is expected, while moves left standing would give -1 + 4 + 3 = 6.
                   st.GameMyMove = 4;
                   st.GameHisMove = 3;
                 },
                 [](const Station& st) {
                   return static_cast<float>((st.settings.GameMode ? -1 : 0) + st.GameMyMove + st.GameHisMove);
                 },
                 -1},
        MenuCase{"P60\r", Set(&Settings::GpsOnTnc, -1),
                 [](const Station& st) { return st.settings.DeviceRefresh + st.settings.DeviceTxPeriod; }, 90},
        MenuCase{"P\r2\r", nullptr, [](const Station& st) { return st.tx.DeviceHalfPeriod; }, 5},
        MenuCase{"P30\r60\r", Set(&Settings::AuxWx, -1),
                 [](const Station& st) { return st.settings.DeviceRefresh + st.settings.DeviceTxPeriod; }, 90},
        // Numbers outside their range (or no number at all) leave the setting as it was.
        MenuCase{"DM400\r", nullptr, ReadF(&Settings::MagVar), 0},
        MenuCase{"DM1E30\r", nullptr, ReadF(&Settings::MagVar), 0},
        MenuCase{"OA1E30\r", nullptr, ReadF(&Settings::AvgGndLvl), 0},
        MenuCase{"OAHIGH\r", nullptr, ReadF(&Settings::AvgGndLvl), 0},
        MenuCase{"OR-5\r", nullptr, ReadF(&Settings::RedrawPeriod), 0},
        MenuCase{"OR1E30\r", nullptr, ReadF(&Settings::RedrawPeriod), 0},
        MenuCase{"OZ1E30\r", nullptr, ReadF(&Settings::UtcOffset), 0},
        MenuCase{"P1E30\r1E30\r", nullptr,
                 [](const Station& st) { return st.settings.DeviceRefresh + st.settings.DeviceTxPeriod; }, 570},
        MenuCase{"P\r-1E30\r", nullptr, ReadF(&Settings::DeviceTxPeriod), 10}));

TEST_F(SetupMenuTest, SaveIsHandedBackAndOtherKeysGiveNothing) {
  // The menu does no saving that this test can see; it hands the word back and leaves the rest to
  // its caller.
  EXPECT_EQ(Run("S"), "SAVE");
  EXPECT_EQ(Run("X"), "");
  EXPECT_EQ(Run("\r"), "");
}

TEST_F(SetupMenuTest, TheTncChoiceInitialisesTheTnc) {
  auto port = std::make_unique<RecordingPort>(devices().clock);
  RecordingPort& recording = *port;
  devices().ports[0] = std::move(port);
  Run("T");
  // The commands must follow one another directly, with the call taken from the own record, but
  // other text may be sent before or after them.
  EXPECT_NE(recording.sent().find("MYCALL N0CALL-9\rMYA RELAY\rconv\r"), std::string::npos);
}

TEST_F(SetupMenuTest, DxClusterModeGoesToTheWorldAndBack) {
  // These values differ from the ones the mode sets, so the second half of the test can tell that
  // the old view came back.
  st().settings.CentreLat = 39.5f;
  st().settings.CentreLon = 105;
  st().settings.Range = 64;
  st().tables.DigiList[3].assign("*N0AB>KIVU");
  Run("MD");
  EXPECT_TRUE(st().settings.DxClusterMode);
  EXPECT_TRUE(st().settings.CwEnabled);
  EXPECT_FALSE(st().settings.OtherFilter);
  // Entering the mode moves the view to latitude 15 at range 8192. Leaving it must bring back the
  // centre and the range of 64 set above.
  EXPECT_FLOAT_EQ(st().view.lat, 15);
  EXPECT_FLOAT_EQ(st().view.range, 8192);
  Run("MD");
  EXPECT_FALSE(st().settings.DxClusterMode);
  EXPECT_FALSE(st().settings.CwEnabled);
  EXPECT_TRUE(st().settings.OtherFilter);
  EXPECT_FLOAT_EQ(st().settings.CentreLat, 39.5f);
  EXPECT_FLOAT_EQ(st().view.lon, 105);
  EXPECT_FLOAT_EQ(st().view.range, 64);
  // The starred entry is checked only after the second "MD", so this holds for the round trip and
  // does not say which of the two clears it.
  EXPECT_TRUE(st().tables.DigiList[3].blank());
}

TEST_F(SetupMenuTest, AnAlternateNetChangesTheUnprotoDestination) {
  // The answer is typed in small letters and kept in capitals, and the command head has to change
  // along with the setting.
  Run("MNkivunt\r");
  EXPECT_EQ(st().settings.AltNetTo, "KIVUNT");
  EXPECT_EQ(st().link.UnprotoHead, "UN KIVUNT");
}

// Heading 45 is "4", 400 W is "2"; the own position lies north-west (39 N,
// 104 W), so the sector offered is 4.
TEST_F(SetupMenuTest, TheMeteorScatterDialogue) {
  auto port = std::make_unique<RecordingPort>(devices().clock);
  RecordingPort& recording = *port;
  devices().ports[0] = std::move(port);
  st().view = {39.74f, 104.99f, 64};
  // An alternate path with a share of 30 is set up beforehand, because the mode must clear both
  // the path and its percentage.
  st().settings.AltPaths[1] = "WW";
  st().settings.AltPathPct[1] = 30;
  // After "FM" the answers are heading, power, message text, duty and sector. The last return is
  // an empty answer, which accepts the sector offered.
  Run("FM45\r400\rcq ms\r20\r\r");
  const Settings& s = st().settings;
  EXPECT_TRUE(s.MeteorScatter);
  EXPECT_TRUE(s.DirectOnly);
  EXPECT_FLOAT_EQ(s.MeteorDuty, 20);
  EXPECT_EQ(s.MeteorSector, 4);
  EXPECT_EQ(s.TxPath, "");
  EXPECT_EQ(s.AltPaths[1], "");
  EXPECT_FLOAT_EQ(s.AltPathPct[1], 0);
  EXPECT_EQ(st().tables.LatestList[0].cols(1, 17), "N0CALL-9  " + st().stamps.LocalStampSp);
  // The heading and power characters follow the text after "^": 45 degrees gives "4" and 400 W
  // gives "2".
  EXPECT_EQ(st().tables.LatestList[0].trimmed().substr(25), "CQ MS^42");
  EXPECT_EQ(st().link.PathInForce, "");
  const std::string sent = recording.sent();
  // The destination is the Maidenhead locator of the view. Longitude is kept positive to the west,
  // so 180 - 104.99 = 75.01 gives D, 7 and M, and 90 + 39.74 = 129.74 gives M, 9 and R.
  EXPECT_NE(sent.find("UN DM79MR\r"), std::string::npos) << sent;
  EXPECT_NE(sent.find("FULL ON\r"), std::string::npos) << sent;
}

TEST_F(SetupMenuTest, AnAnsweredSectorIsTaken) {
  // Text and duty are left empty here and the sector is answered with 3, which must win over the 4
  // that the own position would offer. Power 0 still sends "1", hence "^01".
  Run("FM0\r0\r\r\r3\r");
  EXPECT_EQ(st().settings.MeteorSector, 3);
  EXPECT_EQ(st().tables.LatestList[0].trimmed().substr(25), "^01");
}

TEST(SetupMenuMeteorCharacters, HeadingAndPower) {
  // One character stands for ten degrees: 0 to 9 as digits, then 10 to 35 as A to Z, so 359 / 10 =
  // 35 is "Z". Headings wrap round the circle, with 360 back at "0" and -10 read as 350.
  EXPECT_EQ(HeadingChar(0), '0');
  EXPECT_EQ(HeadingChar(99), '9');
  EXPECT_EQ(HeadingChar(100), 'A');
  EXPECT_EQ(HeadingChar(359), 'Z');
  EXPECT_EQ(HeadingChar(360), '0');
  EXPECT_EQ(HeadingChar(-10), 'Z');
  // The expected digits fit steps that begin at 100 times the digit squared: 400 is the first "2"
  // and 8100 the first "9". Lower or negative power is held at "1" and higher power at "9".
  EXPECT_EQ(PowerChar(0), '1');
  EXPECT_EQ(PowerChar(-50), '1');
  EXPECT_EQ(PowerChar(399), '1');
  EXPECT_EQ(PowerChar(400), '2');
  EXPECT_EQ(PowerChar(8100), '9');
  EXPECT_EQ(PowerChar(1e9f), '9');
}

TEST(SetupMenuMeteorSector, TheDefaultFollowsTheOwnPosition) {
  // These 18 characters stand in for the call, "@" and time stamp, so that the position starts
  // where it does in a stored record.
  const std::string pad = "N0CALL    @221200z";
  // The sectors run clockwise from the north-east: 1, then 2 south-east, 3 south-west and 4
  // north-west. The cases 38 N 95 W and 39 N 96 W lie close on either side of the dividing lines.
  EXPECT_EQ(DefaultSector(pad + "4500.00N/07500.00W/"), 1);
  EXPECT_EQ(DefaultSector(pad + "3000.00N/07500.00W/"), 2);
  EXPECT_EQ(DefaultSector(pad + "3800.00N/09500.00W/"), 2);
  EXPECT_EQ(DefaultSector(pad + "3000.00N/10500.00W/"), 3);
  EXPECT_EQ(DefaultSector(pad + "3900.00N/09600.00W/"), 4);
}

}  // namespace
}  // namespace kivu
