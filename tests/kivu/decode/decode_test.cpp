// Decoding a received line with no station: the events a line gives, in their
// order, and its bottom label, from the line and a context alone.
#include "kivu/decode/decode.h"
#include "tests/kivu/decode/told_steps.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace kivu {
namespace {

// Decodes single received lines with no station behind them and compares the bottom label and the
// events as text. Each case starts from this context, whose own call is padded to nine characters
// as source calls are, and may adjust it through a function before decoding. The events are
// flattened into one string, so their kinds, contents and order are checked together. The same
// cases run twice, once into a fresh output and once into one already used for other lines.
DecodeContext Context() {
  DecodeContext ctx;
  ctx.header.own_call9 = "KI0OWN   ";
  return ctx;
}

// One line per event: its kind and what it carries.
std::string Told(const DecodeOutput& out) {
  std::string text;
  // A variant holds one alternative at a time, so at most one of these tests adds text for an
  // event.
  for (const DecodeEvent& event : out.events) {
    if (const auto* e = std::get_if<ViewPageLine>(&event)) text += "view " + e->text.str();
    if (const auto* e = std::get_if<BottomEcho>(&event)) text += "echo " + e->text.str();
    if (const auto* e = std::get_if<ConnectNotice>(&event)) text += "connect " + e->notice;
    if (const auto* e = std::get_if<DxMessageLine>(&event)) text += "dx " + e->line;
    if (const auto* e = std::get_if<NmeaLineHeard>(&event)) text += "nmea " + e->call + " " + e->line;
    if (const auto* e = std::get_if<ArnavData>(&event)) text += "arnav " + e->line;
    // The cast drops any fraction of the bearing.
    if (const auto* e = std::get_if<DfjrBearing>(&event))
      text += "dfjr " + std::to_string(static_cast<int>(e->bearing_deg)) + " q" + std::to_string(e->quality);
    if (const auto* e = std::get_if<OwnPacketHeard>(&event))
      text += std::string("own") + (e->digipeated_in_space ? " digipeated" : "");
    if (const auto* e = std::get_if<MessageToOwnCall>(&event)) text += "to me from " + e->src_call + ": " + e->text;
    if (const auto* e = std::get_if<DgpsCorrections>(&event)) text += "dgps " + e->info;
    if (const auto* e = std::get_if<GameMove>(&event)) text += "game " + std::to_string(e->his_move);
    // The event itself is only a marker here; the accepted packet is read from the output, after
    // any rewriting of the line.
    if (std::holds_alternative<PacketAccepted>(event))
      text += "packet " + out.packet.SrcCall + "|" + std::string(out.packet.Destination()) + "|" + out.packet.Info();
    // The station, position, status and end lines in the expected texts come from this helper.
    text += testing::Step(event);
    // The newline is added even when nothing above matched, so an event of an unknown kind still
    // shows up as a blank line and breaks the comparison.
    text += "\n";
  }
  return text;
}

struct Case {
  const char* name;
  std::string line;
  // Changes the default context for this case; nullptr leaves it as it is.
  std::function<void(DecodeContext&)> set;
  std::string label;
  std::string events;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Case.
// Failures then print the name of the case rather than its raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class DecodeTest : public ::testing::TestWithParam<Case> {};

TEST_P(DecodeTest, TellsTheLabelAndTheEventsInOrder) {
  const Case& c = GetParam();
  DecodeContext ctx = Context();
  // Calling an empty std::function throws, hence the test.
  if (c.set) c.set(ctx);
  const DecodeOutput out = Decode(c.line, ctx);
  EXPECT_EQ(out.label(), c.label);
  EXPECT_EQ(Told(out), c.events);
}

// A receiver keeps one output for all its lines: what a line tells does not
// depend on the line decoded into it before.
TEST_P(DecodeTest, AKeptOutputTellsWhatAFreshOneTells) {
  const Case& c = GetParam();
  DecodeContext ctx = Context();
  if (c.set) c.set(ctx);
  // Filled twice before the real line: first by a relayed object with the view page on, then by a
  // connect notice, which takes a different route through the decoder. Anything either leaves
  // behind would show as a difference from the fresh output.
  DecodeOutput kept;
  DecodeContext before = Context();
  before.view_page = true;
  Decode("KB9OBJ>KIVU,RELAY*:;AIDSTN   *221200z4500.00N/09300.00W-First aid station by the road", before, kept);
  Decode("*** CONNECTED to KB1ABC", before, kept);
  Decode(c.line, ctx, kept);
  const DecodeOutput fresh = Decode(c.line, ctx);
  EXPECT_EQ(kept.label(), fresh.label());
  EXPECT_EQ(kept.line(), fresh.line());
  EXPECT_EQ(kept.finished, fresh.finished);
  EXPECT_EQ(Told(kept), Told(fresh));
  // Compares the whole packet, since Told shows only its source call, destination and information
  // text.
  EXPECT_TRUE(kept.packet == fresh.packet);
}

// The echo shows the line as it was received, even where the packet is changed: KivuDeRewritten
// echoes its original spelling but gives source KB7DE-9, and the old-style message turns \x01 into
// a blank only after the echo. In GameMove, 33 filler characters put the digits at the 34th, and
// "0042" is told as 42. In TooLong, the header and ">" take 13 characters, so 67 of the 130 x's
// fit in the echo of 80.
INSTANTIATE_TEST_SUITE_P(
    Lines, DecodeTest,
    ::testing::Values(
        Case{"Status", "KB1ABC>KIVU,RELAY*:>Net at 8", nullptr, "KIV:",
             "echo KB1ABC>KIVU,RELAY*:>Net at 8\npacket KB1ABC   |KIVU|>Net at 8\n"
             "station KB1ABC    new header KB1ABC>KIVU,RELAY*:\nposition none\n"
             "status KB1ABC    000000 >Net at 8 traffic\nend\n"},
        Case{"ShortLineIsNotEchoed", "KB1>KIVU:>hi", nullptr, "KIV:",
             "packet KB1      |KIVU|>hi\nstation KB1       new header KB1>KIVU: direct\nposition none\n"
             "status KB1       000000 >hi traffic\nend\n"},
        Case{"ViewPageShowsTheLineFirst", "KB1ABC>KIVU:>Net at 8", [](DecodeContext& c) { c.view_page = true; },
             "KIV:",
             "view KB1ABC>KIVU:>Net at 8\necho KB1ABC>KIVU:>Net at 8\npacket KB1ABC   |KIVU|>Net at 8\n"
             "station KB1ABC    new header KB1ABC>KIVU: direct\nposition none\n"
             "status KB1ABC    000000 >Net at 8 traffic\nend\n"},
        Case{"GpsSideOfASharedPortIsNotEchoed", "KB1ABC>KIVU:>Net at 8",
             [](DecodeContext& c) { c.tnc_side_active = false; }, "KIV:",
             "packet KB1ABC   |KIVU|>Net at 8\n"
             "station KB1ABC    new header KB1ABC>KIVU: direct\nposition none\n"
             "status KB1ABC    000000 >Net at 8 traffic\nend\n"},
        Case{"OwnPacket", "KI0OWN>KIVU,RELAY*:>own status", nullptr, "My:",
             "echo KI0OWN>KIVU,RELAY*:>own status\nown\n"},
        Case{"OwnPacketDigipeatedInSpaceMode", "KI0OWN>KIVU,RELAY*:>own status",
             [](DecodeContext& c) { c.header.space_mode = true; }, "My:",
             "echo KI0OWN>KIVU,RELAY*:>own status\nown digipeated\n"},
        Case{"OwnCallAsNetMasterIsAPacket", "KI0OWN>KIVU:>net data",
             [](DecodeContext& c) { c.header.net_normal = false; }, "KIV:",
             "echo KI0OWN>KIVU:>net data\npacket KI0OWN   |KIVU|>net data\n"
             "station KI0OWN    new header KI0OWN>KIVU: direct\nposition none\n"
             "status KI0OWN    000000 >net data traffic\nend\n"},
        Case{"OldStyleMessageToTheOwnCall", "KB1ABC>KI0OWN:hello\x01there", nullptr, "KIV:",
             "echo KB1ABC>KI0OWN:hello\x01there\nto me from KB1ABC   : hello there\n"
             "packet KB1ABC   |KI0OWN|hello there\n"
             "station KB1ABC    new header KB1ABC>KI0OWN: direct\nposition none\n"
             "status KB1ABC    000000 hello there\nend\n"},
        Case{"DgpsCorrections", "KB1ABC>DGPS:1234567890123456789.rest", nullptr, "KIV:",
             "echo KB1ABC>DGPS:1234567890123456789.rest\ndgps 1234567890123456789.rest\n"
             "packet KB1ABC   |DGPS|1234567890123456789.rest\n"
             "station KB1ABC    new header KB1ABC>DGPS: direct\nposition none\n"
             "status KB1ABC    000000 1234567890123456789.rest\nend\n"},
        Case{"GameMove", "KB1ABC>GAME:" + std::string(33, 'x') + "0042", [](DecodeContext& c) { c.header.game_mode = true; },
             "KIV:", "echo KB1ABC>GAME:" + std::string(33, 'x') + "0042\ngame 42\npacket KB1ABC   |GAME|" +
                        std::string(33, 'x') + "0042\nstation KB1ABC    new header KB1ABC>GAME: direct\n"
                        "position none\nstatus KB1ABC    000000 " + std::string(33, 'x') + "0042\nend\n"},
        Case{"OtherDestinationRefused", "KB1ABC>XYZ:>status", nullptr, "To?", "echo KB1ABC>XYZ:>status\n"},
        Case{"ConnectNotice", "*** CONNECTED to KB1ABC", nullptr, "Hrd:",
             "echo  CONNECTED to KB1ABC\nconnect *** CONNECTED to KB1ABC\n"},
        Case{"NmeaOnTheTncPort", "$GPGGA,120000,4500.00,N", [](DecodeContext& c) { c.gps_on_tnc = true; }, "",
             "echo $GPGGA,120000,4500.00,N\nnmea KI0OWN $GPGGA,120000,4500.00,N\n"},
        Case{"DfjrBearing", "%123/ Q5", [](DecodeContext& c) {
               // The eight-character line gives its bearing and quality and, unlike the NMEA
               // sentence above, no echo.
               c.gps_on_tnc = true;
               c.dfjr_on_tnc = true;
             }, "Hrd:", "dfjr 123 q5\n"},
        Case{"TooLong", "KB1ABC>KIVU:>" + std::string(130, 'x'), nullptr, "Long",
             "echo KB1ABC>KIVU:>" + std::string(80 - 13, 'x') + "\n"},  // the echo keeps 80
        Case{"KivuDeRewritten", "KIVU DE KB7DE 9!4500.00'09300.00(-x", nullptr, "KIV:",
             "echo KIVU DE KB7DE 9!4500.00'09300.00(-x\npacket KB7DE-9  |KIVU|!4500.00N/09300.00W-x\n"
             "station KB7DE-9   new header KB7DE-9>KIVU: direct\nposition none\n"
             "status KB7DE-9   000000 !4500.00N/09300.00W-x\nend\n"}));

// Calls the header step alone on a line that needs no special treatment, to check the fields later
// steps build on.
TEST(DecodeHeader, SplitsTheHeaderWithoutAnyStation) {
  PacketLine pkt;
  pkt.line = "KB1ABC>KIVU,RELAY*,WIDE:>Net tonight 8pm";
  std::vector<DecodeEvent> events;
  HeaderContext ctx;
  // Must be nine characters with trailing blanks, the same form as SrcCall below.
  ctx.own_call9 = "KI0OWN   ";
  DecodeHeader(pkt, ctx, &events);
  EXPECT_EQ(pkt.Accept, 1);
  // The bare label has no colon, while the finished output reads "KIV:".
  EXPECT_EQ(pkt.BottomLabel, "KIV");
  EXPECT_EQ(pkt.SrcCall, "KB1ABC   ");
  // Both positions count from 0: ">" is at index 6 and the colon at 23, so the information text
  // starts at 24.
  EXPECT_EQ(pkt.GtPos, 6);
  EXPECT_EQ(pkt.InfoPos, 24);
  EXPECT_EQ(pkt.Destination(), "KIVU");
  // The path keeps the destination as its first element, and the star stays on the digipeater that
  // carries it.
  EXPECT_EQ(pkt.Path, "KIVU,RELAY*,WIDE");
  // An ordinary header tells nothing by itself; own packets, messages to the own call and the like
  // are what add events.
  EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace kivu
