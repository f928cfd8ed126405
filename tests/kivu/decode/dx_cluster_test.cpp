// The DX-cluster lines: their kinds, the talk rule, the spot's fields with
// the band filter, where a spot is placed (locator, IOTA, prefix) and the
// node's user and location lines.
#include "kivu/decode/dx_cluster.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace kivu::dx {
namespace {

// A spot with its fields at their positions: frequency at 17-24, the call
// at 27-35, the comment from 40.
std::string SpotLine(const std::string& spotter, const std::string& frequency, const std::string& call,
                     const std::string& comment) {
  // Each resize pads with blanks up to the column before the next field, so that field starts at
  // its fixed position whatever the length of the one before it. A field that is too long is cut
  // by the same call.
  std::string info = "DX de " + spotter + ":";
  info.resize(16, ' ');
  // Right-aligns the frequency in eight columns: "14025.0" gets one blank and "7025.0" two. The
  // min keeps the unsigned subtraction from wrapping when the text is longer than eight.
  info += std::string(8 - std::min<std::size_t>(8, frequency.size()), ' ') + frequency;
  info.resize(26, ' ');
  info += call;
  info.resize(39, ' ');
  return info + comment;
}

// "#:" with the point 0,0 catches keys such as "#:,", made from "WA:ABC", which must give no
// position. "JA1" has its own row here, so it is found exactly.
const DxPrefixTable& Table() {
  static const DxPrefixTable table = ReadDxPrefixTable(
      "\"#1,\",42,72\r\n\"#:\",0,0\r\n\"JA \",36,-140\r\n\"JA1\",36,-140\r\n\"JB \",36,-140\r\n"
      "\"K  \",39,98\r\n\"END\",39,98\r\n");
  return table;
}
// The prefix spread is zero at these draws, so the expected positions are the whole degrees of the
// table.
constexpr SpreadDraws kMiddle{0.5f, 0.5f};

struct KindCase {
  const char* info;
  ClusterKind kind;
};

class ClusterKinds : public ::testing::TestWithParam<KindCase> {};

// The blank after "de" belongs to the six characters of a spot, so "DX de" alone is too short to
// be one. Case counts as well: "dx de " is no spot.
TEST_P(ClusterKinds, ByTheFirstSixCharacters) { EXPECT_EQ(ClassifyClusterLine(GetParam().info), GetParam().kind); }

INSTANTIATE_TEST_SUITE_P(
    Lines, ClusterKinds,
    ::testing::Values(KindCase{"DX de W3LPL:     14025.0  JA1XYZ", ClusterKind::kSpot},
                      KindCase{"To ALL de K1TTT: contest", ClusterKind::kAnnouncement},
                      KindCase{"To LOCAL de K1TTT: meeting", ClusterKind::kAnnouncement},
                      KindCase{"WX de K1TTT: rain", ClusterKind::kWeatherNote},
                      KindCase{"WWV de W0MU <18>:   SFI=70", ClusterKind::kWwvNote},
                      KindCase{"User         : K1ABC", ClusterKind::kUser},
                      KindCase{"Location     : 42 21 N  71 03 W", ClusterKind::kLocation},
                      KindCase{"dx de W3LPL: lower case", ClusterKind::kOther},
                      KindCase{"DX de", ClusterKind::kOther},  // a short line
                      KindCase{"", ClusterKind::kOther}));

// The addressee is what stands before " de ", and the sender is the call between it and the colon,
// padded to nine. The trailing bells are dropped. text_at is 16, the position of the colon counted
// from 1.
TEST(ClusterTalk, AnnouncementsAreMailUnderTheirSender) {
  const auto mail = TalkRule("To ALL de K1TTT: contest this weekend\a\a");
  ASSERT_TRUE(mail.has_value());
  EXPECT_EQ(mail->addressee, "To ALL");
  EXPECT_EQ(mail->sender, "K1TTT    ");
  EXPECT_EQ(mail->info, "To ALL de K1TTT: contest this weekend");
  EXPECT_EQ(mail->text_at, 16);
}

// Refusing " de " at position 3 keeps every "DX de" spot out of the mail, although it also has a
// call followed by a colon. A line too short to hold the pattern gives no mail.
TEST(ClusterTalk, OnlyWhereDeAndTheColonStand) {
  EXPECT_FALSE(TalkRule("DX de W3LPL:     14025.0  JA1XYZ").has_value());  // " de " at 3
  EXPECT_FALSE(TalkRule("To ALL de K1TTT no colon here").has_value());
  EXPECT_FALSE(TalkRule("To ALL de VERYLONGCALLSIGN: text").has_value());  // ": " too far from " de "
  EXPECT_FALSE(TalkRule("To").has_value());
  const auto mail = TalkRule("N0CALL de K1ABC: hi");
  ASSERT_TRUE(mail.has_value());
  EXPECT_EQ(mail->addressee, "N0CALL");
  EXPECT_EQ(mail->sender, "K1ABC    ");
}

// A line over 75 characters is cut, and trailing blanks go. Lines that differ only in those
// respects are therefore logged as the same text.
TEST(ClusterBroadcast, LoggedCutTo75WithoutTrailingBlanks) {
  EXPECT_EQ(BroadcastText("WX de K1TTT: rain   "), "WX de K1TTT: rain");
  EXPECT_EQ(BroadcastText(std::string(100, 'x')).size(), 75u);
}

// The search covers slots 1 to count. With a count of 1 the spot in slot 2 is not seen, and a
// count of 500 must not lead past the 96 slots.
TEST(ClusterBroadcast, ARepetitionIsALoggedLineEqualToIt) {
  std::array<textutil::Record<80>, 96> log{};
  log[1].assign("WX de K1TTT: rain");
  log[2].assign("DX de W3LPL:     14025.0  JA1XYZ");
  EXPECT_TRUE(IsRepeatedBroadcast(log, 2, "WX de K1TTT: rain"));
  EXPECT_FALSE(IsRepeatedBroadcast(log, 1, "DX de W3LPL:     14025.0  JA1XYZ"));  // beyond the count
  EXPECT_FALSE(IsRepeatedBroadcast(log, 2, "WX de K1TTT: snow"));
  EXPECT_FALSE(IsRepeatedBroadcast(log, 500, "nothing"));                        // a count past the log
}

// all, hf and vhf are the expected passes_filter under each of the three filters.
struct FilterCase {
  const char* frequency;
  int band_mhz;
  bool all, hf, vhf;
};

class SpotBandFilter : public ::testing::TestWithParam<FilterCase> {};

// The three positions hold the thousands of kHz, which is the band in MHz: " 14025.0" gives " 14",
// so 14, and "144300.0" gives 144. The parsing itself refuses nothing; the filter's verdict is
// only a flag beside the fields.
TEST_P(SpotBandFilter, ByPositionsSeventeenToNineteen) {
  const FilterCase& c = GetParam();
  const std::string info = SpotLine("W3LPL", c.frequency, "JA1XYZ", "CQ");
  EXPECT_EQ(ParseSpot(info, DxBandFilter::kAll).band_mhz, c.band_mhz);
  EXPECT_EQ(ParseSpot(info, DxBandFilter::kAll).passes_filter, c.all);
  EXPECT_EQ(ParseSpot(info, DxBandFilter::kHf).passes_filter, c.hf);
  EXPECT_EQ(ParseSpot(info, DxBandFilter::kVhf).passes_filter, c.vhf);
}

// 28 MHz lies in both ranges, so neither filter drops it. Unreadable digits give band 0, which the
// HF filter lets through and the VHF filter does not.
INSTANTIATE_TEST_SUITE_P(Spots, SpotBandFilter,
                         ::testing::Values(FilterCase{"14025.0", 14, true, true, false},
                                           FilterCase{"144300.0", 144, true, false, true},
                                           FilterCase{"28495.0", 28, true, true, true},  // both filters
                                           FilterCase{"7025.0", 7, true, true, false},
                                           FilterCase{"ABCDE.0", 0, true, true, false}));  // letters read as 0

// The frequency keeps the blank in front of it, " 14025", while the Morse text is built without
// it. The last argument of SpotMorse decides whether " AT " and the frequency follow the call.
TEST(ClusterSpot, FieldsAndTheMorseFrequency) {
  const std::string info = SpotLine("W3LPL", "14025.0", "JA1XYZ", "CQ up 2");
  const SpotFields spot = ParseSpot(info, DxBandFilter::kAll);
  EXPECT_EQ(spot.call, "JA1XYZ   ");
  EXPECT_EQ(spot.frequency, " 14025");
  EXPECT_EQ(spot.comment, "CQ up 2");
  EXPECT_EQ(SpotMorse(info, spot, false), "JA1XYZ");
  EXPECT_EQ(SpotMorse(info, spot, true), "JA1XYZ AT 14025");
  // MHz written with a "." at 20: "R" in its place.
  std::string mhz = "DX de W3LPL:    144.300  JA1XYZ";
  EXPECT_EQ(ParseSpot(mhz, DxBandFilter::kAll).frequency, "144R300");
  // No "." in the field: the field as it stands.
  std::string plain = SpotLine("W3LPL", "14025", "JA1XYZ", "");
  EXPECT_EQ(ParseSpot(plain, DxBandFilter::kAll).frequency, "14025");
}

// The line ends at 12, before every field. The call still comes back as nine blanks, and as a
// prefix key blanks sort before "#1,", so the lookup finds no entry and the position is empty.
TEST(ClusterSpot, AShortLineGivesBlankFields) {
  const SpotFields spot = ParseSpot("DX de W3LPL:", DxBandFilter::kAll);
  EXPECT_EQ(spot.call, "         ");
  EXPECT_EQ(spot.band_mhz, 0);
  EXPECT_EQ(spot.comment, "");
  const SpotPlacement place = PlaceSpot("DX de W3LPL:", spot, Table(), kMiddle);
  EXPECT_EQ(place.position, "");
}

// position is empty when the spot can't be placed; by_prefix tells that the prefix table was used,
// even if it gave nothing.
struct PlaceCase {
  const char* name;
  const char* call;
  const char* comment;
  const char* source;
  const char* position;
  char symbol;
  bool by_prefix;
};

class SpotPlacing : public ::testing::TestWithParam<PlaceCase> {};

// The frequency is the same in every case, so only the call and the start of the comment decide
// the result.
TEST_P(SpotPlacing, FromTheLocatorOrThePrefix) {
  const PlaceCase& c = GetParam();
  const std::string info = SpotLine("W3LPL", "14025.0", c.call, c.comment);
  const SpotPlacement place = PlaceSpot(info, ParseSpot(info, DxBandFilter::kAll), Table(), kMiddle);
  EXPECT_EQ(place.source, c.source);
  EXPECT_EQ(place.position, c.position);
  EXPECT_EQ(place.symbol, c.symbol);
  EXPECT_EQ(place.by_prefix, c.by_prefix);
}

// A locator counts only with four or six characters, so "FN42a" falls back to the prefix. So does
// "ZZ99", whose letters lie beyond the grid's last field letter, R. An IOTA reference changes only
// the symbol to "i"; the position still comes from the prefix. Lower case gives the same position,
// but the source column keeps the text as it was written.
INSTANTIATE_TEST_SUITE_P(
    Spots, SpotPlacing,
    ::testing::Values(
        // FN42, spread by the call inside the square.
        PlaceCase{"FourCharacterLocator", "K1ABC", "FN42 strong", "[FN42] /", "4208.  N/07024.  W", 'q', false},
        // FN42ab: inside the sub-square 72W..71 55W, 42 02.5N..42 05N, the last minutes digit blank.
        PlaceCase{"SixCharacterLocator", "K1ABC", "FN42ab strong", "[FN42ab]", "4203.4 N/07157.7 W", 'G', false},
        PlaceCase{"LowerCaseLocator", "K1ABC", "fn42 strong", "[fn42] /", "4208.  N/07024.  W", 'q', false},
        PlaceCase{"Iota", "JA1XYZ", "IOTA AS-007", "*ByCall/", "3600   N/14000   E", 'i', true},
        PlaceCase{"IotaLowerCase", "JA1XYZ", "iota as-007", "*ByCall/", "3600   N/14000   E", 'i', true},
        PlaceCase{"BadLocatorCharacters", "JA1XYZ", "F!4* bad", "*ByCall/", "3600   N/14000   E", 'c', true},
        PlaceCase{"LocatorOffTheGlobe", "JA1XYZ", "ZZ99 far", "*ByCall/", "3600   N/14000   E", 'c', true},
        PlaceCase{"FiveCharactersIsNoLocator", "W1AW", "FN42a x", "*ByCall/", "4200   N/07200   W", 'c', true},
        PlaceCase{"PlainComment", "W1AW", "CQ up 2", "*ByCall/", "4200   N/07200   W", 'c', true},
        PlaceCase{"UnknownPrefix", "WA:ABC", "CQ", "*ByCall/", "", 'c', true}),
    [](const ::testing::TestParamInfo<PlaceCase>& info) { return info.param.name; });

// Other code can rely on fixed columns: source from 11, position from 19, symbol at 37, comment
// from 38. line[36] is column 37 because the index starts at 0.
TEST(ClusterSpot, ThePlotLineColumns) {
  const std::string line = ClusterPlotLine("JA1XYZ   ", "*ByCall/", "3600   N/14000   E", "cCQ up 2");
  EXPECT_EQ(line, "JA1XYZ    *ByCall/3600   N/14000   EcCQ up 2");
  EXPECT_EQ(line[36], 'c');  // column 37: the symbol
  // The pieces alone come to 6 + 8 + 18 + 61 = 93 characters, so the line has to be cut to 80.
  EXPECT_EQ(ClusterPlotLine("JA1XYZ", "*ByCall/", "3600   N/14000   E", "c" + std::string(60, 'x')).size(), 80u);
}

// The call starts at position 16, after the colon and a blank, and ends at the next blank, so a
// remark behind it is left out. A line that stops before 16 gives an empty call.
TEST(ClusterUsers, TheUserLineNamesTheCall) {
  EXPECT_EQ(UserLineCall("User         : K1ABC"), "K1ABC");
  EXPECT_EQ(UserLineCall("User         : K1ABC  since 1990"), "K1ABC");
  EXPECT_EQ(UserLineCall("User  "), "");
}

// An empty record means that the line places nobody.
struct LocationCase {
  const char* name;
  const char* pending;
  const char* info;
  const char* record;
};

class ClusterLocations : public ::testing::TestWithParam<LocationCase> {};

TEST_P(ClusterLocations, PlaceThePendingUser) {
  EXPECT_EQ(LocationRecord(GetParam().pending, GetParam().info), GetParam().record);
}

// The longitude's degrees take three columns, right-aligned: " 71" becomes 071 and "151" stays as
// it is. Both an empty pending user and "xxxx" mean that nobody is waiting. A letter among the
// digits, a hemisphere other than N or S, a latitude of 95 or a line cut short gives no record at
// all, not a partial one.
INSTANTIATE_TEST_SUITE_P(
    Lines, ClusterLocations,
    ::testing::Values(
        LocationCase{"NorthWest", "K1ABC", "Location     : 42 21 N  71 03 W",
                     "K1ABC     *DXbase/4221.  N/07103.  W? From Cluster Database"},
        LocationCase{"SouthEast", "VK2XX", "Location     : 33 52 S 151 12 E",
                     "VK2XX     *DXbase/3352.  S/15112.  E? From Cluster Database"},
        LocationCase{"NoPendingUser", "xxxx", "Location     : 42 21 N  71 03 W", ""},
        LocationCase{"BeforeAnyUser", "", "Location     : 42 21 N  71 03 W", ""},
        LocationCase{"LettersForDegrees", "K1ABC", "Location     : 4x 21 N  71 03 W", ""},
        LocationCase{"NoHemisphere", "K1ABC", "Location     : 42 21 Q  71 03 W", ""},
        LocationCase{"OffTheGlobe", "K1ABC", "Location     : 95 21 N  71 03 W", ""},
        LocationCase{"CutShort", "K1ABC", "Location     : 42 21", ""}),
    [](const ::testing::TestParamInfo<LocationCase>& info) { return info.param.name; });

}  // namespace
}  // namespace kivu::dx
