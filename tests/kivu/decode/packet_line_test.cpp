// The received line as the decoders see it: the information field after the
// header's ":" and the type texts taken from its first characters.  Built
// into kivu_decode_tests, which links the decode layer alone.
#include "kivu/decode/packet_line.h"

#include <gtest/gtest.h>

namespace kivu {
namespace {

// InfoPos comes out as the zero-based index of the first information character, which is also the
// 1-based place of the ":": in "KB1>KIVU:" the colon has index 8, so InfoPos is 9. GtPos, SrcCall
// and the types stay at their defaults.
PacketLine Split(const std::string& line) {
  PacketLine pkt;
  pkt.line = line;
  pkt.InfoPos = static_cast<int>(line.find(':')) + 1;  // 1-based
  return pkt;
}

TEST(PacketLine, InformationFieldFollowsTheHeadersColon) {
  EXPECT_EQ(Split("KB1>KIVU,WIDE:>Net at 8").Info(), ">Net at 8");
  // The first ":" ends the header; the second belongs to the information field and has to survive.
  EXPECT_EQ(Split("KB1>KIVU::KI0OWN   :hi").Info(), ":KI0OWN   :hi");
  EXPECT_EQ(Split("KB1>KIVU:").Info(), "");
  EXPECT_EQ(PacketLine{}.Info(), "") << "before the header is split";
}

TEST(PacketLine, TypesAreTheFirstOneTwoFourAndSixCharacters) {
  struct Case {
    const char* line;
    const char* t1;
    const char* t2;
    const char* t4;
    const char* t6;
  };
  // The last case has a one-character field, so the longer types come out as ">" too, shortened
  // and not blank-padded.
  for (const Case& c : {Case{"KB1>KIVU:!4500.00N/09300.00W-", "!", "!4", "!450", "!4500."},
                        Case{"KB1>KIVU:T#001,1", "T", "T#", "T#00", "T#001,"},
                        Case{"KB1>KIVU:>", ">", ">", ">", ">"}}) {
    PacketLine pkt = Split(c.line);
    pkt.TakeTypes();
    EXPECT_EQ(pkt.Type1, c.t1) << c.line;
    EXPECT_EQ(pkt.Type2, c.t2) << c.line;
    EXPECT_EQ(pkt.Type4, c.t4) << c.line;
    EXPECT_EQ(pkt.Type6, c.t6) << c.line;
  }
}

TEST(PacketLine, ClearGivesAFreshPacketLine) {
  // Fields are moved off a fresh packet's values so that one Clear() leaves behind can show up in
  // the comparison at the end. A field added to PacketLine is tested here once it is set here too.
  PacketLine pkt = Split("KB1ABC>KIVU,WIDE:!4500.00N/09300.00W-a long comment that needs its own storage");
  pkt.TakeTypes();
  pkt.SrcCall = "KB1ABC   ";
  pkt.GtPos = 6;
  pkt.Path = "KIVU,WIDE";
  pkt.DestLength = 4;
  pkt.Accept = kAcceptCompressed;
  pkt.BottomLabel = "Pos:";
  pkt.CurPos = 3;
  pkt.CurLatest = 4;
  pkt.IsObject = true;
  pkt.StoreStatus = false;
  pkt.StatusText = "a status text long enough to live on the heap";
  pkt.PlotLine = "KB1ABC    @221200/4500.00N/09300.00W- plotted";
  pkt.PlotRequest = true;
  pkt.Clear();
  EXPECT_TRUE(pkt == PacketLine{});
}

}  // namespace
}  // namespace kivu
