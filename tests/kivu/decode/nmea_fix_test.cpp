// What the station makes of NMEA sentences: the position record, the VTG
// pairing, GpsChoice, the own course and the sentences it refuses.
#include "kivu/decode/nmea_fix.h"

#include <gtest/gtest.h>

#include <string>

#include "kivu/decode/nmea_sentence.h"

namespace kivu {
namespace {

// "$" + text + "*" + its checksum.
std::string Signed(const std::string& text) { return "$" + text + "*" + NmeaChecksum(text); }

// 545.4 metres are 1789.4 feet, the 001789 in the expected lines.
const std::string kGga = Signed("GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,");
// The course 054.7 and the speed 005.5 knots lose their fractions and show as 054/005.
const std::string kVtg = Signed("GPVTG,054.7,T,034.4,M,005.5,N,010.2,K");
// An RMC carries speed before course, the reverse of the record, so 022.4 and 084.4 must come out
// as 084/022.
const std::string kRmc = Signed("GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W");

NmeaStation Own() {
  NmeaStation own;
  own.call = "N0CALL";
  own.slot = 0;
  own.own = true;
  // The first character goes between latitude and longitude, the second into column 37 after the
  // position.
  own.ssid_symbol = "/>";
  own.zulu_stamp = "221235z";
  return own;
}

// A station heard in a packet whose sentence it sent raw.
NmeaStation Heard(const std::string& call, int slot, const std::string& ssid_symbol) {
  NmeaStation heard;
  heard.call = call;
  heard.slot = slot;
  // The packet source changes the record's marks: "/" in place of "@" before the stamp, and "raw*"
  // in place of "KIVU".
  heard.source = NmeaSource::kPacket;
  heard.ssid_symbol = ssid_symbol;
  // Only the day is taken from here. With a sentence of 12:35 the line reads 221235z, not 221240z.
  heard.zulu_stamp = "221240z";
  return heard;
}

// One NmeaFixState lives through each test, so the order of the sentences fed to it matters. A GGA
// is held as a pending line; a VTG of the same station completes it, a new fix pushes it out, or
// Expire hands it over once the wait is up. An RMC brings its own course and speed and is plotted
// at once. BeginRead starts a new read of the own GPS.
class NmeaFixTest : public ::testing::Test {
 protected:
  // The time is an argument, so waits are played through without a real clock.
  NmeaOutcome Feed(const std::string& sentence, const NmeaStation& station, double now_s,
                   GpsChoice choice = GpsChoice::kBoth) {
    return state.Take(ParseNmea(sentence), station, choice, now_s);
  }
  NmeaFixState state;
};

// The VTG comes 2.1 seconds after the GGA, just inside the limit of 2.2. Once the pair is plotted
// nothing is pending, so even a late Expire returns nothing.
TEST_F(NmeaFixTest, GgaAndVtgWithin22SecondsGiveOneLineWithCourseAndSpeed) {
  state.BeginRead();
  const NmeaOutcome gga = Feed(kGga, Own(), 100.0);
  EXPECT_TRUE(gga.plots.empty()) << "the GGA waits for its VTG";
  EXPECT_TRUE(state.WaitsForVtg());
  EXPECT_EQ(gga.fix_notice, " Got good GGA fix...");
  EXPECT_DOUBLE_EQ(gga.pause_s, 0.2);
  const NmeaOutcome vtg = Feed(kVtg, Own(), 102.1);
  ASSERT_EQ(vtg.plots.size(), 1u);
  EXPECT_EQ(vtg.plots[0].slot, 0);
  EXPECT_EQ(vtg.plots[0].line.trimmed(),
            "N0CALL    @221235z4807.03N/01131.00E>054/005/KIVU/good GGA FIX/A=001789");
  EXPECT_TRUE(state.fix_complete());
  EXPECT_FALSE(state.WaitsForVtg());
  EXPECT_FALSE(state.Expire(200.0));
  EXPECT_EQ(vtg.own_course, 54) << "5 knots: the own course follows";
}

// The three sentences lack the course, the speed, and all fields after the course. The pending
// position is still plotted, with VTG/ERR in place of course and speed, and the own course is left
// alone.
TEST_F(NmeaFixTest, AVtgWithoutCourseOrSpeedSaysVtgErr) {
  for (const std::string& vtg : {Signed("GPVTG,,T,,M,005.5,N,010.2,K"), Signed("GPVTG,054.7,T,034.4,M,,N,,K"),
                                 Signed("GPVTG,054.7,T")}) {
    // The turn before completed a fix, so a new read must be opened or the next GGA would be
    // passed over.
    state.BeginRead();
    Feed(kGga, Own(), 0);
    const NmeaOutcome out = Feed(vtg, Own(), 0.5);
    ASSERT_EQ(out.plots.size(), 1u) << vtg;
    EXPECT_EQ(out.plots[0].line.cols(38, 44), "VTG/ERR") << vtg;
    EXPECT_FALSE(out.own_course);
  }
}

TEST_F(NmeaFixTest, AGgaAloneIsPlottedAfter23SecondsWithGgaNul) {
  state.BeginRead();
  Feed(kGga, Own(), 100.0);
  // At 2.3 seconds the line is still held; just after that it is released.
  EXPECT_FALSE(state.Expire(102.3));
  const auto plot = state.Expire(102.31);
  ASSERT_TRUE(plot);
  EXPECT_EQ(plot->line.cols(38, 44), "GGA/NUL");
  EXPECT_EQ(plot->line.cols(50, 62), "/good GGA FIX");
  EXPECT_FALSE(state.WaitsForVtg());
}

// From 2.2 seconds on a VTG is too late to complete the line, yet the line stays pending until
// Expire collects it.
TEST_F(NmeaFixTest, AVtgAfter22SecondsLeavesTheLineAsItIs) {
  state.BeginRead();
  Feed(kGga, Own(), 100.0);
  EXPECT_TRUE(Feed(kVtg, Own(), 102.2).plots.empty());
  EXPECT_EQ(state.Expire(103.0)->line.cols(38, 44), "GGA/NUL");
}

// The stranger's VTG must neither complete the pending line nor throw it away: the right station's
// VTG, one second after the fix, still finds it.
TEST_F(NmeaFixTest, AVtgOfAnotherStationDoesNotCompleteTheFix) {
  Feed(kGga, Heard("W1AW-9", 4, "/>"), 10.0);
  EXPECT_TRUE(Feed(kVtg, Heard("K1ABC", 5, "//"), 10.5).plots.empty());
  const NmeaOutcome own_vtg = Feed(kVtg, Heard("W1AW-9", 4, "/>"), 11.0);
  ASSERT_EQ(own_vtg.plots.size(), 1u);
  EXPECT_EQ(own_vtg.plots[0].line.cols(38, 44), "054/005");
}

// Slots shift as the station list changes, so the call is what ties a VTG to its fix.
TEST_F(NmeaFixTest, TheVtgFindsItsFixByTheCallWhenTheListHasMoved) {
  Feed(kGga, Heard("W1AW-9", 4, "/>"), 10.0);
  const NmeaOutcome vtg = Feed(kVtg, Heard("W1AW-9", 3, "/>"), 11.0);  // one slot up since
  ASSERT_EQ(vtg.plots.size(), 1u);
  EXPECT_EQ(vtg.plots[0].call, "W1AW-9");
  EXPECT_EQ(vtg.plots[0].line.cols(38, 44), "054/005");
}

// There is room for one pending line only. The new GGA therefore returns the older one in its own
// outcome, still under its own slot; otherwise that position would be lost.
TEST_F(NmeaFixTest, ANewFixHandsTheOlderPendingLineOnFirst) {
  Feed(kGga, Heard("W1AW-9", 4, "/>"), 10.0);
  const NmeaOutcome second = Feed(kGga, Heard("K1ABC", 5, "//"), 10.5);
  ASSERT_EQ(second.plots.size(), 1u);
  EXPECT_EQ(second.plots[0].slot, 4);
  EXPECT_EQ(second.plots[0].line.cols(38, 44), "GGA/NUL");
}

// A second GGA in the same read is passed over and gives no notice. After BeginRead the next one
// is taken, and the line still pending from the first read comes out with it.
TEST_F(NmeaFixTest, OnlyTheFirstGgaOfAReadIsTaken) {
  state.BeginRead();
  Feed(kGga, Own(), 1.0);
  const NmeaOutcome again = Feed(kGga, Own(), 1.5);
  EXPECT_TRUE(again.fix_notice.empty());
  state.BeginRead();
  EXPECT_EQ(Feed(kGga, Own(), 40.0).plots.size(), 1u) << "the next read's GGA hands the old line on";
}

// Whether a sentence was taken is judged by its fix notice, since a GGA gives no plot at once.
struct ChoiceCase {
  GpsChoice choice;
  std::string sentence;
  bool own;
  bool taken;
};
class GpsChoiceTest : public ::testing::TestWithParam<ChoiceCase> {};
TEST_P(GpsChoiceTest, ChoosesTheOwnGpsSentences) {
  NmeaFixState state;
  state.BeginRead();
  const NmeaStation station = GetParam().own ? Own() : Heard("W1AW-9", 3, "/>");
  const NmeaOutcome out = state.Take(ParseNmea(GetParam().sentence), station, GetParam().choice, 5.0);
  EXPECT_EQ(!out.fix_notice.empty(), GetParam().taken) << GetParam().sentence;
}
// 7 refuses the own RMC, -7 refuses the own GGA and GLL, and 0 and 3 let both kinds through.
// Sentences from other stations pass under either limit, because the choice concerns the own GPS
// alone.
INSTANTIATE_TEST_SUITE_P(
    Choices, GpsChoiceTest,
    ::testing::Values(ChoiceCase{GpsChoiceOf(7), kRmc, true, false}, ChoiceCase{GpsChoiceOf(7), kGga, true, true},
                      ChoiceCase{GpsChoiceOf(7), kRmc, false, true},
                      ChoiceCase{GpsChoiceOf(-7), kGga, true, false},
                      ChoiceCase{GpsChoiceOf(-7), Signed("GPGLL,4916.45,N,12311.12,W,225444,A"), true, false},
                      ChoiceCase{GpsChoiceOf(-7), kRmc, true, true}, ChoiceCase{GpsChoiceOf(-7), kGga, false, true},
                      ChoiceCase{GpsChoiceOf(0), kGga, true, true}, ChoiceCase{GpsChoiceOf(0), kRmc, true, true},
                      ChoiceCase{GpsChoiceOf(3), kRmc, true, true}));

// The VTG goes with the GGA: it supplies the course and speed that an RMC already contains.
TEST(GpsChoice, RmcOnlyIgnoresTheVtgToo) {
  EXPECT_FALSE(GpsChoiceTakes(GpsChoice::kRmcOnly, NmeaKind::kVtg, true));
  EXPECT_TRUE(GpsChoiceTakes(GpsChoice::kRmcOnly, NmeaKind::kVtg, false));
  EXPECT_TRUE(GpsChoiceTakes(GpsChoice::kGgaOnly, NmeaKind::kVtg, true));
}

struct AltitudeCase {
  std::string sentence;
  std::string altitude;  // columns 63-71
};
class GgaAltitudeTest : public ::testing::TestWithParam<AltitudeCase> {};
TEST_P(GgaAltitudeTest, IsInWholeFeetAfterA) {
  NmeaFixState state;
  state.BeginRead();
  state.Take(ParseNmea(GetParam().sentence), Own(), GpsChoice::kBoth, 0);
  // With no VTG to follow, the line has to be fetched through Expire before its altitude can be
  // read.
  EXPECT_EQ(state.Expire(10)->line.cols(63, 71), GetParam().altitude);
}
// Metres are turned into feet and rounded: 123.4 m is 404.9 ft, written 000405, while a value in F
// stays as it is. A minus sign takes one of the six places, as in -01312. 999999 m would need
// seven digits, so the nine columns stay blank, as they do for an empty or unusable value.
INSTANTIATE_TEST_SUITE_P(
    Units, GgaAltitudeTest,
    ::testing::Values(AltitudeCase{Signed("GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,123.4,M,46.9,M,,"), "/A=000405"},
                      AltitudeCase{Signed("GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,1234,F,,,,"), "/A=001234"},
                      AltitudeCase{Signed("GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,-400,M,,,,"), "/A=-01312"},
                      AltitudeCase{Signed("GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,,M,,,,"), "         "},
                      AltitudeCase{Signed("GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,9e9,M,,,,"), "         "},
                      AltitudeCase{Signed("GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,999999,M,,,,"), "         "}));

// The fix text must fill columns 50 to 62 exactly, since the altitude starts in column 63; hence
// the trailing blank in "/old RMC fix ".
struct FixTextCase {
  std::string sentence;
  std::string fix_text;
  std::string course_speed;
};
class FixTextTest : public ::testing::TestWithParam<FixTextCase> {};
TEST_P(FixTextTest, SaysWhatKindOfFix) {
  NmeaFixState state;
  state.BeginRead();
  const NmeaOutcome out = state.Take(ParseNmea(GetParam().sentence), Own(), GpsChoice::kBoth, 0);
  // An RMC is plotted at once and a GGA waits, so the line is taken from whichever place holds it.
  const textutil::Record<80> line = out.plots.empty() ? state.Expire(10)->line : out.plots[0].line;
  EXPECT_EQ(line.cols(50, 62), GetParam().fix_text) << GetParam().sentence;
  EXPECT_EQ(line.cols(38, 44), GetParam().course_speed);
}
// Only quality 1 counts as a good GGA; 0 and 2 both read as the last fix. A GGA that ends right
// after its quality digit gets a text of its own. In an RMC the letter A or V decides between good
// and old. A speed of 1022.4 is held at 999 to fit three digits, and an empty course and speed
// read NUL/NUL.
INSTANTIATE_TEST_SUITE_P(
    Sentences, FixTextTest,
    ::testing::Values(
        FixTextCase{kGga, "/good GGA FIX", "GGA/NUL"},
        FixTextCase{Signed("GPGGA,123519,4807.038,N,01131.000,E,0,00,,,,,,,"), "/Last gps fix", "GGA/NUL"},
        FixTextCase{Signed("GPGGA,123519,4807.038,N,01131.000,E,2,08,0.9,545.4,M,,,,"), "/Last gps fix", "GGA/NUL"},
        FixTextCase{"$GPGGA,123519,4807.038,N,01131.000,E,1", "/PACCOMM  3.1", "GGA/NUL"},
        FixTextCase{Signed("GPGLL,4916.45,N,12311.12,W,225444,A"), "/Last GLL fix", "GLL/NUL"},
        FixTextCase{Signed("LCGLL,4916.45,N,12311.12,W,225444,A"), "/Last LOR fix", "GLL/NUL"},
        FixTextCase{kRmc, "/good RMC Fix", "084/022"},
        FixTextCase{Signed("GPRMC,123519,V,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W"), "/old RMC fix ",
                    "084/022"},
        FixTextCase{Signed("GPRMC,123519,A,4807.038,N,01131.000,E,,,230394,,"), "/good RMC Fix", "NUL/NUL"},
        FixTextCase{Signed("GPRMC,123519,A,4807.038,N,01131.000,E,1022.4,84.4,230394,,"), "/good RMC Fix",
                    "084/999"}));

// The V marks the fix as old but does not stop the plot. Zero course and speed are values, so they
// show as 000/000 and not as NUL.
TEST_F(NmeaFixTest, AnOldRmcFixStillMovesTheStation) {
  const NmeaOutcome out =
      Feed(Signed("GPRMC,123519,V,4916.450,N,12311.120,W,000.0,000.0,230394,,"), Own(), 3.0);
  ASSERT_EQ(out.plots.size(), 1u);
  EXPECT_EQ(out.plots[0].line.cols(19, 36), "4916.45N/12311.12W");
  EXPECT_EQ(out.plots[0].line.trimmed(), "N0CALL    @221235z4916.45N/12311.12W>000/000/KIVU/old RMC fix");
}

TEST_F(NmeaFixTest, AnRmcHeardFromAnSsid9StationIsRawWithItsSymbol) {
  // SSID 9 gives ">" (the car) through the station's SSID symbol list.
  const NmeaOutcome out = Feed(kRmc, Heard("W1AW-9", 7, "/>"), 3.0);
  ASSERT_EQ(out.plots.size(), 1u);
  EXPECT_EQ(out.plots[0].slot, 7);
  EXPECT_EQ(out.plots[0].line.trimmed(), "W1AW-9    /221235z4807.03N/01131.00E>084/022/raw*/good RMC Fix");
  EXPECT_FALSE(state.fix_complete()) << "a packet does not complete the own GPS read";
  // The speed of 22 knots would be enough to set the own course, but the sentence is another
  // station's.
  EXPECT_FALSE(out.own_course);
  EXPECT_TRUE(out.bad_position_notice.empty());
}

// The symbol here is a single backslash. With it the line stops after column 44, so neither the
// raw mark nor the fix text is added.
TEST_F(NmeaFixTest, ASymbolThatCutsTheLineEndsItAfterCourseAndSpeed) {
  const NmeaOutcome out = Feed(kRmc, Heard("W1AW-9", 7, "/\\"), 3.0);
  EXPECT_EQ(out.plots[0].line.trimmed(), "W1AW-9    /221235z4807.03N/01131.00E\\084/022");
}

// Only the speed gives way to QRT; position and course are still reported.
TEST_F(NmeaFixTest, OffTheAirTheOwnSpeedReadsQrt) {
  NmeaStation own = Own();
  own.qrt = true;
  EXPECT_EQ(Feed(kRmc, own, 0).plots[0].line.cols(38, 44), "084/QRT");
  NmeaStation heard = Heard("W1AW-9", 7, "/>");
  heard.qrt = true;
  EXPECT_EQ(Feed(kRmc, heard, 0).plots[0].line.cols(38, 44), "084/022") << "only the own station is in QRT";
}

// The limit works on whole knots: 002.9 is cut to 2 and changes nothing, while 003.0 is enough.
TEST_F(NmeaFixTest, TheOwnCourseFollowsOnlyAbove2Knots) {
  EXPECT_EQ(Feed(Signed("GPRMC,123519,A,4807.038,N,01131.000,E,002.9,200.0,230394,,"), Own(), 0).own_course,
            std::nullopt);
  EXPECT_EQ(state.own_course(), 0);
  EXPECT_EQ(Feed(Signed("GPRMC,123519,A,4807.038,N,01131.000,E,003.0,200.0,230394,,"), Own(), 1).own_course, 200);
  const NmeaOutcome hdm = Feed(Signed("HCHDM,238.5,M"), Own(), 2);
  // 238.5 is cut to 238. A heading sets the own course at any speed.
  EXPECT_EQ(hdm.heading_deg, 238);
  EXPECT_EQ(state.own_course(), 238);
  EXPECT_FALSE(Feed(Signed("HCHDM,100.0,M"), Heard("W1AW-9", 7, "/>"), 3).heading_deg)
      << "a heading heard in a packet is not the own heading";
  EXPECT_EQ(state.own_course(), 238);
}

// The unit letter is read in either case, and 75.3 m becomes 247 feet. In the GLB sentence three
// more characters stand between the type and the first comma, and the altitude must still be
// found. An empty altitude gives no text at all, not zero.
TEST_F(NmeaFixTest, RmzAndGlbGiveTheStationsAltitude) {
  EXPECT_EQ(Feed(Signed("PGRMZ,246,f,3"), Own(), 0).altitude_text, "/A=000246");
  EXPECT_EQ(Feed(Signed("PGRMZ,75.3,M,3"), Own(), 0).altitude_text, "/A=000247");
  EXPECT_EQ(Feed("$PXGLBabc,1500,F", Own(), 0).altitude_text, "/A=001500");
  EXPECT_FALSE(Feed(Signed("PGRMZ,,f,3"), Own(), 0).altitude_text);
}

TEST_F(NmeaFixTest, ASentenceWithAWrongChecksumIsDroppedAndCounted) {
  state.BeginRead();
  // The GGA with one latitude digit changed in transit.
  const std::string damaged = "$GPGGA,123519,4907.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47";
  const NmeaOutcome out = Feed(damaged, Own(), 0);
  EXPECT_TRUE(out.dropped);
  EXPECT_TRUE(out.plots.empty());
  EXPECT_FALSE(state.WaitsForVtg());
  // The sentence is dropped before it touches the read; had it counted as the first GGA, the good
  // one below would be passed over.
  EXPECT_FALSE(state.fix_got()) << "the good sentence after it is still taken";
  EXPECT_EQ(state.bad_checksums(), 1);
  EXPECT_FALSE(Feed(kGga, Own(), 0.5).fix_notice.empty());
}

// Only a checksum that disagrees rejects a sentence; one that is absent does not.
TEST_F(NmeaFixTest, ASentenceWithoutChecksumIsRead) {
  state.BeginRead();
  EXPECT_FALSE(Feed("$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,", Own(), 0).dropped);
  EXPECT_TRUE(state.WaitsForVtg());
}

// The longitude is empty, so the notice shows the latitude alone. Nothing becomes pending and the
// read does not count as having its fix, so the VTG that follows has nothing to complete. For a
// station heard in a packet no notice is given.
TEST_F(NmeaFixTest, ABadOwnPositionIsToldAndLeavesTheReadOpen) {
  state.BeginRead();
  const NmeaOutcome out = Feed(Signed("GPGGA,123519,4807.038,N,,E,1,08,0.9,545.4,M,46.9,M,,"), Own(), 0);
  EXPECT_EQ(out.bad_position_notice, "BAD NMEA L/L: 4807.03N/          ");
  EXPECT_TRUE(out.plots.empty());
  EXPECT_FALSE(state.WaitsForVtg());
  EXPECT_FALSE(state.fix_got());
  EXPECT_TRUE(Feed(kVtg, Own(), 0.5).plots.empty()) << "no fix to complete";
  EXPECT_FALSE(state.fix_complete());
  EXPECT_TRUE(Feed(Signed("GPGLL,,,,,225444,V"), Heard("W1AW", 2, "//"), 1).bad_position_notice.empty());
}

TEST_F(NmeaFixTest, TheOwnGpsTimeIsOfferedForClockSetting) {
  state.BeginRead();
  // From 12:35:19 only minutes and seconds are offered, in the four-digit form that TimesyncTime
  // takes.
  EXPECT_EQ(Feed(kGga, Own(), 0).time_mmss, "3519");
  EXPECT_EQ(Feed(kRmc, Heard("W1AW-9", 7, "/>"), 1).time_mmss, std::nullopt);
}

TEST_F(NmeaFixTest, WithoutTimeTheLineShowsStars) {
  const NmeaOutcome out = Feed(Signed("GPRMC,,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W"), Own(), 0);
  // Seven stars take the place of the stamp so that the position still starts in column 19.
  EXPECT_EQ(out.plots[0].line.cols(11, 18), "*******/");
}

TEST_F(NmeaFixTest, TheLabelIsTheTypeOrLoran) {
  // The label comes even when, as with this lone VTG, there is no fix to complete.
  EXPECT_EQ(Feed(kVtg, Own(), 0).bottom_label, "VTG:");
  EXPECT_EQ(Feed(Signed("LCGLL,4916.45,N,12311.12,W,225444,A"), Own(), 0).bottom_label, "LOR:");
}

// Slot -1 stands for a station that has no place in the list. The GGA must not become pending
// either, or it would be handed out later with no slot to plot it in.
TEST_F(NmeaFixTest, AFullStationListTakesNoPosition) {
  NmeaStation heard = Heard("W1AW-9", -1, "/>");
  const NmeaOutcome out = Feed(kRmc, heard, 0);
  EXPECT_TRUE(out.plots.empty());
  EXPECT_TRUE(Feed(kGga, heard, 0).plots.empty());
  EXPECT_FALSE(state.WaitsForVtg());
}

// Lines of any bytes and of any length: nothing is plotted from them, nothing breaks.
TEST_F(NmeaFixTest, LongAndHostileLinesGiveNoPosition) {
  state.BeginRead();
  // The latitude field alone runs to 1000 digits, far beyond what the field reader searches.
  const std::string long_gga = "$GPGGA,123519," + std::string(1000, '4') + ",N,01131.000,E,1,08,0.9,545.4,M,,,,";
  NmeaOutcome out = Feed(long_gga, Own(), 0);
  EXPECT_TRUE(out.plots.empty());
  EXPECT_FALSE(state.WaitsForVtg());
  // The 95 digits push the next comma to column 103, past the reach of the field reader, which the
  // outcome must report as comma_lost.
  const std::string padded = "$GPRMC," + std::string(95, '1') + ",A,4807.038,N,01131.000,E,022.4,084.4";
  out = Feed(padded, Own(), 0);
  EXPECT_TRUE(out.comma_lost);
  EXPECT_TRUE(out.plots.empty());
  std::string bytes;
  // 37 is odd, so the low byte runs through all 256 values before it repeats; the text thus holds
  // control characters, commas, stars and a zero byte.
  for (int i = 0; i < 1000; ++i) bytes += static_cast<char>((i * 37) & 0xff);
  for (const std::string& line : {bytes, "$" + bytes, "$GPGGA" + bytes, "$GPRMC," + bytes, std::string("$"),
                                  std::string("$GP"), std::string("$GPVTG"), std::string("$GPGGA,,,,,,,,,,,,,,")}) {
    out = Feed(line, Own(), 1);
    EXPECT_TRUE(out.plots.empty()) << line.size();
  }
  // Nothing fed above may leave a line pending, for Expire would plot it later.
  EXPECT_FALSE(state.WaitsForVtg());
}

}  // namespace
}  // namespace kivu

