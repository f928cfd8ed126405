// The dispatch of an accepted packet decided with no station: what the
// tables hold (a station listed or NEW, an object and the mark of the
// station that placed it, the last traffic line) comes from a table view
// alone, and the steps come out in the order the station applies them.
#include "kivu/decode/packet_dispatch.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "kivu/model/station_tables.h"
#include "tests/kivu/decode/told_steps.h"

namespace kivu {
namespace {

// Tables of a station that has heard a little: KB1OLD listed (its first
// text NEW), KB2KNW listed and placed, an object AIDSTN placed by KB9OBJ, a
// telemetry line last in the traffic log.
std::unique_ptr<StationTables> Heard() {
  // Slot 0 of the position and status lists is the own station and is not counted, so a count is
  // also the last slot in use: PosCount 2 covers slots 1 and 2. The traffic log is filled from
  // slot 1 as well.
  auto t = std::make_unique<StationTables>();
  t->PosList[0].assign("KI0OWN    @******/4500.00N/09300.00W-");
  t->PosList[1].assign("KB2KNW    @221100z4501.00N/09301.00W-");
  t->PosList[2].assign("AIDSTN    *221100z4502.00N/09302.00W-First aid");
  // Ten columns of call and blanks precede the information, so column 76 is information position
  // 66. The mark holds OBJ, the end of the call KB9OBJ: a kill from KB9OBJ is told as the owner's,
  // one from KB2KNW as a plain report.
  t->PosList[2].setCols(76, 80, "<OBJ>");
  t->PosCount = 2;
  t->LatestList[0].assign("KI0OWN    221100 own status");
  // Listed here but absent from the position list, with only NEW as its text. Its identification
  // therefore goes on to a status and its weather becomes a report, unlike KB2KNW's.
  t->LatestList[1].assign("KB1OLD    221100 NEW");
  t->LatestList[2].assign("KB2KNW    221100 >on the air");
  t->LatestCount = 2;
  // The same values as 7F0A in the compressed packets: 7F is 127, 0A is 010. A packet repeating
  // them tells no traffic line, unless it is addressed to the own call, when the comparison is
  // left to the station. A packet with 7 alone gives 112 and 000, which is new.
  t->TrafficLog[1].assign("KB5TOK    221100 T#TOK,127,---,010,---,---");
  t->TrafficCount = 1;
  return t;
}

// The steps are compared as one text, so a step that moves, repeats or goes missing fails the
// case.
struct Case {
  const char* name;
  std::string line;
  // Runs after the defaults are set, so a case can replace one of them, such as the own call;
  // nullptr leaves them as they are.
  std::function<void(DecodeContext&)> set;
  std::string label;
  std::string steps;  // the events from PacketAccepted on, one a line
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in Case's namespace. The
// instantiation passes no name generator, so the tests are numbered and the name appears only as
// the printed parameter.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class PacketDispatch : public ::testing::TestWithParam<Case> {};

TEST_P(PacketDispatch, TellsTheStepsFromTheTablesAlone) {
  const Case& c = GetParam();
  // The context gets a bare pointer to these tables, so this owner must outlive the Decode call.
  const std::unique_ptr<StationTables> tables = Heard();
  DecodeContext ctx;
  // Nine characters with its blanks; a case that sets another call keeps that width, as S32U6T
  // with three blanks.
  ctx.header.own_call9 = "KI0OWN   ";
  ctx.tables = tables.get();
  // This stamp goes into position texts and the next one into status lines, so the expected steps
  // show both 221200z and 221200 with a blank.
  ctx.position.zulu_stamp = "221200z";
  ctx.local_stamp_sp = "221200 ";
  // An empty std::function throws when called.
  if (c.set) c.set(ctx);
  const DecodeOutput out = Decode(c.line, ctx);
  std::string steps;
  bool accepted = false;
  for (const DecodeEvent& event : out.events) {
    // Stays true from the first PacketAccepted on: events before it are passed over, and that
    // event itself is not written as a step.
    accepted = accepted || std::holds_alternative<PacketAccepted>(event);
    if (accepted && !std::holds_alternative<PacketAccepted>(event)) steps += testing::Step(event) + "\n";
  }
  // Names the cause when no packet was accepted, since the steps would then just be empty.
  EXPECT_TRUE(accepted);
  EXPECT_EQ(out.label(), c.label);
  EXPECT_EQ(steps, c.steps);
}

// Carries no time of its own; the expected position has 221200z inserted after the !.
const std::string kPos = "!4500.00N/09300.00W-mobile on the road";

// The number after "message from" or "dx in packet at" is a zero-based index into the line:
// KB2KNW>KIVU: fills 0 to 11, so the old form's addressee starts at 12 and the usual form's, after
// a second colon, at 13. The slot after "station" is one of the status list, where KB2KNW is at 2,
// though it is at 1 in the position list; the slot of a killed object is one of the position list.
// Some cases differ in one condition only, as Ping! with and without the quiet time, so change
// such a pair together.
INSTANTIATE_TEST_SUITE_P(
    Packets, PacketDispatch,
    ::testing::Values(
        Case{"NewStationIsAddedThenReports", "KB1NEW>KIVU,WIDE*:" + kPos, nullptr, "Pos:",
             "station KB1NEW    new header KB1NEW>KIVU,WIDE*:\n"
             "position KB1NEW    !221200z4500.00N/09300.00W-mobile on the road Pos: status !221200zmobile on "
             "the road\n"
             "status KB1NEW    221200 !221200zmobile on the road\nend\n"},
        Case{"ListedStationRepeatingItsTextGetsTheTime", "KB2KNW>KIVU:!4500.00N/09300.00W-on the "
            "air", nullptr, "Pos:",
             "station KB2KNW    at 2 header KB2KNW>KIVU: direct\n"
             "position KB2KNW    !221200z4500.00N/09300.00W-on the air Pos: stamp\nno status\nend\n"},
        Case{"ListedStationKeepsItsSlot", "KB2KNW>KIVU:>on the air", nullptr, "KIV:",
             "station KB2KNW    at 2 header KB2KNW>KIVU: direct\nposition none\n"
             "status KB2KNW    221200 >on the air repeat\nend\n"},
        Case{"NewStationWithUnderscoreIsNotListed", "KB1NEW>KIVU:>12345678_rest", nullptr, "KIV:",
             "position none\nno status\nend\n"},
        Case{"IdentificationOfAKnownStationEnds", "KB2KNW>ID:KB2KNW/R RELAY/D", nullptr, "ID: ",
             "station KB2KNW    at 2 header KB2KNW>ID: direct\nidentification\nend\n"},
        Case{"IdentificationOfANewStationGoesOn", "KB1OLD>ID:KB1OLD/R RELAY/D", nullptr, "KIV:",
             "station KB1OLD    at 1 header KB1OLD>ID: direct\nidentification\nposition none\n"
             "status KB1OLD    221200 KB1OLD/R RELAY/D\nend\n"},
        Case{"MessageBetweenOthers", "KB2KNW>KIVU::KI0OTHER :hello there{12", nullptr, "Msg:",
             "station KB2KNW    at 2 header KB2KNW>KIVU: direct\nmessage from 13 between others to KI0OTHER\nend\n"},
        Case{"MessageToUs", "KB2KNW>KIVU::KI0OWN   :hello{12", nullptr, "Msg:",
             "station KB2KNW    at 2 header KB2KNW>KIVU: direct\nmessage from 13 to us to KI0OWN\nend\n"},
        Case{"MessageOldForm", "KB2KNW>KIVU:KI0OWN   :hello", nullptr, "Msg:",
             "station KB2KNW    at 2 header KB2KNW>KIVU: direct\nmessage from 12 to us to KI0OWN\nend\n"},
        Case{"Acknowledgement", "KB2KNW>KIVU::KI0OWN   :ack1", nullptr, "Msg:",
             "station KB2KNW    at 2 header KB2KNW>KIVU: direct\nmessage from 13 ack to KI0OWN ack 1\nend\n"},
        Case{"Reject", "KB2KNW>KIVU::KI0OWN   :rej1", nullptr, "Msg:",
             "station KB2KNW    at 2 header KB2KNW>KIVU: direct\nmessage from 13 reject to KI0OWN\nend\n"},
        Case{"Query", "KB2KNW>KIVU::KI0OWN   :?KIVUP", nullptr, "Msg:",
             "station KB2KNW    at 2 header KB2KNW>KIVU: direct\nmessage from 13 query to KI0OWN\nend\n"},
        Case{"Bulletin", "KB2KNW>KIVU::BLN1     :club meeting tonight", nullptr, "Msg:",
             "station KB2KNW    at 2 header KB2KNW>KIVU: direct\nmessage from 13 bulletin to BLN1\nend\n"},
        Case{"KillFromThePlacingStation", "KB9OBJ>KIVU:;AIDSTN   _221200z4502.00N/09302.00W-", nullptr, "Kld:",
             "station KB9OBJ    new header KB9OBJ>KIVU: direct\n"
             "killed by owner 2 AIDSTN    -221100z4502.00N/09302.00W-First "
             "aid" + std::string(29, ' ') + "<OBJ>\nend\n"},
        Case{"KillFromAnotherStationIsAReport", "KB2KNW>KIVU:;AIDSTN   _221200z4502.00N/09302.00W-", nullptr,
             "KIV:", "station KB2KNW    at 2 header KB2KNW>KIVU: direct\nposition none\nno status\nend\n"},
        Case{"KillOfAnUnknownObject", "KB9OBJ>KIVU:;NOSUCH   _221200z4502.00N/09302.00W-", nullptr, "Kld:",
             "station KB9OBJ    new header KB9OBJ>KIVU: direct\nend\n"},
        Case{"NmeaInAPacket", "KB2KNW>GPS:$GPRMC,120000,A,4500.00,N,09300.00,W", nullptr, "KIV",
             "station KB2KNW    at 2 header KB2KNW>GPS: direct\nnmea report\nend\n"},
        Case{"WeatherOfAPlacedStation", "KB2KNW>KIVU:_12221200c220s004g005t077", nullptr, "KIV",
             "station KB2KNW    at 2 header KB2KNW>KIVU: direct\nweather report\nend\n"},
        Case{"WeatherOfAnUnplacedStationIsAReport", "KB1OLD>KIVU:_12221200c220s004g005t077", nullptr, "KIV:",
             "station KB1OLD    at 1 header KB1OLD>KIVU: direct\nposition none\n"
             "status KB1OLD    221200 _12221200c220s004g005t077 traffic\nend\n"},
        Case{"PingEndsTheDecoding", "KB2KNW>KIVU:Ping! ", nullptr, "KIV",
             "control 5 \nend\n"},
        Case{"PingWithinTheQuietTimeIsAText", "KB2KNW>KIVU:Ping! ", [](DecodeContext& c) { c.ping_quiet = true; },
             "KIV:", "station KB2KNW    at 2 header KB2KNW>KIVU: direct\nposition none\n"
             "status KB2KNW    221200 Ping! \nend\n"},
        Case{"FirstDigipeaterOfThePath", "RELAY>KIVU:>digi", [](DecodeContext& c) { c.path_in_force = " VIA "
            "RELAY,WIDE"; },
             "KIV:", "first digipeater\nstation RELAY     new header RELAY>KIVU: direct\nposition none\n"
             "status RELAY     221200 >digi traffic\nend\n"},
        Case{"ClusterModeKeepsNoHeader", "KB2KNW>KIVU:>on the "
            "air", [](DecodeContext& c) { c.dx_cluster_mode = true; },
             "KIV:", "station KB2KNW    at 2\nposition none\ncluster report\nstatus at the station\nend\n"},
        Case{"ClusterLineInAPacket", "KB2KNW>KIVU:" + std::string(45, 'x') + "Z rest", nullptr, "KIV",
             "dx in packet at 12\nend\n"},
        Case{"CompressedTelemetryHeldByTheLastTrafficLine", "KB5TOK>S32U6T,WIDE:`c+5 Nv>x'7F0Aon my way", nullptr,
             "Pos:",
             "compressed KB5TOK   \n"
             "station KB5TOK    new header KB5TOK>S32U6T,WIDE: direct\n"
             "position KB5TOK    /221200z3325.64N/07115.25W>090/045 on my way/Tok-E/M3/Returning.       Pos: "
             "status /221200zon my way/Tok-E/M3/Returning.                        \n"
             "status KB5TOK    221200 /221200zon my way/Tok-E/M3/Returning.                        \n"
             "end\n"},
        Case{"CompressedTelemetryNew", "KB5TOK>S32U6T,WIDE:`c+5 Nv>x'7", nullptr, "Pos:",
             "compressed KB5TOK    traffic KB5TOK    221200 T#TOK,112,---,000,---,---\n"
             "station KB5TOK    new header KB5TOK>S32U6T,WIDE: direct\n"
             "position KB5TOK    /221200z3325.64N/07115.25W>090/045 /Tok-E/M3/Returning.                Pos: "
             "status /221200z/Tok-E/M3/Returning.                        \n"
             "status KB5TOK    221200 /221200z/Tok-E/M3/Returning.                        \n"
             "end\n"},
        Case{"CompressedToTheOwnCallIsComparedAtTheStation", "KB5TOK>S32U6T,WIDE:`c+5 Nv>x'7F0Aon my way",
             [](DecodeContext& c) { c.header.own_call9 = "S32U6T   "; }, "Pos:",
             "compressed KB5TOK    traffic KB5TOK    221200 T#TOK,127,---,010,---,--- compared at the station\n"
             "station KB5TOK    new header KB5TOK>S32U6T,WIDE: direct\n"
             "position KB5TOK    /221200z3325.64N/07115.25W>090/045 on my way/Tok-E/M3/Returning.       Pos: "
             "status /221200zon my way/Tok-E/M3/Returning.                        \n"
             "status KB5TOK    221200 /221200zon my way/Tok-E/M3/Returning.                        \n"
             "end\n"},
        Case{"ArnavDataInAPacket", "KB2KNW>KIVU:\x02" "ARNAV", [](DecodeContext& c) { c.arnav_mode = true; },
             "KIV", "arnav in packet\n"}));

// The tail of a report from what the tables hold of its station.
TEST(JudgePosition, FromWhatTheTablesHoldOfTheStation) {
  const std::string line = "KB1ABC>KIVU:-gone";
  PositionHeard gone;
  gone.kind = '-';
  // Counted from 1 within the information, which begins at index 12 of the line: the - is
  // character 1 and "gone" starts at 2.
  gone.comment_offset = 2;
  gone.plot_line = "KB1ABC    -";
  // The station's values are, in order, whether it has a position, whether it is listed, and its
  // status line. Being listed is not enough here: without a position the report is labelled Kll:
  // and nothing is kept.
  PositionVerdict verdict = JudgePosition(gone, line, 12, ReportingStation{false, true, "KB1ABC    221100 NEW"});
  EXPECT_TRUE(verdict.gone_unknown);
  EXPECT_EQ(verdict.label, "Kll:");
  EXPECT_FALSE(verdict.store_status) << "a station reporting itself gone, never placed, keeps nothing";

  // Only the first value differs from the call above, so having a position is what turns Kll: into
  // Pos:.
  verdict = JudgePosition(gone, line, 12, ReportingStation{true, true, "KB1ABC    221100 NEW"});
  EXPECT_FALSE(verdict.gone_unknown) << "a placed station reporting itself gone is plotted so";
  EXPECT_EQ(verdict.label, "Pos:");
  EXPECT_TRUE(verdict.store_status);
  EXPECT_EQ(verdict.status_text, "gone") << "a grid or short report has no time text";

  // With no status line held there is nothing to replace or to stamp again, so both flags stay
  // off.
  verdict = JudgePosition(gone, line, 12, ReportingStation{true, false, ""});
  EXPECT_FALSE(verdict.store_status) << "a station not listed keeps no status";
  EXPECT_FALSE(verdict.refresh_stamp);
}

}  // namespace
}  // namespace kivu
