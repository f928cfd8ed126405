/*
 * Runs the first-start questionnaire on scripted keystrokes and checks the settings, station
 * records, screen messages and tones that result. Answer types the whole script before
 * FirstRunSetup is called, which then consumes it question by question, so a script must follow
 * the order of the questions exactly. That order is call sign, TNC port, baud, band, TNC type,
 * dual port, clock, time zone and auxiliary port, followed by questions that depend on the device.
 * An answer of "N" for the TNC port drops the four that follow it. Several tests rely on this,
 * since a question too many would swallow the next answer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kivu/ui/tnc_setup.h"
#include "tests/kivu/station_fixture.h"
#include "kivu/ui/ui_connect.h"

namespace kivu {
namespace {

class FirstRunSetupTest : public testing::StationTest {
 protected:
  // Each answer typed and ended with Enter.
  void Answer(const std::vector<std::string>& answers) {
    // An empty answer is Enter alone, which accepts what the question proposes.
    for (const std::string& answer : answers) type(answer + "\r");
  }
  // Tones come back in the order they were logged, so a test can measure the time between two of
  // them. The exact comparison of doubles works because the frequencies asked for are whole
  // numbers.
  std::vector<platform::ToneLog::Tone> TonesAt(double frequency_hz) {
    std::vector<platform::ToneLog::Tone> found;
    for (const auto& tone : tones().tones)
      if (tone.frequency_hz == frequency_hz) found.push_back(tone);
    return found;
  }
};

// The clock reads 2026-12-22 12:00 local; 8 hours west of UTC the Zulu stamp
// is 20:00 of the same day.
TEST_F(FirstRunSetupTest, TheAnswersMakeTheOwnStationRecords) {
  Answer({"k1abc-7", "com2", "9600", "", "aea", "", "L", "-8", ""});
  FirstRunSetup(st());
  EXPECT_EQ(st().tables.PosList[0].trimmed(), "K1ABC-7   @222000z0000.00N/00000.00W/NewUser-790-");
  // This record carries both clocks: 221200 is the local day and time, 222000z the same moment in
  // UTC, 12:00 plus 8 hours.
  EXPECT_EQ(st().tables.LatestList[0].trimmed(), "K1ABC-7   221200 >222000zStartup.");
  const Settings& s = st().settings;
  EXPECT_EQ(s.TncPortName, "COM2:");
  EXPECT_TRUE(s.TncPresent);
  EXPECT_EQ(s.TncBaud, "9600");
  EXPECT_FALSE(s.HfBand);
  EXPECT_EQ(s.TxPath, " VIA RELAY,WIDE");
  EXPECT_EQ(s.TncType, TncModel::kAea);
  EXPECT_EQ(s.DualPortTnc, DualPortModel::kNone);
  EXPECT_FALSE(s.ClockIsUtc);
  EXPECT_FLOAT_EQ(s.UtcOffset, -8);
  EXPECT_EQ(s.AuxPortName, "NONE");
  EXPECT_FLOAT_EQ(s.CentreLat, 0);
  EXPECT_FLOAT_EQ(s.CentreLon, 0);
  EXPECT_FLOAT_EQ(s.Range, 8192);
  EXPECT_TRUE(st().XmtEnabled);
  EXPECT_TRUE(st().OwnPositionUnset);
  EXPECT_EQ(st().screen.CurrentPage, Page::kMap);
  EXPECT_EQ(st().tx.QueuedQuery, "?KIVU?");
  EXPECT_EQ(st().tx.QuerySends, 1);
}

TEST_F(FirstRunSetupTest, AShortCallSignBecomesNocallAndHfEmptiesThePath) {
  // Two letters are too short for a call sign. "k" picks the KAM as dual port TNC and "z" a clock
  // kept in UTC; the empty answers give COM1, 4800 baud, offset 0 and no auxiliary port.
  Answer({"ab", "", "", "hf", "pico", "k", "z", "", ""});
  FirstRunSetup(st());
  EXPECT_EQ(st().tables.PosList[0].cols(1, 10), "NOCALL    ");
  EXPECT_EQ(st().settings.TncPortName, "COM1:");
  EXPECT_EQ(st().settings.TncBaud, "4800");
  EXPECT_TRUE(st().settings.HfBand);
  EXPECT_EQ(st().settings.TxPath, "");
  EXPECT_EQ(st().settings.TncType, TncModel::kPico);
  EXPECT_EQ(st().settings.DualPortTnc, DualPortModel::kKam);
  EXPECT_TRUE(st().settings.ClockIsUtc);
  EXPECT_FLOAT_EQ(st().settings.UtcOffset, 0);
  EXPECT_EQ(st().tables.PosList[0].cols(11, 18), "@221200z");  // the clock keeps UTC
}

// "N" for the TNC port goes straight to the clock question: had the baud,
// band or type questions been asked, "Z" and "3" would have answered them.
TEST_F(FirstRunSetupTest, NoTncSkipsItsQuestionsAndLeavesTransmitOff) {
  Answer({"K1ABC", "N", "Z", "3", ""});
  FirstRunSetup(st());
  EXPECT_EQ(st().settings.TncPortName, "NONE");
  EXPECT_FALSE(st().settings.TncPresent);
  EXPECT_FALSE(st().XmtEnabled);
  EXPECT_EQ(st().settings.TncBaud, "4800");
  EXPECT_FALSE(st().settings.HfBand);
  EXPECT_EQ(st().settings.TncType, TncModel::kOther);
  EXPECT_TRUE(st().settings.ClockIsUtc);
  // The zone is asked for and kept even when the clock runs in UTC.
  EXPECT_FLOAT_EQ(st().settings.UtcOffset, 3);
  EXPECT_TRUE(TonesAt(800).empty());  // no beep for a chosen port
}

TEST_F(FirstRunSetupTest, Com3BesideATncOnCom1IsAConflictWithTheWarningAndTwoTones) {
  // The ninth answer is the auxiliary port; a bare digit stands for the COM port of that number.
  // The TNC has COM1 here, so COM3 clashes with it although the two numbers differ.
  Answer({"K1ABC", "1", "", "", "", "", "", "", "3"});
  FirstRunSetup(st());
  EXPECT_EQ(st().settings.AuxPortName, "NONE");
  EXPECT_FALSE(st().settings.AuxGps);
  const int lines = st().screen.Lines;
  EXPECT_EQ(screen().text_at(lines - 2, 1, 50), " *** COMM PORT CONFLICT.  GPS/LORAN/WX/DF IGNORED!");
  EXPECT_EQ(screen().text_at(lines - 3, 1, 75),
            "WARNING!  COM3/4 MUST use the same interrupts as 1/2 for this to work!!!!!!");
  const auto warning_tones = TonesAt(700);
  ASSERT_EQ(warning_tones.size(), 2u);
  // The second tone starts one second plus one tick of the PC timer after the first; the timer
  // runs at 18.2 ticks a second, giving about 1.055 s.
  EXPECT_NEAR(warning_tones[1].at_s - warning_tones[0].at_s, 1 + 1 / 18.2, 0.01);
}

TEST_F(FirstRunSetupTest, TheSamePortTwiceIsAConflictWithoutTheWarning) {
  Answer({"K1ABC", "2", "", "", "", "", "", "", "2"});
  FirstRunSetup(st());
  EXPECT_EQ(st().settings.AuxPortName, "NONE");
  const int lines = st().screen.Lines;
  // Eight blanks cover the place where "WARNING!" would stand, which shows that the interrupt
  // warning belongs to the COM3/4 case and not to conflicts in general.
  EXPECT_EQ(screen().text_at(lines - 3, 1, 8), std::string(8, ' '));
  EXPECT_EQ(TonesAt(700).size(), 2u);
}

TEST_F(FirstRunSetupTest, ADavisWeatherStationWithBarometerOnCom2) {
  // After "wx" come the rain gauge resolution, the make, the barometer, the refresh time and the
  // transmit period. No baud is asked for: the 2400 checked below comes with the Davis choice.
  Answer({"K1ABC", "1", "", "", "", "", "", "", "2", "wx", "100", "davis", "y", "", "600"});
  FirstRunSetup(st());
  const Settings& s = st().settings;
  EXPECT_EQ(s.AuxPortName, "COM2:");
  EXPECT_EQ(s.AuxWx, WxUnit::kDavisBarometer);
  EXPECT_EQ(s.RainGaugeRes, 100);
  EXPECT_EQ(s.AuxBaud, "2400");
  EXPECT_FLOAT_EQ(s.DeviceRefresh, 15);
  EXPECT_FLOAT_EQ(s.DeviceTxPeriod, 600);
  EXPECT_TRUE(TonesAt(700).empty());
}

TEST_F(FirstRunSetupTest, ADopplerDfUnitTakesItsBaudAndPeriods) {
  // The empty answer after "d" is the baud, giving 300. The typed 0 and 5 are both below their
  // minimum and are raised to it, not refused.
  Answer({"K1ABC", "1", "", "", "", "", "", "", "2", "df", "d", "", "0", "5"});
  FirstRunSetup(st());
  const Settings& s = st().settings;
  EXPECT_EQ(s.AuxDf, DfUnit::kDoppler);
  EXPECT_EQ(s.AuxBaud, "300");
  EXPECT_FLOAT_EQ(s.DeviceRefresh, 1);    // at least 1 s with a DF unit
  EXPECT_FLOAT_EQ(s.DeviceTxPeriod, 10);  // at least 10 s
}

TEST_F(FirstRunSetupTest, AGpsOnCom2) {
  Answer({"K1ABC", "1", "", "", "", "", "", "", "2", "gps", "9600", "2", ""});
  // Here the baud is asked for, then the refresh time, where 2 is raised to 5, then the transmit
  // period, where Enter gives 180.
  FirstRunSetup(st());
  const Settings& s = st().settings;
  EXPECT_TRUE(s.AuxGps);
  EXPECT_EQ(s.AuxBaud, "9600");
  EXPECT_FLOAT_EQ(s.DeviceRefresh, 5);  // at least 5 s with a GPS
  EXPECT_FLOAT_EQ(s.DeviceTxPeriod, 180);
}

// A baud rate that is no baud rate (too big for any port, or not digits)
// keeps the one proposed: the port is never opened at an overflowed rate.
TEST_F(FirstRunSetupTest, ABaudRateOutOfRangeKeepsTheOneProposed) {
  // The first value does not fit in 32 bits. The last pair is the counter-check: a real rate must
  // replace the proposed 4800, or a setup that ignored the answer would pass too.
  const std::pair<const char*, const char*> cases[] = {
      {"8280222280", "4800"}, {"9600X", "4800"}, {"0", "4800"}, {"-1200", "4800"}, {"1200", "1200"}};
  for (const auto& [typed, kept] : cases) {
    // Each case gets a new Station, so the proposed rate is the default and not one left by the
    // case before. The same text is typed for the TNC and for the GPS, which covers both baud
    // questions.
    Station fresh(devices());
    ConnectUi(fresh);
    Answer({"K1ABC", "1", typed, "", "", "", "", "", "2", "gps", typed, "2", ""});
    FirstRunSetup(fresh);
    EXPECT_EQ(fresh.settings.TncBaud, kept) << typed;
    EXPECT_EQ(fresh.settings.AuxBaud, kept) << typed;
  }
}

TEST_F(FirstRunSetupTest, AnUnknownDeviceLeavesThePortUnused) {
  // COM2 is free, as the TNC is on COM1, so the "NONE" comes from the unknown device and not from
  // a port conflict.
  Answer({"K1ABC", "1", "", "", "", "", "", "", "2", "x"});
  FirstRunSetup(st());
  EXPECT_EQ(st().settings.AuxPortName, "NONE");
}

struct ZoneCase {
  std::string answer;
  float offset_h;
};

// Takes only the parameter interface from gtest, because FirstRunSetupTest already brings in the
// Test base; TestWithParam would add a second one.
class FirstRunZoneTest : public FirstRunSetupTest, public ::testing::WithParamInterface<ZoneCase> {};

// The zone takes what the configuration file and SETUP OTHER take, -12 to 14
// (real zones reach +14); any other number keeps -5 and says so.
TEST_P(FirstRunZoneTest, TheTimeZoneLiesWithinItsRange) {
  // "N" skips the TNC questions, so the third answer goes to the clock, the fourth to the zone and
  // the last to the auxiliary port.
  Answer({"K1ABC", "N", "", GetParam().answer, ""});
  FirstRunSetup(st());
  EXPECT_FLOAT_EQ(st().settings.UtcOffset, GetParam().offset_h) << GetParam().answer;
}

// Both ends of the range are tried with a value half an hour beyond each. Numbers out of range
// give -5, while an empty answer or text without a number gives 0. Reading "1e30" only up to the
// "e" would yield 1, which would be accepted, so that case also checks that the exponent is read.
INSTANTIATE_TEST_SUITE_P(FirstRun, FirstRunZoneTest,
                         ::testing::Values(ZoneCase{"-5", -5}, ZoneCase{"11.5", 11.5f}, ZoneCase{"-11", -11},
                                           ZoneCase{"12", 12}, ZoneCase{"-12", -12}, ZoneCase{"13", 13},
                                           ZoneCase{"14", 14}, ZoneCase{"14.5", -5}, ZoneCase{"-12.5", -5},
                                           ZoneCase{"99", -5}, ZoneCase{"1e30", -5}, ZoneCase{"-1e30", -5},
                                           ZoneCase{"", 0}, ZoneCase{"EST", 0}));

}  // namespace
}  // namespace kivu