namespace kivu {
namespace {

// The own station stands on a surveyed spot; its GPS reads 0.001 degrees
// north and 0.001 east of it.  The error, smoothed by halves, corrects the
// raw fixes other stations send, not the own record.
class PseudoDgpsFixTest : public NmeaFixTest {
 protected:
  // Longitude counts as positive towards the west here, as the signs of the measured error show.
  const PdcSurvey survey{{39.74, 104.99}, 0.77};
  // 39 degrees 44.46 minutes is 39.741, and 104 degrees 59.34 minutes is 104.989.
  const std::string own_fix = Signed("GPRMC,190000,A,3944.460,N,10459.340,W,000.0,000.0,221226,,");
  const std::string heard_fix = Signed("GPRMC,190005,A,3950.000,N,10500.000,W,010.0,090.0,221226,,");
};

TEST_F(PseudoDgpsFixTest, TheOwnFixMeasuresTheErrorAndKeepsItsPosition) {
  const NmeaOutcome out = state.Take(ParseNmea(own_fix), Own(), GpsChoice::kBoth, 1.0, survey);
  ASSERT_TRUE(out.pdc);
  // The error is the surveyed position minus the fix, -0.001 in latitude and +0.001 in longitude.
  // Smoothing starts from zero, so the first fix contributes half: -0.0005 and +0.0005.
  EXPECT_NEAR(out.pdc->error.lat, -0.0005, 1e-9);
  EXPECT_NEAR(out.pdc->error.lon, 0.0005, 1e-9);
  EXPECT_FALSE(out.pdc->warning);
  // The own record shows the position as the GPS gave it, without the correction.
  EXPECT_EQ(out.plots[0].line.cols(19, 36), "3944.46N/10459.34W");
}

TEST_F(PseudoDgpsFixTest, AnotherStationsFixIsCorrected) {
  // The own fix has to come first; it leaves the error in the state that the next sentences are
  // corrected with.
  state.Take(ParseNmea(own_fix), Own(), GpsChoice::kBoth, 1.0, survey);
  const NmeaOutcome rmc = state.Take(ParseNmea(heard_fix), Heard("KB9CAR-9", 3, "/>"), GpsChoice::kBoth, 2.0, survey);
  EXPECT_FALSE(rmc.pdc);
  // 0.0005 degrees is 0.03 minutes: the latitude goes from 50.00 down to 49.97, the longitude from
  // 00.00 up to 00.03.
  EXPECT_EQ(rmc.plots[0].line.cols(19, 36), "3949.97N/10500.03W");
  const std::string gga = Signed("GPGGA,190010,3950.000,N,10500.000,W,1,08,0.9,37.6,M,,,,");
  state.Take(ParseNmea(gga), Heard("KB1GPS", 4, "//"), GpsChoice::kBoth, 3.0, survey);
  EXPECT_EQ(state.Expire(10)->line.cols(19, 36), "3949.97N/10500.03W") << "a GGA waiting for its VTG too";
}

// The survey is an optional last argument of Take; leaving it out turns off both the measuring and
// the correcting.
TEST_F(PseudoDgpsFixTest, WithoutTheSurveyNothingIsCorrected) {
  state.Take(ParseNmea(own_fix), Own(), GpsChoice::kBoth, 1.0);
  const NmeaOutcome rmc = state.Take(ParseNmea(heard_fix), Heard("KB9CAR-9", 3, "/>"), GpsChoice::kBoth, 2.0);
  EXPECT_FALSE(rmc.pdc);
  EXPECT_EQ(rmc.plots[0].line.cols(19, 36), "3950.00N/10500.00W");
}

struct MotionCase {
  int course_deg, speed_kn;
  bool metric;
  std::string text;
};
class OwnMotionTextTest : public ::testing::TestWithParam<MotionCase> {};
TEST_P(OwnMotionTextTest, IsCourseAtSpeed) {
  EXPECT_EQ(OwnMotionText(GetParam().course_deg, GetParam().speed_kn, GetParam().metric), GetParam().text);
}
// The result is rounded: 60 knots is 69.05 mph or 111.1 km/h, and 999 knots is 1149.6 mph, shown
// as 1150. The course is padded to three digits, the speed is not, and a blank closes the text.
INSTANTIATE_TEST_SUITE_P(Units, OwnMotionTextTest,
                         ::testing::Values(MotionCase{333, 60, false, "333 @ 69 MPH "},
                                           MotionCase{333, 60, true, "333 @ 111 KPH "},
                                           MotionCase{5, 1, false, "005 @ 1 MPH "},
                                           MotionCase{90, 999, false, "090 @ 1150 MPH "}));

// A GGA alone has no course or speed to show, so the values appear with the VTG that completes it.
TEST_F(NmeaFixTest, TheOwnCourseAndSpeedAreShownOnceTheFixIsComplete) {
  state.BeginRead();
  EXPECT_FALSE(Feed(kGga, Own(), 1.0).shown_speed_kn);
  const NmeaOutcome vtg = Feed(kVtg, Own(), 1.5);
  EXPECT_EQ(vtg.shown_course_deg, 54);
  EXPECT_EQ(vtg.shown_speed_kn, 5);
  EXPECT_FALSE(Feed(Signed("GPRMC,123519,A,4807.038,N,01131.000,E,000.0,084.4,230394,,"), Own(), 2.0).shown_speed_kn)
      << "standing still shows nothing";
  EXPECT_FALSE(Feed(kRmc, Heard("W1AW-9", 3, "/>"), 3.0).shown_speed_kn) << "only the own station's";
}

}  // namespace
}  // namespace kivu
