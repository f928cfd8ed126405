/*
 * Feeds received packets to the decoder and checks what the station files, shows and sends back
 * for messages, bulletins and queries. Decode takes a line along the receive path; the tables in
 * StationTables, used from index 1, hold the result, and a recording port collects the bytes for
 * the TNC. Acknowledgements go out during decoding, and a repeat also queues a delayed one that
 * PendingAckStep counts down. Queries mostly work by moving due times forward, so the query
 * fixture sets known ones beforehand. The last test swaps in the emulated TNC to see the
 * acknowledgement transmitted.
 */
#include "kivu/station/messages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "kivu/model/station.h"
#include "kivu/decode/packet_line.h"
#include "kivu/ui/message_pages.h"
#include "tests/kivu/link/decode_harness.h"
#include "tests/kivu/recording_port.h"
#include "shared/text/basic.h"

namespace kivu {
namespace {

// The search resumes one character after a hit, so overlapping hits count too. The
// acknowledgements searched for end in \r, which keeps "ack5" from matching "ack51".
int Occurrences(const std::string& text, const std::string& part) {
  int n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

class MessagesTest : public testing::DecodeStationTest {
 protected:
  // The station owns the port; port_ stays valid only until ports[0] is replaced, and Sent() must
  // not be called after that.
  MessagesTest() {
    auto port = std::make_unique<testing::RecordingPort>(devices().clock);
    port_ = port.get();
    devices().ports[0] = std::move(port);
  }
  // Everything sent since the fixture was built: nothing clears it between steps, so tests compare
  // running totals.
  std::string Sent() { return port_->sent(); }
  // The count is raised first, so the first line lands in index 1. Text and due time sit at the
  // same index of two parallel arrays. Tests pass 1e6 as the due time for a line that is not meant
  // to be sent by its timer.
  void AddOutgoing(const std::string& line, float due_s) {
    StationTables& t = st().tables;
    ++t.OutMsgCount;
    t.OutMsgs[static_cast<std::size_t>(t.OutMsgCount)] = line;
    t.OutMsgNextTx[static_cast<std::size_t>(t.OutMsgCount)] = due_s;
  }

 private:
  testing::RecordingPort* port_ = nullptr;
};

// The first copy is stored and the other two raise InMsgDupes to 2, yet each of the three is
// acknowledged at once. The delay is counted in calls of PendingAckStep: six send nothing, the
// seventh sends the fourth acknowledgement, and ten more add none.
TEST_F(MessagesTest, ThreeCopiesGiveOneLineThreeAcksAndOneDelayedAck) {
  for (int i = 0; i < 3; ++i) Decode("KB8MSG>KIVU::KI0OWN   :hello there{5");
  const StationTables& t = st().tables;
  EXPECT_EQ(t.InMsgCount, 1);
  EXPECT_EQ(t.InMsgs[1], "KB8MSG   :hello there{5");
  EXPECT_EQ(t.InMsgDupes[1], 2);
  EXPECT_EQ(Occurrences(Sent(), "KB8MSG   :ack5\r"), 3);
  EXPECT_EQ(Label().substr(0, 8), "DUPE[2] ");
  for (int pass = 0; pass < 6; ++pass) PendingAckStep(st());
  EXPECT_EQ(Occurrences(Sent(), "KB8MSG   :ack5\r"), 3) << "not before 30 s";
  PendingAckStep(st());
  EXPECT_EQ(Occurrences(Sent(), "KB8MSG   :ack5\r"), 4);
  for (int pass = 0; pass < 10; ++pass) PendingAckStep(st());
  EXPECT_EQ(Occurrences(Sent(), "KB8MSG   :ack5\r"), 4) << "only once";
}

TEST_F(MessagesTest, TheTrafficLogGetsTheTextWithoutItsIdentifier) {
  Decode("KB8MSG>KIVU::KI0OWN   :hello there{5");
  EXPECT_EQ(st().tables.TrafficLog[1].trimmed(), "KB8MSG    221200 :hello there");
  EXPECT_EQ(st().screen.CurrentPage, Page::kMessages);
  EXPECT_EQ(screen().text_row(st().screen.Lines - 2).substr(0, 24), "Fm KB8MSG   :hello there");
}

// Without an identifier the same text from the same sender still counts as a repeat, but there is
// nothing to acknowledge, neither at once nor later.
TEST_F(MessagesTest, AMessageWithoutIdentifierIsStoredButNotAcknowledged) {
  Decode("KB8MSG>KIVU::KI0OWN   :no number here");
  EXPECT_EQ(st().tables.InMsgCount, 1);
  Decode("KB8MSG>KIVU::KI0OWN   :no number here");
  EXPECT_EQ(st().tables.InMsgDupes[1], 1);
  for (int pass = 0; pass < 10; ++pass) PendingAckStep(st());
  EXPECT_EQ(Sent(), "");
}

// Outgoing and incoming lines share one limit: 9 + 13 = 22 lines fit, and the next incoming one
// gets "rej" in place of "ack". The fourteen texts differ, so the shared identifier 7 doesn't make
// them repeats.
TEST_F(MessagesTest, WithNineOutgoingLinesTheFourteenthIncomingIsRejected) {
  for (int i = 1; i <= 9; ++i) AddOutgoing("To KB1ABC   :line " + std::to_string(i) + "{" + std::to_string(i), 1e6f);
  for (int i = 1; i <= 14; ++i) Decode("KB8MSG>KIVU::KI0OWN   :message " + std::to_string(i) + "{7");
  EXPECT_EQ(st().tables.InMsgCount, 13);
  EXPECT_EQ(Occurrences(Sent(), "KB8MSG   :ack7\r"), 13);
  EXPECT_EQ(Occurrences(Sent(), "KB8MSG   :rej7\r"), 1);
}

// An outgoing line addressed to REPLY is the template: its text and identifier go out with the
// sender's call in place of REPLY. The due time of 1e6 rules out its being sent by the timer.
TEST_F(MessagesTest, TheAutomaticReplyAnswersEveryMessage) {
  AddOutgoing("To REPLY    :Gone fishing{1", 1e6f);
  Decode("KB8MSG>KIVU::KI0OWN   :are you there{A");
  EXPECT_NE(Sent().find("KB8MSG   :ackA\r"), std::string::npos);
  EXPECT_NE(Sent().find("KB8MSG   :Gone fishing{1\r"), std::string::npos);
}

// A stored line is cut to 76 characters: 9 for the call, the colon and 66 of the 200 x's, so the
// identifier is lost. The calls after it pass a line ending at the addressee, an empty line and a
// text without the second colon; none may add a record.
TEST_F(MessagesTest, OddMessagesNeverWriteOutsideTheirRecords) {
  DecoderResult result;
  const std::string long_text = "KB8MSG>KIVU::KI0OWN   :" + std::string(200, 'x') + "{9";
  DecodeMessage(st(), long_text, 13, "KB8MSG   ", &result);
  ASSERT_EQ(st().tables.InMsgCount, 1);
  EXPECT_EQ(st().tables.InMsgs[1], "KB8MSG   :" + std::string(66, 'x'));
  DecodeMessage(st(), "KB8MSG>KIVU::KI0OWN", 13, "KB8MSG   ", &result);
  DecodeMessage(st(), "", 0, "", &result);
  Decode("KB8MSG>KIVU:KI0OWN no colon after the addressee");
  EXPECT_EQ(st().tables.InMsgCount, 1);
  EXPECT_EQ(st().tables.InMsgs[2], "");
}

// The addressee is the packet's destination here, so the stored line has no colon between call and
// text. The repeat checks that no delayed acknowledgement is queued either.
TEST_F(MessagesTest, AnOldStyleMessageThroughTheDestinationIsStoredButNotAcknowledged) {
  Decode("KB8MSG>KI0OWN:hi from the old days{3");
  EXPECT_EQ(st().tables.InMsgs[1], "KB8MSG   hi from the old days{3");
  Decode("KB8MSG>KI0OWN:hi from the old days{3");
  for (int pass = 0; pass < 10; ++pass) PendingAckStep(st());
  EXPECT_EQ(Sent().find("ack3"), std::string::npos);
}

TEST_F(MessagesTest, ManyRepeatsWarnAboutTheRouting) {
  for (int i = 0; i < 5; ++i) Decode("KB8MSG>KIVU::KI0OWN   :again{2");
  EXPECT_EQ(screen().text_row(st().screen.Lines - 1).substr(0, 24), " Your ACKS to KB8MSG   m");
}

// Lines are ordered by sender, then bulletin number, whatever the order of arrival. The corrected
// text has the same sender and number as the first line, so it replaces that line, and its repeat
// adds nothing: five packets leave three lines. An identifier such as "{x" is dropped. On the page
// the first sender fills rows 4 and 5, row 6 is the gap.
TEST_F(MessagesTest, BulletinsAreSortedByKeyAndReplacedBySender) {
  Decode("KB2BBB>KIVU::BLN1     :second sender");
  Decode("KB1AAA>KIVU::BLN2     :first sender two");
  Decode("KB1AAA>KIVU::BLN1     :first sender one{x");
  Decode("KB2BBB>KIVU::BLN1     :second sender, corrected");
  Decode("KB2BBB>KIVU::BLN1     :second sender, corrected");
  const StationTables& t = st().tables;
  ASSERT_EQ(t.BulletinCount, 3);
  EXPECT_EQ(t.Bulletins[1].trimmed(), "KB1AAA> BLN1:first sender one");
  EXPECT_EQ(t.Bulletins[2].trimmed(), "KB1AAA> BLN2:first sender two");
  EXPECT_EQ(t.Bulletins[3].trimmed(), "KB2BBB> BLN1:second sender, corrected");
  EXPECT_TRUE(st().NewBulletin);
  ShowBulletinsPage(st());
  EXPECT_FALSE(st().NewBulletin);
  EXPECT_EQ(screen().text_at(4, 1, 12), "KB1AAA> BLN1");
  EXPECT_EQ(screen().text_at(6, 1, 1), " ") << "a gap before the next sender";
  EXPECT_EQ(screen().text_at(7, 1, 12), "KB2BBB> BLN1");
}

// The key before the colon has 12 columns. "KB1AAA> BLN1" fits exactly, but a nine-character call
// leaves two after the ">", so BLNQ shrinks to BQ.
TEST_F(MessagesTest, ALongSenderMarksItsBulletinKey) {
  Decode("KB1ABCD-9>KIVU::BLNQ     :long call");
  EXPECT_EQ(st().tables.Bulletins[1].trimmed(), "KB1ABCD-9>BQ:long call");
}

// The calls run from KB1AA to KB1AX. The table holds 23 lines, so KB1AX, last in order, is dropped
// and KB1AW ends the table.
TEST_F(MessagesTest, AFullBulletinTableLosesItsLastLine) {
  for (int i = 0; i < 24; ++i) Decode("KB1A" + std::string(1, static_cast<char>('A' + i)) + ">KIVU::BLN1     :x");
  EXPECT_EQ(st().tables.BulletinCount, 23);
  EXPECT_EQ(st().tables.Bulletins[23].cols(1, 6), "KB1AW>");
}

// The addressee is shortened to its last four characters, KB2BBB to 2BBB. The repeat and the
// acknowledgement leave MailNext at 1.
TEST_F(MessagesTest, TrafficBetweenOthersIsKeptOnceAndAcksAreIgnored) {
  Decode("KB1AAA>KIVU::KB2BBB   :see you at the club{4");
  Decode("KB1AAA>KIVU::KB2BBB   :see you at the club{4");
  Decode("KB2BBB>KIVU::KB1AAA   :ack4");
  const StationTables& t = st().tables;
  EXPECT_EQ(t.MailNext, 1);
  EXPECT_EQ(t.MailRing[1].trimmed(), "KB1AAA>2BBB:see you at the club{4");
}

// The newest line sits at Lines - 2 and the others stack upward, outgoing lines above incoming
// ones, with identifiers hidden. After the oldest incoming line is deleted, the rest move down a
// row, and the row they leave must be blanked.
TEST_F(MessagesTest, TheMessagesPageShowsOutgoingThenIncomingLinesAtTheBottom) {
  AddOutgoing("To KB1ABC   :going out{1", 1e6f);
  Decode("KB8MSG>KIVU::KI0OWN   :first in{A");
  Decode("KB8MSG>KIVU::KI0OWN   :second in{B");
  ShowMessagesPage(st(), true);
  const int rows = st().screen.Lines;
  EXPECT_EQ(screen().text_at(2, 4, 26), " ALL MESSAGES TO/FROM YOU ");
  EXPECT_EQ(screen().text_row(4), " You may have a max of 10 outgoing  or 23 incoming lines until the screen fills.");
  EXPECT_EQ(screen().text_row(13), " To reduce QRM, please use the minimum UNPROTO/OPS-DIGI path for realtime chats.");
  EXPECT_EQ(textutil::Rtrim(screen().text_row(rows - 4)), "To KB1ABC   :going out");
  EXPECT_EQ(textutil::Rtrim(screen().text_row(rows - 3)), "Fm KB8MSG   :first in");
  EXPECT_EQ(textutil::Rtrim(screen().text_row(rows - 2)), "Fm KB8MSG   :second in");
  DeleteOldestIncoming(st());
  ShowMessagesPage(st(), false);
  EXPECT_EQ(st().tables.InMsgCount, 1);
  EXPECT_EQ(textutil::Rtrim(screen().text_row(rows - 3)), "To KB1ABC   :going out");
  EXPECT_EQ(textutil::Rtrim(screen().text_row(rows - 2)), "Fm KB8MSG   :second in");
  EXPECT_EQ(textutil::Rtrim(screen().text_row(rows - 4)), "");
}

TEST_F(MessagesTest, ErasingBulletinsEmptiesTheTableAndThePage) {
  Decode("KB2BBB>KIVU::BLN1     :one");
  EraseAllBulletins(st());
  EXPECT_EQ(st().tables.BulletinCount, 0);
  EXPECT_TRUE(st().tables.Bulletins[1].blank());
  EXPECT_EQ(st().screen.CurrentPage, Page::kBulletins);
  EXPECT_EQ(screen().text_at(2, 52, 22), " alt-E to ERASE Bltns ");
  EXPECT_EQ(textutil::Rtrim(screen().text_row(4)), "");
}

class QueryTest : public MessagesTest {
 protected:
  // AddPos fills slots 1 and 2, as slot 0 is the station itself. The '+' in column 11 makes OBJ1
  // an own object, which KB1XYZ is not. A due time still at 50000 marks an entry that no query has
  // brought forward.
  QueryTest() {
    StationTables& t = st().tables;
    AddPos(t, "OBJ1", st().PendingSlot, st().Hooked);
    t.PosList[1].setCol(11, '+');
    t.PosNextTx[1] = 50000;
    AddPos(t, "KB1XYZ", st().PendingSlot, st().Hooked);
    t.PosNextTx[2] = 50000;
    AddOutgoing("To KB1ABC   :hi{1", 50000);
  }
  float Now() { return devices().clock.timer(); }
};

// A heard count is stored as a character, blank plus the count: '"' is 34, blank is 32, so two
// queries were counted.
TEST_F(QueryTest, ObjectsAndMessagesComeForwardForTheirLetters) {
  Decode("KB8QRY>KIVU::KI0OWN   :?KIVUO");
  EXPECT_FLOAT_EQ(st().tables.PosNextTx[1], Now() + 9);
  EXPECT_FLOAT_EQ(st().tables.PosNextTx[2], 50000) << "not an own object";
  EXPECT_FLOAT_EQ(st().tables.OutMsgNextTx[1], 50000);
  Decode("KB8QRY>KIVU::KI0OWN   :?KIVUM");
  EXPECT_FLOAT_EQ(st().tables.OutMsgNextTx[1], Now() + 10);
  EXPECT_EQ(st().tables.HeardHours[kHeardQuerySlot].col(1), '"');
}

// The numbers after the query are latitude, longitude and range. Only an upper bound of 70 s is
// checked for the new due times.
TEST_F(QueryTest, TheGeneralQueryBringsEverythingForwardWithinItsArea) {
  Decode("KB8QRY>KIVU:?KIVU? 45.00 -093.00 0100");
  EXPECT_LT(st().tables.PosNextTx[1], Now() + 70);
  EXPECT_LT(st().tables.OutMsgNextTx[1], Now() + 70);
}

TEST_F(QueryTest, AQueryForAnotherAreaChangesNothing) {
  Decode("KB8QRY>KIVU:?KIVU? 10.00 -010.00 0100");
  EXPECT_FLOAT_EQ(st().tables.PosNextTx[1], 50000);
  EXPECT_FLOAT_EQ(st().tables.OutMsgNextTx[1], 50000);
}

// KB5FAR came through RELAY* and is left out, while KB8QRY is listed because its own query was
// heard direct. The counts are set after the packets are decoded, so that decoding can't change
// them: '#' is 3, '!' is 1, and a blank prints as a dot. "KB1X" is enough to find KB1XYZ, whose
// record is sent before its counts.
TEST_F(QueryTest, DirectStationsAndHeardCountsAreSentAtOnce) {
  Decode("KB1XYZ>KIVU:>direct");
  Decode("KB5FAR>KIVU,RELAY*:>through a digi");
  st().tables.HeardHours[1].setCols(1, "#! ");
  Decode("KB8QRY>KIVU::KI0OWN   :?KIVUD");
  EXPECT_NE(Sent().find("KB8QRY   :Dir= KB1XYZ KB8QRY {:\r"), std::string::npos) << Sent();
  Decode("KB8QRY>KIVU::KI0OWN   :?KIVUH KB1X");
  EXPECT_NE(Sent().find("KB1XYZ   *0000.00N/00000.00W/000/000\r"), std::string::npos) << Sent();
  EXPECT_NE(Sent().find("KB8QRY   :Hrd KB1XYZ  3  1  .  .  .  .  .  .  .  .  .  . {:\r"), std::string::npos)
      << Sent();
}

// What goes back to a sender is checked first: an acknowledgement needs an
// identifier of a letter or digit, and anything sent needs a sender that is
// a call sign.  Such messages are still filed (control characters blanked).
struct UnanswerableCase {
  std::string line;
  std::string filed;  // the InMsgs line
  bool replied;       // the automatic reply, our own text, still goes to a call sign
};

// MessagesTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class UnanswerableTest : public MessagesTest, public ::testing::WithParamInterface<UnanswerableCase> {};

// The due time of 1e6 means that any "Gone fishing" sent is the automatic reply. Both packets must
// end up in one stored line, the second as a repeat.
TEST_P(UnanswerableTest, IsFiledButNeitherAcknowledgedNorAnswered) {
  AddOutgoing("To REPLY    :Gone fishing{1", 1e6f);
  Decode(GetParam().line);
  Decode(GetParam().line);  // a repeat would queue the delayed ack
  for (int pass = 0; pass < 10; ++pass) PendingAckStep(st());
  EXPECT_EQ(st().tables.InMsgCount, 1);
  EXPECT_EQ(st().tables.InMsgs[1], GetParam().filed);
  EXPECT_EQ(Sent().find(":ack"), std::string::npos) << Sent();
  EXPECT_EQ(Sent().find("KB8MSG   :Gone fishing{1") != std::string::npos, GetParam().replied) << Sent();
  EXPECT_EQ(Sent().find("KB:MSG"), std::string::npos) << Sent();
}

// The first three cases have a proper sender but an identifier that is a control character, a high
// byte or punctuation; only the control character is blanked when filed. The last has a good
// identifier and a sender that is no call sign, so even the reply is withheld.
INSTANTIATE_TEST_SUITE_P(
    Messages, UnanswerableTest,
    ::testing::Values(UnanswerableCase{"KB8MSG>KIVU::KI0OWN   :hello{\x03", "KB8MSG   :hello{ ", true},
                      UnanswerableCase{"KB8MSG>KIVU::KI0OWN   :hello{\x83", "KB8MSG   :hello{\x83", true},
                      UnanswerableCase{"KB8MSG>KIVU::KI0OWN   :hello{:", "KB8MSG   :hello{:", true},
                      UnanswerableCase{"KB:MSG>KIVU::KI0OWN   :hello{5", "KB:MSG   :hello{5", false}));

// KB:ODD is heard direct but not named in the list. KB/QRY gets no answer to either query, and its
// own packets don't put it on the list sent to KB8QRY.
TEST_F(QueryTest, ListsGoOnlyToACallSignAndNameOnlyCallSigns) {
  Decode("KB1XYZ>KIVU:>direct");
  Decode("KB:ODD>KIVU:>direct too, but no call sign");
  Decode("KB/QRY>KIVU::KI0OWN   :?KIVUD");
  Decode("KB/QRY>KIVU::KI0OWN   :?KIVUH KB1X");
  EXPECT_EQ(Sent(), "");
  Decode("KB8QRY>KIVU::KI0OWN   :?KIVUD");
  EXPECT_NE(Sent().find("KB8QRY   :Dir= KB1XYZ KB8QRY {:\r"), std::string::npos) << Sent();
}

// The acknowledgement as the TNC transmits it.
TEST_F(MessagesTest, TheTncTransmitsTheAcknowledgement) {
  const std::filesystem::path replay = dir() / "replay.txt", transcript = dir() / "tx.log";
  std::ofstream(replay) << "";
  std::string error;
  // This destroys the fixture's recording port, so the check reads the emulator's transcript and
  // not Sent().
  devices().ports[0] = platform::OpenSerialPort("sim:" + replay.string() + "?tx=" + transcript.string(), 4800,
                                                devices().clock, &error);
  ASSERT_TRUE(devices().ports[0]) << error;
  Decode("KB8MSG>KIVU::KI0OWN   :over the air{8");
  // Closing the port before the read ends the emulator's writing, so the transcript is complete.
  devices().ports[0].reset();
  std::stringstream text;
  text << std::ifstream(transcript).rdbuf();
  EXPECT_NE(text.str().find(" TX "), std::string::npos) << text.str();
  EXPECT_NE(text.str().find(":KB8MSG   :ack8"), std::string::npos) << text.str();
}

}  // namespace
}  // namespace kivu
