/*
 * Checks how one received monitor line is decoded, first through the string helpers alone and then
 * through the whole decoder on a station. The helper cases pair an input with the exact text or
 * verdict wanted. The station cases push lines through Decode and look at what changed: the
 * tables, the label, the screen rows and the decoder names collected in routes. Within a case the
 * tables and the clock carry over from line to line, so the order of the lines matters.
 */
#include "kivu/station/decode_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shared/platform/command_line.h"
#include "kivu/station/dispatch.h"
#include "kivu/station/control_packets.h"
#include "tests/kivu/link/decode_harness.h"

namespace kivu {
namespace {

using namespace std::string_literals;

struct TextCase {
  std::string in;
  std::string out;
};

// Junk goes from the front until a character that may open a line, but the last character stays
// even if it is junk: "abc" gives "c" and three NULs give one. The prefixes p1 and p2 go whole
// with their blank, while "p3 KB1ABC" loses just the p.
class CleanLineTest : public ::testing::TestWithParam<TextCase> {};
TEST_P(CleanLineTest, TakesOffThePortPrefixAndJunkInFront) { EXPECT_EQ(CleanLine(GetParam().in, false), GetParam().out); }
INSTANTIATE_TEST_SUITE_P(
    Decode, CleanLineTest,
    ::testing::Values(TextCase{"p1 KB1ABC>KIVU:x", "KB1ABC>KIVU:x"}, TextCase{"p2 KB1ABC", "KB1ABC"},
                      TextCase{"p3 KB1ABC", "3 KB1ABC"}, TextCase{"\x1b[0mKB1ABC", "0mKB1ABC"},
                      TextCase{"**KB1", "KB1"}, TextCase{"abc", "c"}, TextCase{"~ KB1", " KB1"},
                      TextCase{"$GPRMC", "$GPRMC"}, TextCase{"%123", "%123"}, TextCase{"@x", "@x"},
                      TextCase{"", ""}, TextCase{"\x02X", "X"}, TextCase{"\0\0\0"s, "\0"s}));

TEST(CleanLine, KeepsAnStxForArnavData) { EXPECT_EQ(CleanLine("\x01\x02X", true), "\x02X"); }

// The marks turn into hemisphere letters: ' gives N, a comma S, ( gives W and ) gives E. The
// header is rewritten even when the position cannot be: 22x200 is not six digits, and without a
// longitude mark the body stays as it came.
class KivuDeTest : public ::testing::TestWithParam<TextCase> {};
TEST_P(KivuDeTest, RewritesAsAPacket) { EXPECT_EQ(RewriteKivuDe(GetParam().in), GetParam().out); }
INSTANTIATE_TEST_SUITE_P(
    Decode, KivuDeTest,
    ::testing::Values(
        TextCase{"KIVU DE KB7DE 9!4500.00'09300.00(-x", "KB7DE-9>KIVU:!4500.00N/09300.00W-x"},
        TextCase{"KIVU DE KB7DE 9!4500.00,09300.00)-x", "KB7DE-9>KIVU:!4500.00S/09300.00E-x"},
        TextCase{"KIVU DE KB7DE 9/221200z4500.00'09300.00(>", "KB7DE-9>KIVU:@221200z4500.00N/09300.00W>"},
        TextCase{"KIVU DE KB7DE 9/22x200z4500.00'09300.00(>", "KB7DE-9>KIVU:/22x200z4500.00'09300.00(>"},
        TextCase{"KIVU DE KB7DE 9!4500.00'09300.00-x", "KB7DE-9>KIVU:!4500.00'09300.00-x"},
        TextCase{"KIVU DE", "->KIVU:"}, TextCase{"KIVU DX KB7DE", "KIVU DX KB7DE"}));

struct ItemCase {
  std::string item;
  std::string object;
};
// The name between ) and ! is padded or cut to nine columns, so AID gets six blanks and
// LONGERNAME1 becomes LONGERNAM. Text lacking either mark comes back unchanged.
class ItemTest : public ::testing::TestWithParam<ItemCase> {};
TEST_P(ItemTest, BecomesTheObjectForm) { EXPECT_EQ(ItemAsObject(GetParam().item, "221200z"), GetParam().object); }
INSTANTIATE_TEST_SUITE_P(
    Decode, ItemTest,
    ::testing::Values(ItemCase{")AID!4500.00N/09300.00W-x", ";AID      *221200z4500.00N/09300.00W-x"},
                      ItemCase{")LONGERNAME1!4500.00N", ";LONGERNAM*221200z4500.00N"},
                      ItemCase{")!x", ";         *221200zx"}, ItemCase{")AID no bang", ")AID no bang"},
                      ItemCase{"!AID!x", "!AID!x"}));

// A length four or eight above 42 or 49 counts as that shorter record, so 46 and 50 give 42. But
// 51 stands for itself and must not drop to 49.
TEST(RawWeather, LengthCodes) {
  const std::vector<std::pair<int, int>> cases = {{14, 14}, {42, 42}, {46, 42}, {50, 42},
                                                  {49, 49}, {53, 49}, {57, 49}, {51, 51}};
  for (const auto& [length, code] : cases) EXPECT_EQ(RawWeatherLength(length), code) << length;
}

// The key has its factors at characters 12 to 14 and 25 to 27, the hour at 19 and 20 and the day
// at 32 and 33. The first three refusals each change one value; the last has no fields, and a
// guard of 0 must not make up for that.
TEST(RemoteInhibit, KeyNeedsHourDayAndTheGuardProduct) {
  const std::string info = "!KIVUM>abcd347efgh12ijkl829mnop22";
  EXPECT_TRUE(InhibitKeyMatches(info, "12", "22", 347 * 829));
  EXPECT_FALSE(InhibitKeyMatches(info, "13", "22", 347 * 829));
  EXPECT_FALSE(InhibitKeyMatches(info, "12", "23", 347 * 829));
  EXPECT_FALSE(InhibitKeyMatches(info, "12", "22", 347 * 828));
  EXPECT_FALSE(InhibitKeyMatches("!KIVUM>", "12", "22", 0));
}

TEST(RemoteInhibit, GuardComesFromTheCommandLine) {
  std::string error;
  const auto line = ParseCommandLine({"--inhibit-guard", "123456"}, &error);
  ASSERT_TRUE(line) << error;
  EXPECT_EQ(line->inhibit_guard, 123456);
  EXPECT_FALSE(ParseCommandLine({"--inhibit-guard", "12x"}, &error));
  EXPECT_FALSE(ParseCommandLine({"--inhibit-guard", "0"}, &error));
  EXPECT_FALSE(ParseCommandLine({"--inhibit-guard"}, &error));
  EXPECT_FALSE(ParseCommandLine({}, &error)->inhibit_guard.has_value());
}

class DecodeLineTest : public testing::DecodeStationTest {
 protected:
  // The station tables as a line can change them.
  std::string Tables() {
    // Row 0 is the own station and each count is the last row in use, hence the inclusive loops.
    // Bulletins and messages are left out, so equal texts say nothing about them.
    const StationTables& t = st().tables;
    std::string text;
    for (int i = 0; i <= t.LatestCount; ++i) {
      text += t.LatestList[i].text() + t.DigiList[i].text() + t.HeardHours[i].text() + "\n";
    }
    for (int i = 0; i <= t.PosCount; ++i) text += t.PosList[i].text() + "\n";
    for (int i = 1; i <= t.TrafficCount; ++i) text += t.TrafficLog[i].text() + "\n";
    return text;
  }
  // The blank keeps a longer decoder name with the same beginning from matching. The first match
  // wins, so routes must be cleared before a second line is looked up.
  std::string RouteOf(const std::string& decoder) {
    for (const std::string& route : routes) {
      if (route.rfind(decoder + " ", 0) == 0) return route.substr(decoder.size() + 1);
    }
    return "";
  }
};

TEST_F(DecodeLineTest, PortPrefixDecodesLikeTheLineWithout) {
  Decode("p1 KB1ABC>KIVU,RELAY*:>status text");
  const std::string with_prefix = Tables();
  // Fresh tables lose row 0 as well, which Tables() prints, so the own records have to go back in
  // or the texts would differ.
  st().tables = StationTables{};
  st().tables.PosList[0].assign(testing::kOwnRecord);
  st().tables.LatestList[0].assign("KI0OWN    000000 >own status");
  Decode("KB1ABC>KIVU,RELAY*:>status text");
  EXPECT_EQ(Tables(), with_prefix);
}

TEST_F(DecodeLineTest, SourceEndingInStarIsStoredWithoutIt) {
  Decode("KB1ABC*>KIVU:>status");
  EXPECT_EQ(st().tables.LatestList[1].cols(1, 9), "KB1ABC   ");
  EXPECT_EQ(FindLatest(st().tables, "KB1ABC"), 1);
}

// A packet heard without a digipeater sets the star in column 1. A repeated one later replaces the
// path behind the star but must leave it standing.
TEST_F(DecodeLineTest, DirectPacketMarksTheDigipeaterRowAndTheMarkStays) {
  Decode("KB1ABC>KIVU:>direct");
  EXPECT_EQ(st().tables.DigiList[1].col(1), '*');
  Decode("KB1ABC>KIVU,RELAY*:>repeated");
  EXPECT_EQ(st().tables.DigiList[1].col(1), '*');
  EXPECT_EQ(st().tables.DigiList[1].trimmed(), "*KB1ABC>KIVU,RELAY*:");
}

// The header and its > take 13 characters, so the lines are 129 and 128 long, and 128 is the
// longest that still decodes.
TEST_F(DecodeLineTest, LongLineIsLabelledAndNothingIsStored) {
  const std::string before = Tables();
  Decode("KB1ABC>KIVU:>" + std::string(129 - 13, 'x'));
  EXPECT_EQ(Label(), "Long");
  EXPECT_EQ(Tables(), before);
  EXPECT_TRUE(routes.empty());
  Decode("KB1ABC>KIVU:>" + std::string(128 - 13, 'x'));
  EXPECT_EQ(Label(), "New:");
}

TEST_F(DecodeLineTest, TokEFirstCharacterGoesToTheCompressedDecoder) {
  Decode("KB1ABC>S32UVT:`c51l#<>/]");
  EXPECT_FALSE(RouteOf("DecodeTok").empty());
}

TEST_F(DecodeLineTest, ItemIsStoredExactlyLikeTheEquivalentObject) {
  Decode("KB9OBJ>KIVU:)AIDSTN!4500.00N/09300.00W-First aid");
  const std::string item = RouteOf("DecodePosition");
  routes.clear();
  // An item is stamped with the current time when it becomes an object, so this line needs the
  // same ZuluStamp for the records to agree.
  Decode("KB9OBJ>KIVU:;AIDSTN   *" + st().stamps.ZuluStamp + "4500.00N/09300.00W-First aid");
  EXPECT_EQ(RouteOf("DecodePosition"), item);
  EXPECT_NE(item.find("<OBJ>"), std::string::npos);
  EXPECT_EQ(item.rfind("AIDSTN    >KIVU:*", 0), 0u);
  // The object is not the sender's status: only the sender's heard count moves.
  EXPECT_EQ(st().tables.LatestList[1].trimmed(), "KB9OBJ    221200 NEW");
  EXPECT_EQ(st().tables.TrafficCount, 0);
}

// The > and the 44 x's put the Z at character 46 of the information field and the blank at 47.
TEST_F(DecodeLineTest, ZAtPositions46And47NotTakenIsNotDecodedAsAPosition) {
  Decode("KB1DX>KIVU:>" + std::string(44, 'x') + "Z spot");
  EXPECT_FALSE(RouteOf("CheckDxMsgLine").empty());
  EXPECT_TRUE(RouteOf("DecodePosition").empty());
  EXPECT_EQ(st().tables.LatestCount, 0);
}

// No guard is set here, so the fixture's must equal 347 * 829, and its clock must read hour 12 of
// day 22.
TEST_F(DecodeLineTest, RemoteInhibitWithTheGuardStopsTransmission) {
  Decode("KB4INH>KIVU:!KIVUM>abcd347efgh12ijkl829mnop22");
  EXPECT_FALSE(st().XmtEnabled);
  EXPECT_TRUE(st().periodic.TxInhibit);
  EXPECT_NE(screen().text_at(12, 20, 33).find("!KIVUM>"), std::string::npos);
}

TEST_F(DecodeLineTest, RemoteInhibitFollowsTheGuardSetting) {
  st().settings.RemoteInhibitGuard = 111 * 222;
  Decode("KB4INH>KIVU:!KIVUM>abcd347efgh12ijkl829mnop22");
  EXPECT_TRUE(st().XmtEnabled);
  Decode("KB4INH>KIVU:!KIVUM>abcd111efgh12ijkl222mnop22");
  EXPECT_FALSE(st().XmtEnabled);
}

// KB1000 to KB1093 take rows 1 to 94, then KB1094 pushes out KB1000 and gets row 94. DigiList and
// HeardHours use the same row numbers, so they must shift along with LatestList.
TEST_F(DecodeLineTest, NinetyFifthNewStationEvictsTheOldest) {
  for (int i = 0; i < 95; ++i) Decode("KB" + std::to_string(1000 + i) + ">KIVU:>status " + std::to_string(i));
  EXPECT_EQ(st().tables.LatestCount, 94);
  EXPECT_EQ(FindLatest(st().tables, "KB1000"), -1);
  EXPECT_EQ(FindLatest(st().tables, "KB1094"), 94);
  EXPECT_EQ(st().tables.DigiList[94].trimmed(), "*KB1094>KIVU:");
  EXPECT_EQ(st().tables.HeardHours[94].col(1), '!');
}

TEST_F(DecodeLineTest, TheSameStatusTwiceGivesOneTrafficLine) {
  Decode("KB1ABC>KIVU:>Net tonight");
  Decode("KB1ABC>KIVU:>Net tonight");
  EXPECT_EQ(st().tables.TrafficCount, 1);
  EXPECT_EQ(Label(), "BCN:");
}

TEST_F(DecodeLineTest, PingSoundsOncePerTenSeconds) {
  Decode("KB5PNG>KIVU:Ping! one");
  EXPECT_EQ(Label(), "KIV");
  Decode("KB5PNG>KIVU:Ping! two");
  EXPECT_EQ(Label(), "New:");  // too soon: an ordinary text
  devices().clock.advance(11);
  // The second line was handled as a text and may have left routes, which would spoil the check
  // that a sounding Ping! reaches no decoder.
  routes.clear();
  Decode("KB5PNG>KIVU:Ping! three");
  EXPECT_EQ(Label(), "KIV");
  EXPECT_TRUE(routes.empty());
}

TEST_F(DecodeLineTest, EchoShowsTheLabelOverTheLineAndTheJunkFilterHidesControls) {
  Decode("KB1ABC>KIVU:>clean text here");
  EXPECT_EQ(BottomRow().substr(1, 4), "New:");
  EXPECT_EQ(BottomRow().substr(5, 28), "KB1ABC>KIVU:>clean text here");
  st().settings.JunkFilter = true;
  Decode("KB1ABC>KIVU:>bell \x07 here");
  EXPECT_EQ(BottomRow().substr(5, 42), "Embedded Ctrl-Chars.  Packet not displayed");
  // A control character anywhere in the line counts, even past what the row shows.
  Decode("KB1ABC>KIVU:>" + std::string(90, 'y') + "\x07");
  EXPECT_EQ(BottomRow().substr(5, 42), "Embedded Ctrl-Chars.  Packet not displayed");
  // DEL is no character below a blank.
  Decode("KB1ABC>KIVU:>del \x7f here");
  EXPECT_EQ(BottomRow().substr(5, 23), "KB1ABC>KIVU:>del \x7f here");
}

TEST_F(DecodeLineTest, NothingIsEchoedWhileDozingOrOnTheViewPage) {
  st().screen.Dozing = true;
  Decode("KB1ABC>KIVU:>dozing text here");
  EXPECT_EQ(BottomRow(), std::string(80, ' '));
  st().screen.Dozing = false;
  st().screen.CurrentPage = Page::kView;
  Decode("KB1ABC>KIVU:>view page text");
  EXPECT_EQ(BottomRow(), std::string(80, ' '));
  EXPECT_EQ(screen().text_at(st().screen.Lines - 1, 2, 27), "KB1ABC>KIVU:>view page text");
}

TEST_F(DecodeLineTest, ShortLinesAreNotEchoed) {
  Decode("AB>KIVU:xyz");
  EXPECT_EQ(BottomRow(), std::string(80, ' '));
}

// ARNAV data in a packet: the GPS input rewrites the line, and the rest of
// the dispatch runs on the rewritten packet.
TEST_F(DecodeLineTest, ArnavDataInAPacketIsDecodedOnceRewritten) {
  // The literal below is split after \x02 because the A would otherwise be read as part of the hex
  // escape. Its 39 4541 comes out as 3945.41N, with zeros for the longitude it lacks.
  st().settings.ArnavMode = true;
  Decode("KB1ARN>KIVU:\x02" "AN 39 4541");
  std::string told;
  for (const std::string& route : routes) told += route.substr(0, route.find(' ')) + "\n";
  EXPECT_EQ(told, "DecodeArnav\nDecodePosition\nRefreshListLine\nPlotLine\n");
  EXPECT_EQ(RouteOf("DecodePosition"), "KB1ARN>KIVU:@221200z3945.41N/00000.00W'/00/000/ARNAV/ARNAV data");
  EXPECT_EQ(Label(), "New:");
  EXPECT_GE(FindLatest(st().tables, "KB1ARN"), 1);
  EXPECT_GE(FindPos(st().tables, "KB1ARN"), 1);
}

TEST_F(DecodeLineTest, ConnectNoticeWhileDozingIsNotTerminalMode) {
  st().screen.Dozing = true;
  Decode("*** CONNECTED to KB1ABC");
  EXPECT_EQ(st().tables.LatestCount, 0);
}

}  // namespace
}  // namespace kivu
