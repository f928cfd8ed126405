/*
 * Checks how a received line is split into source, destination, path and information, and whether
 * the station's settings let it through. ParseHeader reads the text from a PacketLine and writes
 * its findings back there: Accept, BottomLabel, the calls and the offsets. A table of cases covers
 * one line under one setting at a time. The separate tests at the end cover effects outside the
 * packet, such as flags, tones, the bottom row and the game's move numbers.
 */
#include "kivu/station/parse_header.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <ostream>
#include <string>

#include "tests/kivu/link/decode_harness.h"

namespace kivu {
namespace {

// One line with the settings it is parsed under. accept is 0 for a rejected line, 1 for an
// accepted one and 99 for the Tok and Old forms; label is the complete BottomLabel, "KIV" for the
// accepted lines.
struct HeaderCase {
  std::string name;
  std::string line;
  std::function<void(Settings&)> set;
  int accept;
  std::string label;
  std::string src_call = "";   // checked when not empty
  std::string dest_head = "";  // checked when not empty
};

// GoogleTest finds this by argument-dependent lookup and prints the line in a failure instead of
// the bytes of the struct.
void PrintTo(const HeaderCase& c, std::ostream* os) { *os << c.line; }

// Does nothing, but gives set something to call: an empty std::function would throw.
void Defaults(Settings&) {}

// The harness is already a test fixture, so only the parameter interface is added to it.
class ParseHeaderTest : public testing::DecodeStationTest, public ::testing::WithParamInterface<HeaderCase> {};

// The settings must be changed before ParseHeader runs, as it filters by them. SrcCall is compared
// with its padding to nine characters ("ABC" plus six blanks), DestHead() with the first two
// characters of the destination.
TEST_P(ParseHeaderTest, SplitsFiltersAndLabels) {
  const HeaderCase& c = GetParam();
  c.set(st().settings);
  PacketLine pkt;
  pkt.line = c.line;
  ParseHeader(st(), pkt);
  EXPECT_EQ(pkt.Accept, c.accept);
  EXPECT_EQ(pkt.BottomLabel, c.label);
  if (!c.src_call.empty()) {
    EXPECT_EQ(pkt.SrcCall, c.src_call);
  }
  if (!c.dest_head.empty()) {
    EXPECT_EQ(pkt.DestHead(), c.dest_head);
  }
}

// The ">" counts only at offsets 3 to 10. "AB>KIVU:>status" has one too early at 2, so the one at
// 8 is taken, no colon follows and the label is "Hdr?"; with eleven characters before it the line
// gives "No>:". A ten-character source passes but is cut to nine. The information needs three
// characters unless SpaceMode or MeteorScatter is on. "\x1d" and "\x1c" are separate literals
// because the hex escape would otherwise swallow the "c51" after it. The names label the tests, so
// they must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Headers, ParseHeaderTest,
    ::testing::Values(
        HeaderCase{"TwoCharacterSource", "AB>KIVU:status", Defaults, 0, "No>:"},
        HeaderCase{"TwoCharacterSourceGtInInfo", "AB>KIVU:>status", Defaults, 0, "Hdr?"},
        HeaderCase{"ThreeCharacterSource", "ABC>KIVU:>status", Defaults, 1, "KIV", "ABC      ", "KI"},
        HeaderCase{"TenCharacterSource", "KB1ABCDEFG>KIVU:>status", Defaults, 1, "KIV", "KB1ABCDEF"},
        HeaderCase{"ElevenCharacterSource", "KB1ABCDEFGH>KIVU:>status", Defaults, 0, "No>:"},
        HeaderCase{"NoGreaterThan", "KB1ABC KIVU:>status", Defaults, 0, "No>:"},
        HeaderCase{"SourceEndingInStar", "KB1ABC*>KIVU:>status", Defaults, 1, "KIV", "KB1ABC   "},
        HeaderCase{"DirectOnlyRepeated", "KB1ABC>KIVU,RELAY*:>status",
                   [](Settings& s) { s.DirectOnly = true; }, 0, "Via?"},
        HeaderCase{"DirectOnlyDirect", "KB1ABC>KIVU,RELAY:>status", [](Settings& s) { s.DirectOnly = true; }, 1,
                   "KIV"},
        HeaderCase{"XyWithOtherFilter", "KB1ABC>XYZ:>status", Defaults, 0, "To?", "", "XY"},
        HeaderCase{"CqWithOtherFilter", "KB1ABC>CQ:>status", Defaults, 1, "KIV", "", "CQ"},
        HeaderCase{"XyWithoutOtherFilter", "KB1ABC>XYZ:>status", [](Settings& s) { s.OtherFilter = false; }, 1,
                   "KIV"},
        HeaderCase{"StatusMarkBracket", "KB1ABC>XYZ:]bracket", Defaults, 1, "KIV"},
        HeaderCase{"TwoCharacterInfo", "KB1ABC>KIVU:ab", Defaults, 0, "Hdr?"},
        HeaderCase{"TwoCharacterInfoSpace", "KB1ABC>KIVU:ab", [](Settings& s) { s.SpaceMode = true; }, 1, "KIV"},
        HeaderCase{"TwoCharacterInfoMeteor", "KB1ABC>XXXX:ab", [](Settings& s) { s.MeteorScatter = true; }, 1,
                   "KIV"},
        HeaderCase{"ThreeCharacterInfo", "KB1ABC>KIVU:abc", Defaults, 1, "KIV"},
        HeaderCase{"NoColon", "KB1ABC>KIVU>status", Defaults, 0, "Hdr?"},
        HeaderCase{"ColonInSource", "K:B>KIVU,WIDE", Defaults, 0, "Hdr?"},
        HeaderCase{"TokE", "KB1ABC>S32UVT:`c51l#<>/", Defaults, 99, "Tok-E"},
        HeaderCase{"TokB", "KB1ABC>S32UVT:\x1d" "c51l#<>/", Defaults, 99, "Tok-b"},
        HeaderCase{"OldB", "KB1ABC>S32UVT:\x1c" "c51l#<>/", Defaults, 99, "Old-b"},
        HeaderCase{"OldE", "KB1ABC>S32UVT:'c51l#<>/", Defaults, 99, "Old-E"},
        HeaderCase{"GateFiltered", "KB1ABC>KIVU,GATE*:>status", [](Settings& s) { s.GateFilter = true; }, 0,
                   "GFL*"},
        HeaderCase{"AeaNotAea", "KB1ABC>WIDE*>KIVU:>status", Defaults, 0, "To?", "", "WI"},
        HeaderCase{"AeaForm", "KB1ABC>WIDE*>KIVU:>status", [](Settings& s) { s.TncType = TncModel::kAea; }, 1, "KIV", "",
                   "KI"},
        HeaderCase{"OwnPacket", "KI0OWN>KIVU:>status", Defaults, 0, "My:"},
        HeaderCase{"OwnPacketNetMaster", "KI0OWN>KIVU:>status", [](Settings& s) { s.NetRole = NetPart::kMaster; }, 1, "KIV"},
        HeaderCase{"SpecialRejects", "KB1ABC>KIVU:>status", [](Settings& s) { s.SpecialMode = true; }, 0, "To?"},
        HeaderCase{"SpecialAccepts", "KB1ABC>SPCL:>status", [](Settings& s) { s.SpecialMode = true; }, 1, "KIV"},
        HeaderCase{"SpecialAck", "KB1ABC>XXX:KB1ABC   :ACK7", [](Settings& s) { s.SpecialMode = true; }, 1, "KIV"},
        HeaderCase{"AltNet", "KB1ABC>NETX:>status", [](Settings& s) { s.AltNetTo = "NET"; }, 1, "KIV"},
        HeaderCase{"AltNetRejects", "KB1ABC>KIVU:>status", [](Settings& s) { s.AltNetTo = "NET"; }, 0, "To?"},
        HeaderCase{"Game", "KB1ABC>GAME:>status", [](Settings& s) { s.GameMode = true; }, 1, "KIV"},
        HeaderCase{"GameRejects", "KB1ABC>KIVU:>status", [](Settings& s) { s.GameMode = true; }, 0, "To?"},
        HeaderCase{"DgpsWithPoint", "KB1ABC>DGPS:0123456789012345678.x", Defaults, 1, "KIV"},
        HeaderCase{"DgpsWithoutPoint", "KB1ABC>DGPS:0123456789", Defaults, 0, "DGPS"},
        HeaderCase{"HeaderEndsAtLastByte", "KB1ABC>KIVU:", Defaults, 0, "Hdr?"},
        HeaderCase{"DestinationCutAtSlash", "KB1ABC>BEACON/WIDE:>x1", Defaults, 1, "KIV", "", "BE"}),
    [](const ::testing::TestParamInfo<HeaderCase>& param) { return param.param.name; });

// Has no parameter, for tests that look at station state, the screen or the tones as well as the
// packet.
class HeaderDetailTest : public testing::DecodeStationTest {};

// Offsets count from 0: the ">" is at 6, and 24 is the first character after the colon. Path keeps
// the whole route, Destination() only the part before the comma.
TEST_F(HeaderDetailTest, DestinationStopsAtTheFirstCommaOrSlashNearTheGreaterThan) {
  PacketLine pkt;
  pkt.line = "KB1ABC>KIVU,RELAY*,WIDE:>status";
  ParseHeader(st(), pkt);
  EXPECT_EQ(pkt.Destination(), "KIVU");
  EXPECT_EQ(pkt.Path, "KIVU,RELAY*,WIDE");
  EXPECT_EQ(pkt.GtPos, 6);
  EXPECT_EQ(pkt.InfoPos, 24);
}

// The star after SAT1 says that the digipeater repeated the packet, which is what makes hearing it
// a success. The label stays "My:", as for other own packets.
TEST_F(HeaderDetailTest, OwnPacketDigipeatedInSpaceModeIsASuccess) {
  st().settings.SpaceMode = true;
  PacketLine pkt;
  pkt.line = "KI0OWN>KIVU,SAT1*:>status";
  ParseHeader(st(), pkt);
  EXPECT_EQ(pkt.BottomLabel, "My:");
  EXPECT_TRUE(st().tx.SpaceSuccess);
  EXPECT_TRUE(st().decode.OwnHeard);
  EXPECT_NE(screen().text_row(st().screen.Lines - 1).find("CONGRATS!!!"), std::string::npos);
  EXPECT_FALSE(tones().tones.empty());
}

// Without the star the packet still sets OwnHeard, but there is no success and no tone.
TEST_F(HeaderDetailTest, OwnPacketHeardDirectInSpaceModeIsNoSuccess) {
  st().settings.SpaceMode = true;
  PacketLine pkt;
  pkt.line = "KI0OWN>KIVU,SAT1:>status";
  ParseHeader(st(), pkt);
  EXPECT_EQ(pkt.BottomLabel, "My:");
  EXPECT_FALSE(st().tx.SpaceSuccess);
  EXPECT_TRUE(st().decode.OwnHeard);
  EXPECT_TRUE(tones().tones.empty());
}

// The opponent's move number follows 33 characters of information, and "0042" is read as the
// number 42. The 21 columns compared hold both move numbers.
TEST_F(HeaderDetailTest, GameModeShowsTheMoveNumbers) {
  st().settings.GameMode = true;
  st().GameMyMove = 3;
  PacketLine pkt;
  pkt.line = "KB1ABC>GAME:" + std::string(33, 'x') + "0042";
  ParseHeader(st(), pkt);
  EXPECT_EQ(st().GameHisMove, 42);
  EXPECT_EQ(screen().text_at(2, 54, 21), "My Move #3    His #42");
}

// A move number no int holds is taken as the largest one, not overflowed.
TEST_F(HeaderDetailTest, GameModeSaturatesAMoveNumberTooLargeToHold) {
  // -1 switches the mode on just as true does.
  st().settings.GameMode = -1;
  const struct {
    // The text in the move field and the number expected from it. 1E10 is above the largest int,
    // 2147483647, and -9E9 below the smallest, so both are clamped; 12.7 loses its fraction and is
    // not rounded up to 13.
    const char* move;
    int his_move;
  } cases[] = {{"9E99", INT_MAX}, {"-9E9", INT_MIN}, {"1E10", INT_MAX}, {"12.7", 12}};
  // Neighbouring cases expect different numbers, so a GameHisMove left over from the case before
  // would be noticed.
  for (const auto& c : cases) {
    PacketLine pkt;
    pkt.line = "KB1ABC>GAME:" + std::string(33, 'x') + c.move;
    ParseHeader(st(), pkt);
    EXPECT_EQ(st().GameHisMove, c.his_move) << c.move;
  }
}

}  // namespace
}  // namespace kivu
