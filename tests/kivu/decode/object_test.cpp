// Items and objects rewritten with no station as packets from the object.
#include "kivu/decode/object.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/kivu/decode/packet_fixture.h"

namespace kivu {
namespace {

using testing::Accepted;

// Checks that RewriteItemOrObject edits an accepted packet in place, so that the object stands as
// its sender, and tells by its return value whether the object is live, killed or not one at all.
// A packet it does not take must keep its line unchanged.
TEST(ObjectDecode, AnItemBecomesALiveObjectFromItsName) {
  PacketLine pkt = Accepted("KB9OBJ>KIVU:)WATER!4500.00N/09300.00W-Water stop");
  EXPECT_EQ(RewriteItemOrObject(pkt, "221200z"), ObjectState::kLive);
  EXPECT_TRUE(pkt.IsObject);
  EXPECT_EQ(pkt.SrcCall, "WATER    ");
  // The item carries no time, so the stamp passed in is put after a *, which replaces the item's
  // !.
  EXPECT_EQ(pkt.Info().substr(0, 43), "*221200z4500.00N/09300.00W-Water stop      ");
  EXPECT_EQ(pkt.Info().substr(65, 5), "<OBJ>") << "the sender's mark at information position 66";
}

TEST(ObjectDecode, AKilledObjectIsToldAsKilled) {
  PacketLine pkt = Accepted("KB9OBJ>KIVU:;AIDSTN   _221200z4500.00N/09300.00W-First aid");
  EXPECT_EQ(RewriteItemOrObject(pkt, "221300z"), ObjectState::kKilled);
  EXPECT_EQ(pkt.SrcCall, "AIDSTN   ");
  EXPECT_EQ(pkt.Type1, "_");
}

TEST(ObjectDecode, OtherPacketsAndMisshapenObjectsAreLeftAlone) {
  // The second line has X where the latitude needs N or S, the third # where * or _ must stand.
  for (const char* line : {"KB1ABC>KIVU:>status text", "KB9OBJ>KIVU:;AIDSTN   *221200z4500.00X/09300.00W-",
                           "KB9OBJ>KIVU:;AIDSTN   #221200z4500.00N/09300.00W-"}) {
    PacketLine pkt = Accepted(line);
    EXPECT_EQ(RewriteItemOrObject(pkt, "221200z"), ObjectState::kNone) << line;
    EXPECT_EQ(pkt.line, line);
    EXPECT_FALSE(pkt.IsObject);
  }
}

}  // namespace
}  // namespace kivu
