// Gateway-relayed packets: the packet inside a "}" information field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kivu/decode/relayed_packet.h"

namespace kivu {
namespace {

// The sender arrives blank-padded to nine, as SrcCall is, and must be trimmed before it becomes a
// relay name. In the rebuilt line it follows the inner path with a "*", ahead of the ":" that ends
// the header.
TEST(RelayedPacket, SplitsTheInnerPacketAndNamesTheRelay) {
  const std::optional<RelayedPacket> p =
      UnwrapRelayed("}KB2FAR>KIVU,RELAY:!4500.00N/09300.00W-far: away", "KB1GAT   ");
  ASSERT_TRUE(p.has_value());
  EXPECT_EQ(p->source, "KB2FAR");
  EXPECT_EQ(p->destination, "KIVU");
  EXPECT_EQ(p->path, "KIVU,RELAY");
  EXPECT_EQ(p->info, "!4500.00N/09300.00W-far: away");  // a ":" in the information is its own
  EXPECT_EQ(p->relays, std::vector<std::string>{"KB1GAT"});
  EXPECT_EQ(p->MonitorLine(), "KB2FAR>KIVU,RELAY,KB1GAT*:!4500.00N/09300.00W-far: away");
}

TEST(RelayedPacket, KeepsRepeatedMarksAndSsids) {
  const std::optional<RelayedPacket> p = UnwrapRelayed("}KB2FAR-9>SP1234,WIDE2-1*,N0DIG*:>status", "KB1GAT-10");
  ASSERT_TRUE(p.has_value());
  // The destination is the path's first entry, while the path itself keeps the digipeaters with
  // the marks they came with. The new relay goes after those already marked.
  EXPECT_EQ(p->destination, "SP1234");
  EXPECT_EQ(p->MonitorLine(), "KB2FAR-9>SP1234,WIDE2-1*,N0DIG*,KB1GAT-10*:>status");
}

TEST(RelayedPacket, OpensOneNestedLevelMore) {
  const std::optional<RelayedPacket> p = UnwrapRelayed("}KB3MID>KIVU:}KB2FAR>CQ:>from far away", "KB1GAT");
  ASSERT_TRUE(p.has_value());
  EXPECT_EQ(p->source, "KB2FAR");
  EXPECT_EQ(p->destination, "CQ");
  EXPECT_EQ(p->info, ">from far away");
  // Relays are listed from the inside out: KB3MID wrapped the packet first, then KB1GAT. The
  // middle packet's own destination KIVU does not appear in the rebuilt line, whose path starts
  // from the innermost CQ.
  EXPECT_EQ(p->relays, (std::vector<std::string>{"KB3MID", "KB1GAT"}));
  EXPECT_EQ(p->MonitorLine(), "KB2FAR>CQ,KB3MID*,KB1GAT*:>from far away");
}

TEST(RelayedPacket, AnEmptyInnerInformationIsLeftToTheHeaderRules) {
  const std::optional<RelayedPacket> p = UnwrapRelayed("}KB2FAR>KIVU:", "KB1GAT");
  ASSERT_TRUE(p.has_value());
  // Unwrapping does not refuse a packet for having nothing after its ":", so the rebuilt line
  // simply ends there.
  EXPECT_EQ(p->MonitorLine(), "KB2FAR>KIVU,KB1GAT*:");
}

// The info is a std::string so that a NUL inside it survives. The name becomes part of the test's
// name, so it must be unique and free of blanks and punctuation. Cases that leave out the sender
// get a good one, so the fault lies in the info.
struct Refused {
  const char* name;
  std::string info;
  std::string sender = "KB1GAT";
};

class RefusedRelayTest : public ::testing::TestWithParam<Refused> {};

TEST_P(RefusedRelayTest, IsNotARelayedPacket) {
  EXPECT_FALSE(UnwrapRelayed(GetParam().info, GetParam().sender).has_value()) << GetParam().info;
}

// Header faults come first, then information that would spoil the rebuilt line: a line feed let
// through would make "KB9BAD>KIVU:>two" look like a packet of its own. The NUL case passes its
// length, 17, since a plain literal would stop at the NUL. NestedTooDeep holds three packets
// inside one another, one more than is opened. The last two cases have a sound packet but a sender
// that cannot stand in a path: a comma would split it in two, and nine blanks trim to nothing.
INSTANTIATE_TEST_SUITE_P(
    Infos, RefusedRelayTest,
    ::testing::Values(
        Refused{"NoBrace", "KB2FAR>KIVU:>status"}, Refused{"BraceOnly", "}"},
        Refused{"NoGreaterThan", "}KB2FAR KIVU:>status"}, Refused{"NoColon", "}KB2FAR>KIVU >status"},
        Refused{"GreaterThanOnlyAfterTheColon", "}KB2FAR:KIVU>status"},
        Refused{"EmptySource", "}>KIVU:>status"}, Refused{"EmptyDestination", "}KB2FAR>:>status"},
        Refused{"EmptyDigipeater", "}KB2FAR>KIVU,,WIDE:>status"},
        Refused{"SourceTooLong", "}KB2FARAWAY1>KIVU:>status"},
        Refused{"BlankInHeader", "}KB2 FAR>KIVU:>status"}, Refused{"SecondGreaterThan", "}KB2FAR>R1>KIVU:>x"},
        Refused{"ControlInHeader", "}KB2FAR>KI\x03VU:>status"},
        Refused{"EightBitInHeader", "}KB2F\xc4R>KIVU:>status"},
        Refused{"RepeatedMarkOnDestination", "}KB2FAR>KIVU*:>status"},
        Refused{"RepeatedMarkOnSource", "}KB2FAR*>KIVU:>status"},
        Refused{"LineFeedInInformation", "}KB2FAR>KIVU:>one\nKB9BAD>KIVU:>two"},
        Refused{"CarriageReturnInInformation", "}KB2FAR>KIVU:>one\rtwo"},
        Refused{"NulInInformation", std::string("}KB2FAR>KIVU:>a\0b", 17)},
        Refused{"NestedTooDeep", "}KB3MID>KIVU:}KB4MID>KIVU:}KB2FAR>KIVU:>status"},
        Refused{"NestedAndBroken", "}KB3MID>KIVU:}KB2FAR KIVU >status"},
        Refused{"SenderNoCall", "}KB2FAR>KIVU:>status", "KB1,GAT"},
        Refused{"SenderEmpty", "}KB2FAR>KIVU:>status", "         "}),
    [](const ::testing::TestParamInfo<Refused>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace kivu
