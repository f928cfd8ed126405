// The messages we send in the new and the old form.  What the transmit code
// puts on the air goes through the TNC emulator: today's form by default,
// and with the old-form setting exactly the lines the station always sent,
// so that a net of old stations keeps getting what it knows.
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

TEST(MessageForm, TheNewFormIsTheDefault) {
  EXPECT_EQ(kDefaultMessageForm, MessageForm::kNew);
  EXPECT_EQ(Settings{}.MsgForm, MessageForm::kNew);
}

// A station in either form; the expected packets are written as the station
// always sent them (the old form) and gain the ":" in today's.
class OnAirTest : public testing::TncStationTest, public ::testing::WithParamInterface<MessageForm> {
 protected:
  static constexpr const char* kHeader = "N0CALL>KIVU,RELAY,WIDE:";

  OnAirTest() { st().settings.MsgForm = GetParam(); }
  void Enter(const std::string& to, const std::string& text) {
    st().keys.LastKey = "S";
    type(to + "\r" + text + "\r");
    EnterMessage(st(), false);
  }
  void Hear(const std::string& from, const std::string& text) {
    DecodeLine(st(), from + ">KIVU,WIDE*::N0CALL   :" + text);
  }
  std::vector<std::string> OnAir(const std::vector<std::string>& old_infos) {
    std::vector<std::string> packets;
    for (const std::string& info : old_infos)
      packets.push_back(kHeader + std::string(GetParam() == MessageForm::kNew ? ":" : "") + info);
    return packets;
  }
};

TEST_P(OnAirTest, MessagesAndBulletins) {
  Enter("KB0XYZ", "first line");
  Enter("BLN1", "net at 8 tonight");
  EXPECT_EQ(Sent(), OnAir({"KB0XYZ   :first line{1", "BLN1     :net at 8 tonight{2"}));
}

TEST_P(OnAirTest, AcknowledgementsAndTheAutomaticReply) {
  st().tables.OutMsgCount = 1;
  st().tables.OutMsgs[1] = "To REPLY    :gone fishing{1";
  Hear("KB8MSG", "hello there{5");
  EXPECT_EQ(Sent(), OnAir({"KB8MSG   :ack5", "KB8MSG   :gone fishing{1"}));
}

// A repeat is acknowledged at once and again some 30 seconds later.
TEST_P(OnAirTest, TheDelayedAcknowledgementOfARepeat) {
  Hear("KB8MSG", "hello there{AB3");
  Hear("KB8MSG", "hello there{AB3");
  for (int pass = 0; pass < 7; ++pass) PendingAckStep(st());
  EXPECT_EQ(Sent(), OnAir({"KB8MSG   :ackAB3", "KB8MSG   :ackAB3", "KB8MSG   :ackAB3"}));
}

TEST_P(OnAirTest, Rejections) {
  StationTables& t = st().tables;
  t.InMsgCount = kMaxInMsgs;
  for (int i = 1; i <= kMaxInMsgs; ++i) t.InMsgs[static_cast<std::size_t>(i)] = "KB1OLD   :line " + std::to_string(i);
  Hear("KB8MSG", "one too many{7");
  EXPECT_EQ(Sent(), OnAir({"KB8MSG   :rej7"}));
}

TEST_P(OnAirTest, QueryAnswers) {
  StationTables& t = st().tables;
  t.LatestCount = 1;
  t.LatestList[1].assign("KB1ABC    120000 >on the air");
  t.DigiList[1].assign("*KB1ABC>KIVU:");
  t.HeardHours[1].assign("#");
  Hear("KB8QRY", "?KIVUD");
  Hear("KB8QRY", "?KIVUH KB1");
  EXPECT_EQ(Sent(), OnAir({"KB8QRY   :Dir= KB1ABC {:",
                           "KB8QRY   :Hrd KB1ABC  3  .  .  .  .  .  .  .  .  .  .  . {:"}));
}

// The identifier is read from the whole text, though only 67 characters of
// it from the ":" on are kept.
TEST_P(OnAirTest, ALongMessageIsAcknowledgedWithTheIdentifierPastWhatIsKept) {
  const std::string text = "a long message that runs on past what the message lines keep, " + std::string(20, 'x');
  ASSERT_GT(text.size() + 1, 67u);
  Hear("KB8MSG", text + "{AB12");
  EXPECT_EQ(st().tables.InMsgs[1], "KB8MSG   :" + text.substr(0, 66));
  EXPECT_EQ(Sent(), OnAir({"KB8MSG   :ackAB12"}));
}

// "{MM}AA" past what is kept: the reply acknowledges our line AA as well.
TEST_P(OnAirTest, ALongReplyAcknowledgesOurLineWithTheIdentifierPastWhatIsKept) {
  st().tables.OutMsgCount = 1;
  st().tables.OutMsgs[1] = "To KB8MSG   :are you there{7";
  st().tables.OutMsgNextTx[1] = now() + 3600;
  Hear("KB8MSG", "yes, and this reply runs on well past the columns a message line keeps{AB}7");
  EXPECT_EQ(st().tables.OutMsgs[1].substr(12, 6), "*ACK* ");
  EXPECT_EQ(Sent(), OnAir({"KB8MSG   :ackAB"}));
}

INSTANTIATE_TEST_SUITE_P(Forms, OnAirTest, ::testing::Values(MessageForm::kNew, MessageForm::kOld),
                         [](const ::testing::TestParamInfo<MessageForm>& form) {
                           return std::string(form.param == MessageForm::kNew ? "New" : "Old");
                         });

}  // namespace
}  // namespace kivu
