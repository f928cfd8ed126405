// The messages we send in the new and the old form.  The old form is held
// against what the transmit code puts on the air today, through the TNC
// emulator, so that a net of old stations keeps getting exactly its lines.
#include "kivu/decode/message_form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kivu/station/decode_line.h"
#include "kivu/station/messages.h"
#include "kivu/station/outgoing_messages.h"
#include "tests/kivu/tx/tnc_station.h"

namespace kivu {
namespace {

TEST(MessageForm, NewFormOpensWithAColonAndPadsTheAddresseeToNine) {
  EXPECT_EQ(MessagePacket(MessageForm::kNew, "KB8MSG", "hello there", "5"), ":KB8MSG   :hello there{5");
  EXPECT_EQ(MessagePacket(MessageForm::kNew, "KB8MSG-15", "five id", "AB12C"), ":KB8MSG-15:five id{AB12C");
  EXPECT_EQ(MessagePacket(MessageForm::kNew, "BLN1", "net at 8"), ":BLN1     :net at 8");
  EXPECT_EQ(MessagePacket(MessageForm::kNew, "KB8MSG-150", "cut", "1"), ":KB8MSG-15:cut{1");
  EXPECT_EQ(AckPacket(MessageForm::kNew, "KB8MSG", "12"), ":KB8MSG   :ack12");
  EXPECT_EQ(RejectPacket(MessageForm::kNew, "KB8MSG", "AB"), ":KB8MSG   :rejAB");
  EXPECT_EQ(InMessageForm(MessageForm::kNew, "KB8QRY   :Dir= KB1ABC {:"), ":KB8QRY   :Dir= KB1ABC {:");
}

TEST(MessageForm, OldFormIsTheSameWithoutTheColon) {
  EXPECT_EQ(MessagePacket(MessageForm::kOld, "KB8MSG", "hello there", "5"), "KB8MSG   :hello there{5");
  EXPECT_EQ(AckPacket(MessageForm::kOld, "KB8MSG", "5"), "KB8MSG   :ack5");
  EXPECT_EQ(RejectPacket(MessageForm::kOld, "KB8MSG", "5"), "KB8MSG   :rej5");
  EXPECT_EQ(InMessageForm(MessageForm::kOld, "KB8QRY   :Dir= {:"), "KB8QRY   :Dir= {:");
}

TEST(MessageForm, TheNewFormIsTheDefault) { EXPECT_EQ(kDefaultMessageForm, MessageForm::kNew); }

// What the transmit code sends today, packet by packet.
class OldFormOnAirTest : public testing::TncStationTest {
 protected:
  static constexpr const char* kHeader = "N0CALL>KIVU,RELAY,WIDE:";

  void Enter(const std::string& to, const std::string& text) {
    st().keys.LastKey = "S";
    type(to + "\r" + text + "\r");
    EnterMessage(st(), false);
  }
  void Hear(const std::string& from, const std::string& text) {
    DecodeLine(st(), from + ">KIVU,WIDE*::N0CALL   :" + text);
  }
  std::string OnAir(const std::string& info) { return kHeader + info; }
};

TEST_F(OldFormOnAirTest, MessagesAndBulletinsGoAsTheOldForm) {
  Enter("KB0XYZ", "first line");
  Enter("BLN1", "net at 8 tonight");
  const std::vector<std::string> expected{OnAir(MessagePacket(MessageForm::kOld, "KB0XYZ", "first line", "1")),
                                          OnAir(MessagePacket(MessageForm::kOld, "BLN1", "net at 8 tonight", "2"))};
  EXPECT_EQ(Sent(), expected);
}

TEST_F(OldFormOnAirTest, AcknowledgementsAndTheAutomaticReplyGoAsTheOldForm) {
  st().tables.OutMsgCount = 1;
  st().tables.OutMsgs[1] = "To REPLY    :gone fishing{1";
  Hear("KB8MSG", "hello there{5");
  EXPECT_EQ(Sent(), (std::vector<std::string>{OnAir(AckPacket(MessageForm::kOld, "KB8MSG", "5")),
                                              OnAir(MessagePacket(MessageForm::kOld, "KB8MSG", "gone fishing", "1"))}));
}

TEST_F(OldFormOnAirTest, RejectionsGoAsTheOldForm) {
  StationTables& t = st().tables;
  t.InMsgCount = kMaxInMsgs;
  for (int i = 1; i <= kMaxInMsgs; ++i) t.InMsgs[static_cast<std::size_t>(i)] = "KB1OLD   :line " + std::to_string(i);
  Hear("KB8MSG", "one too many{7");
  EXPECT_EQ(Sent(), std::vector<std::string>{OnAir(RejectPacket(MessageForm::kOld, "KB8MSG", "7"))});
}

TEST_F(OldFormOnAirTest, QueryAnswersGoAsTheOldForm) {
  Hear("KB8QRY", "?KIVUD");
  EXPECT_EQ(Sent(), std::vector<std::string>{OnAir(MessagePacket(MessageForm::kOld, "KB8QRY", "Dir= {:"))});
}

}  // namespace
}  // namespace kivu
