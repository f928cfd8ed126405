// A station's latest text judged with no station: the record, a repeat, and
// whether a new text is a status for the traffic log.
#include "kivu/decode/status.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/kivu/decode/packet_fixture.h"

namespace kivu {
namespace {

using testing::Accepted;

// The time stamp carries its own trailing blank, because the text follows it directly in the
// record. Of the three flags, the one set is other_filter.
StatusContext Context() { return {"221200 ", false, true, false}; }

TEST(StatusDecode, ANewStatusTextIsRecordedAndGoesToTheTrafficLog) {
  const StatusHeard heard = DecodeStatus(Accepted("KB1ABC>KIVU:>Net tonight 8pm"), "KB1ABC    221100 NEW", Context());
  EXPECT_EQ(heard.record, "KB1ABC    221200 >Net tonight 8pm");
  EXPECT_FALSE(heard.repeat);
  EXPECT_TRUE(heard.to_traffic);
  EXPECT_FALSE(heard.whole_line);
}

TEST(StatusDecode, TheSameTextAgainOnlyRefreshesTheTime) {
  const StatusHeard heard =
      DecodeStatus(Accepted("KB1ABC>KIVU:>Net tonight 8pm"), "KB1ABC    221100 >Net tonight 8pm", Context());
  // The stored text differs in its time, 221100 against 221200, so the comparison has to leave the
  // stamp out.
  EXPECT_TRUE(heard.repeat);
  EXPECT_FALSE(heard.to_traffic);
}

TEST(StatusDecode, OtherTextGoesToTheLogOnlyWithTheFilterOffOrInSpaceMode) {
  // With no ">" in front the text is not a status, so the flags decide. every_text lets it through
  // with the filter still on and also asks for the whole line; dx_cluster holds back even a real
  // status.
  const PacketLine plain = Accepted("KB1ABC>KIVU:just some text");
  EXPECT_FALSE(DecodeStatus(plain, "", Context()).to_traffic);
  StatusContext open = Context();
  open.other_filter = false;
  EXPECT_TRUE(DecodeStatus(plain, "", open).to_traffic);
  StatusContext space = Context();
  space.every_text = true;
  EXPECT_TRUE(DecodeStatus(plain, "", space).to_traffic);
  EXPECT_TRUE(DecodeStatus(plain, "", space).whole_line);
  StatusContext dx = Context();
  dx.dx_cluster = true;
  EXPECT_FALSE(DecodeStatus(Accepted("KB1ABC>KIVU:>status"), "", dx).to_traffic) << "no traffic log in DX mode";
}

TEST(StatusDecode, ADecodersTextStandsForTheInformationField) {
  PacketLine pkt = Accepted("KB1ABC>KIVU:!4230.00N/07115.00W-club");
  // A text left here by an earlier decoder wins over the information field, so the raw position
  // does not reach the record.
  pkt.StatusText = "!221200 club";
  EXPECT_EQ(DecodeStatus(pkt, "", Context()).record, "KB1ABC    221200 !221200 club");
}

}  // namespace
}  // namespace kivu
