/*
 * Follows outgoing messages from the keyed entry through sending, retrying and acknowledgement to
 * erasure. EnterMessage stores a line in one-based slots and sends it at once unless an earlier
 * unacknowledged line to the same station holds it back; DecodeLine brings in the acknowledgement
 * that releases the next one, and TxCycle repeats lines as they fall due. The tests share the
 * message tables in the station state and compare them with the transcript of the TNC emulator.
 * Answers are typed ahead, because the entry and erase calls read them while they run.
 */
#include "kivu/station/outgoing_messages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kivu/station/decode_line.h"
#include "kivu/station/tx_cycle.h"
#include "kivu/ui/outgoing_erase.h"
#include "kivu/ui/xmt_menu.h"
#include "tests/kivu/tx/tnc_station.h"

namespace kivu {
namespace {

constexpr const char* kHeader = "N0CALL>KIVU,RELAY,WIDE:";  // a packet over the configured path

// A station on the TNC emulator with its beacons out of the way: the
// transcript shows the message packets that went on the air.
class OutgoingTest : public testing::TncStationTest {
 protected:
  // A fixed time stamp makes the traffic-log lines below predictable text.
  OutgoingTest() { st().stamps.LocalStampSp = "120000 "; }
  StationTables& t() { return st().tables; }
  // A stored line has a three-column path prefix, a nine-column addressee, the colon in column 13,
  // and then the text with '{' and the identifier.
  const std::string& Line(int slot) { return t().OutMsgs[static_cast<std::size_t>(slot)]; }

  // The S key: addressee, then text.
  void Enter(const std::string& to, const std::string& text) {
    // Both answers are queued before the call, each closed by its own Enter; an empty addressee
    // therefore accepts the offered default.
    st().keys.LastKey = "S";
    type(to + "\r" + text + "\r");
    EnterMessage(st(), false);
  }
  // A message from `from` to the own call, as the TNC monitor prints it.
  void Hear(const std::string& from, const std::string& text) {
    // The double colon is the end of the header followed by the message mark, and the addressee is
    // padded to nine columns, as in a packet on the air.
    DecodeLine(st(), from + ">KIVU,WIDE*::N0CALL   :" + text);
  }
  std::string RowAboveBottom() { return screen().text_row(st().screen.Lines - 1); }
};

// The message packets of these lines (the line from column 4) in today's
// form, which the station sends unless told to keep the old one.
std::string OnAir(const std::string& info, const std::string& header = kHeader) { return header + ":" + info; }
std::vector<std::string> OnAir(const std::vector<std::string>& infos) {
  std::vector<std::string> packets;
  for (const std::string& info : infos) packets.push_back(OnAir(info));
  return packets;
}

// ---------------------------------------------------------------------------
// Three lines to one station go strictly one after the other as the
// acknowledgements come in through the receive path.

struct AckCase {
  std::string name;
  std::vector<std::string> heard;  // "CALL text" messages to the own call
  std::vector<std::string> on_air;
  std::vector<bool> acked;         // lines 1-3
};

class AckSequenceTest : public OutgoingTest, public ::testing::WithParamInterface<AckCase> {};

TEST_P(AckSequenceTest, OnlyTheFirstUnacknowledgedLineToAStationGoes) {
  Enter("KB0XYZ", "first line");
  Enter("KB0XYZ", "second line");
  Enter("KB0XYZ", "third line");
  // The first line has already been sent by its entry, so this is the interval after one send.
  const float period_s = t().OutMsgPeriod[1];
  for (const std::string& heard : GetParam().heard) {
    // The first blank separates the sender from the text, so the text itself may contain more
    // blanks.
    const std::size_t blank = heard.find(' ');
    Hear(heard.substr(0, blank), heard.substr(blank + 1));
  }
  // An acknowledgement overwrites six characters from the colon on, at offset 12, with "*ACK* ".
  // The slots count from 1 and the expected flags from 0.
  for (int slot = 1; slot <= 3; ++slot)
    EXPECT_EQ(Line(slot).substr(12, 6) == "*ACK* ", GetParam().acked[static_cast<std::size_t>(slot - 1)]) << Line(slot);
  // An acknowledgement that does not match must neither mark the line nor cause another send,
  // which would lengthen the interval.
  if (!GetParam().acked[0]) {
    EXPECT_FLOAT_EQ(t().OutMsgPeriod[1], period_s);
  }
  EXPECT_EQ(Sent(), OnAir(GetParam().on_air));
}

INSTANTIATE_TEST_SUITE_P(
    OutgoingMessages, AckSequenceTest,
    ::testing::Values(
        AckCase{"NoAck", {}, {"KB0XYZ   :first line{1"}, {false, false, false}},
        AckCase{"FirstAcked", {"KB0XYZ ack1"}, {"KB0XYZ   :first line{1", "KB0XYZ   :second line{2"}, {true, false, false}},
        AckCase{"BothAcked",
                {"KB0XYZ ack1", "KB0XYZ ack2"},
                {"KB0XYZ   :first line{1", "KB0XYZ   :second line{2", "KB0XYZ   :third line{3"},
                {true, true, false}},
        AckCase{"WrongIdentifier", {"KB0XYZ ack7"}, {"KB0XYZ   :first line{1"}, {false, false, false}},
        AckCase{"OtherStation", {"KC1AAA ack1"}, {"KB0XYZ   :first line{1"}, {false, false, false}}),
    [](const auto& p) { return p.param.name; });

// ---------------------------------------------------------------------------

TEST_F(OutgoingTest, TheTenthMessageCarriesIdentifierOneAgain) {
  std::string identifiers;
  for (int i = 0; i < 10; ++i) {
    Enter("KB0XYZ", "number " + std::to_string(i + 1));
    // The identifier is a single digit at the very end of the line, so the last character is
    // enough.
    identifiers += Line(1).back();
    // Deleting each line keeps the buffer from filling and lets the next entry go into slot 1. The
    // numbering runs on regardless of the deletion.
    DeleteOutgoing(st(), 1);
  }
  EXPECT_EQ(identifiers, "1234567891");
}

// ---------------------------------------------------------------------------
// The retry law, driven by the transmit cycle on the simulated clock.

struct RetryCase {
  std::string name;
  std::string addressee;
  float max_secs;
  std::vector<float> periods_s;  // the interval after each send
};

class RetryTest : public OutgoingTest, public ::testing::WithParamInterface<RetryCase> {};

// Each interval is the previous one times 1.6 plus 2, starting from 8: 14.8, 25.68, 43.09 and so
// on. Unlike the object levels, message intervals are not rounded between sends.
TEST_P(RetryTest, IntervalsGrowBySixTenthsAndTwoUpToTheLimit) {
  constexpr float kPass_s = 0.5f;
  st().settings.MaxSecs = GetParam().max_secs;
  Enter(GetParam().addressee, "are you there");
  const std::vector<float>& expected = GetParam().periods_s;
  // The entry makes the first send, so the list starts with one time and expected[0] is the
  // interval that follows it.
  std::vector<float> send_times{now()};
  float last_due_s = t().OutMsgNextTx[1];
  ASSERT_NEAR(t().OutMsgPeriod[1], expected[0], 0.05f);
  // The longest case waits about 3217 s in all, so this bound ends the loop only when sends stop
  // coming.
  const float give_up_s = now() + 10000;
  while (send_times.size() < expected.size() && now() < give_up_s) {
    devices().clock.advance(kPass_s);
    TxCycle(st());
    // A send moves the due time, which makes an unchanged value the sign of a pass without one.
    if (t().OutMsgNextTx[1] == last_due_s) continue;  // not sent in this pass
    // The index of the send just made: the wait before it is expected[k - 1], and the interval now
    // stored is expected[k].
    const std::size_t k = send_times.size();
    EXPECT_NEAR(t().OutMsgPeriod[1], expected[k], 0.05f) << "send " << k;
    const float waited_s = now() - send_times.back();
    EXPECT_GE(waited_s, expected[k - 1]) << "send " << k;
    // Passes come every 0.5 s, so a send may be late by one pass, plus a small allowance for clock
    // ticks and sending.
    EXPECT_LT(waited_s, expected[k - 1] + kPass_s + 0.1f) << "send " << k;  // the pass after the due time
    send_times.push_back(now());
    last_due_s = t().OutMsgNextTx[1];
    EXPECT_TRUE(st().tx.MessagesPending);  // the mode line's " M" countdown
    EXPECT_FLOAT_EQ(st().tx.MessagesDueTime, last_due_s);
  }
  EXPECT_EQ(Sent().size(), expected.size());
}

// With MaxSecs at 1800 the interval still stops at 1200 s, while a MaxSecs of 300 stops it there:
// 300.9 becomes 300. The numbered bulletin has no such limit and goes on to 775.5 times 1.6 plus
// 2, about 1242.8.
INSTANTIATE_TEST_SUITE_P(
    OutgoingMessages, RetryTest,
    ::testing::Values(
        RetryCase{"DefaultPath", "KB0XYZ", 1800,
                  {14.8f, 25.68f, 43.09f, 70.94f, 115.5f, 186.8f, 300.9f, 483.4f, 775.5f, 1200, 1200}},
        RetryCase{"MaxSecs300", "KB0XYZ", 300, {14.8f, 25.68f, 43.09f, 70.94f, 115.5f, 186.8f, 300, 300}},
        RetryCase{"NumberedBulletinUnlimited", "BLN1", 1800,
                  {14.8f, 25.68f, 43.09f, 70.94f, 115.5f, 186.8f, 300.9f, 483.4f, 775.5f, 1242.8f}}),
    [](const auto& p) { return p.param.name; });

// ---------------------------------------------------------------------------
// XMT "M" and "B": every first unacknowledged line now, intervals unchanged.

struct ForcedCase {
  std::string key;
  std::vector<std::string> forced_on_air;
};

class ForcedTest : public OutgoingTest, public ::testing::WithParamInterface<ForcedCase> {};

TEST_P(ForcedTest, TheXmtMenuSendsTheFirstLineOfEachAddresseeNow) {
  Enter("KB0XYZ", "one");
  Enter("KB0XYZ", "two");
  Enter("KC1AAA", "three");
  Enter("BLNA", "club meeting tonight");
  // The whole tables are copied, so a change to the timing of a held-back line would be noticed as
  // well.
  const std::vector<float> periods(t().OutMsgPeriod.begin(), t().OutMsgPeriod.end());
  const std::vector<float> dues(t().OutMsgNextTx.begin(), t().OutMsgNextTx.end());
  devices().clock.advance(5);
  type(GetParam().key);
  XmtMenu(st());
  EXPECT_EQ(std::vector<float>(t().OutMsgPeriod.begin(), t().OutMsgPeriod.end()), periods);
  EXPECT_EQ(std::vector<float>(t().OutMsgNextTx.begin(), t().OutMsgNextTx.end()), dues);
  // These three went out on entry; "two" waits behind "one" but still uses up identifier 2. Short
  // texts such as "one" and "three" get four blanks before the identifier.
  std::vector<std::string> expected =
      OnAir({"KB0XYZ   :one    {1", "KC1AAA   :three    {3", "BLNA     :club meeting tonight{4"});
  for (const std::string& info : GetParam().forced_on_air) expected.push_back(OnAir(info));
  EXPECT_EQ(Sent(), expected);
}

// "M" leaves out the bulletin and "B" includes it. In both cases the second line to KB0XYZ stays
// back, since the first is still unacknowledged.
INSTANTIATE_TEST_SUITE_P(OutgoingMessages, ForcedTest,
                         ::testing::Values(ForcedCase{"M", {"KB0XYZ   :one    {1", "KC1AAA   :three    {3"}},
                                           ForcedCase{"B",
                                                      {"KB0XYZ   :one    {1", "KC1AAA   :three    {3",
                                                       "BLNA     :club meeting tonight{4"}}));

TEST_F(OutgoingTest, MeteorScatterKeepsOnlyTheNewestLine) {
  st().settings.MeteorScatter = true;
  Enter("KB0XYZ", "first line");
  Enter("KC1AAA", "second line");
  EXPECT_EQ(t().OutMsgCount, 1);
  // The newer line replaces the older one in slot 1 even though the addressee differs, and the
  // numbering still moves on to 2.
  EXPECT_EQ(Line(1), "To KC1AAA   :second line{2");
  EXPECT_EQ(Line(2), "");
}

TEST_F(OutgoingTest, AnOwnBulletinIsFiledWithTheOwnCall) {
  Enter("BLNA", "club meeting tonight");
  EXPECT_EQ(t().BulletinCount, 1);
  EXPECT_EQ(t().Bulletins[1].trimmed(), "N0CALL> BLNA:club meeting tonight");
  // The station's own bulletin is filed like a heard one but must not raise the new-bulletin
  // notice.
  EXPECT_FALSE(st().NewBulletin);
}

// ---------------------------------------------------------------------------
// The addressee answer: path prefix, addressee, and the path the send uses.

struct AnswerCase {
  std::string answer;
  std::string line;
  std::string on_air;
};

class AddresseeAnswerTest : public OutgoingTest, public ::testing::WithParamInterface<AnswerCase> {};

// The name after the slash becomes the line's prefix in capitals, and sending looks the path up by
// that prefix. "To" stands for the configured path.
TEST_P(AddresseeAnswerTest, ASlashNamesTheSavedPath) {
  st().settings.DigiPaths[3] = "RW VIA WIDE2-2";
  Enter(GetParam().answer, "hi");
  EXPECT_EQ(Line(1), GetParam().line);
  EXPECT_EQ(Sent(), std::vector<std::string>{GetParam().on_air});
}

// The expected packets are written out in full because the header is what differs between the
// paths. In the second case the leading blank is dropped and the call is put in capitals.
INSTANTIATE_TEST_SUITE_P(
    OutgoingMessages, AddresseeAnswerTest,
    ::testing::Values(AnswerCase{"KB0XYZ/rw", "RW KB0XYZ   :hi    {1", "N0CALL>KIVU,WIDE2-2::KB0XYZ   :hi    {1"},
                      AnswerCase{" kb0xyz", "To KB0XYZ   :hi    {1", "N0CALL>KIVU,RELAY,WIDE::KB0XYZ   :hi    {1"},
                      // a name no saved path carries: the configured path
                      AnswerCase{"KB0XYZ/zz", "ZZ KB0XYZ   :hi    {1", "N0CALL>KIVU,RELAY,WIDE::KB0XYZ   :hi    {1"}));

// ---------------------------------------------------------------------------
// Defaults offered to the "S" key and to F2 when Enter is the answer.

TEST_F(OutgoingTest, DefaultsComeFromTheSelectionThePreviousLineAndTheNewestSender) {
  st().settings.DigiPaths[3] = "RW VIA WIDE2-2";
  Hear("KC1AAA", "hello{5");
  // No line has been entered yet, so the default falls through to the station heard last.
  Enter("", "reply to the newest sender");
  EXPECT_EQ(Line(1).substr(0, 13), "To KC1AAA   :");
  Enter("KB0XYZ/RW", "over RW");
  // The previous line now wins over the newest sender, and its path prefix is taken over with the
  // addressee.
  Enter("", "same again");
  EXPECT_EQ(Line(3).substr(0, 13), "RW KB0XYZ   :");
  Enter("BLNZ", "bulletin");
  // After a bulletin the default is the next bulletin name, and the letter after Z is the digit 0.
  Enter("", "next bulletin");
  EXPECT_EQ(Line(5).substr(0, 13), "To BLN0     :");
  t().PosCount = 1;
  t().PosList[1].assign("W1AW      *221200z4130.00N/07240.00W-");
  // A selected map entry comes before the previous line, which would have offered a bulletin here.
  // Using it clears the selection, so it serves for one message.
  st().CurPos = 1;
  Enter("", "to the selection");
  EXPECT_EQ(Line(6).substr(0, 13), "To W1AW     :");
  EXPECT_EQ(st().CurPos, -1);
  type("F2 reply\r");  // F2: the newest sender, not asked
  EnterMessage(st(), true);
  // F2 ignores the previous line to W1AW and goes to the newest sender; this is the seventh line
  // entered, hence identifier 7.
  EXPECT_EQ(Line(7), "To KC1AAA   :F2 reply{7");
}

// ---------------------------------------------------------------------------
// Lines that are not kept: the log note, an empty text, a slave's bulletin;
// and the recall of an earlier line by its number.

struct EntryCase {
  std::string name;
  std::string to;
  std::string text;
  int net_role;
  std::string new_line;      // line 2 after the entry, "" none
  std::string traffic_line;  // the last traffic-log line
};

class EntryTest : public OutgoingTest, public ::testing::WithParamInterface<EntryCase> {};

// A first line to KB0XYZ is always in place, so a dropped entry shows as a count of 1 and, except
// for the log note, an unchanged last traffic line.
TEST_P(EntryTest, TheNewLineIsKeptOrDropped) {
  Enter("KB0XYZ", "Hello there");
  const std::vector<std::string> first_send = {OnAir("KB0XYZ   :Hello there{1")};
  // The role is changed after the first entry, so that line is stored and sent in the same way in
  // every case. The result is dereferenced directly, so net_role has to be a number the conversion
  // knows.
  st().settings.NetRole = *FromFileNumber<NetPart>(GetParam().net_role);
  Enter(GetParam().to, GetParam().text);
  EXPECT_EQ(t().OutMsgCount, GetParam().new_line.empty() ? 1 : 2);
  EXPECT_EQ(Line(2), GetParam().new_line);
  EXPECT_EQ(t().TrafficLog[static_cast<std::size_t>(t().TrafficCount)].trimmed(), GetParam().traffic_line);
  std::vector<std::string> sent = Sent();
  EXPECT_EQ(sent.front(), first_send.front());
  // A dropped line sends nothing, and a second line to KB0XYZ waits behind the first, so one
  // packet is all there may be. A line to KC1AAA goes out at once and is not counted here.
  if (GetParam().new_line.empty() || GetParam().new_line.starts_with("To KB0XYZ")) {
    EXPECT_EQ(sent.size(), 1u);
  }
}

// In Recall the answer "1" brings back "Hello there", two backspaces leave "Hello the", and "
// again" is added to it. In LongTextCutTo67 the log prefix takes 18 columns, which leaves room for
// 62 of the 67 letters and none for the identifier.
INSTANTIATE_TEST_SUITE_P(
    OutgoingMessages, EntryTest,
    ::testing::Values(
        EntryCase{"LogNote", "LOG", "Worked W1AW on 40m", 0, "", "LOG NOTE: 120000 :Worked W1AW on 40m"},
        EntryCase{"EmptyText", "KC1AAA", "", 0, "", ">KB0XYZ   120000 :Hello there{1"},
        EntryCase{"SlaveBulletin", "BLNA", "net tonight", -1, "", ">KB0XYZ   120000 :Hello there{1"},
        EntryCase{"Recall", "KB0XYZ", "1\r\b\b again", 0, "To KB0XYZ   :Hello the again{2",
                  ">KB0XYZ   120000 :Hello the again{2"},
        EntryCase{"LongTextCutTo67", "KC1AAA", std::string(75, 'x'), 0, "To KC1AAA   :" + std::string(67, 'x') + "{2",
                  ">KC1AAA   120000 :" + std::string(62, 'x')},  // the traffic log keeps 80 characters
        EntryCase{"MixedCaseKept", "kc1aaa", "See you at 5pm", 0, "To KC1AAA   :See you at 5pm{2",
                  ">KC1AAA   120000 :See you at 5pm{2"}),
    [](const auto& p) { return p.param.name; });

// ---------------------------------------------------------------------------

struct FullCase {
  std::string name;
  int out_lines;
  int acked_slot;  // 0 none
  int in_lines;
  bool entered;
};

class BufferFullTest : public OutgoingTest, public ::testing::WithParamInterface<FullCase> {};

// Lines are written straight into the tables, so nothing is sent before the one entry under test.
// Outgoing and incoming lines count together: 5 and 17 make 22 and refuse the entry, 5 and 16 make
// 21 and let it in.
TEST_P(BufferFullTest, NineLinesOrTwentyTwoInAllFillTheBuffer) {
  const FullCase& c = GetParam();
  for (int i = 1; i <= c.out_lines; ++i)
    t().OutMsgs[static_cast<std::size_t>(i)] = "To KB" + std::to_string(i) + "AAA   :line{" + std::to_string(i);
  // The same six columns that a received acknowledgement overwrites, starting at the colon.
  if (c.acked_slot > 0) t().OutMsgs[static_cast<std::size_t>(c.acked_slot)].replace(12, 6, "*ACK* ");
  t().OutMsgCount = c.out_lines;
  for (int i = 1; i <= c.in_lines; ++i) t().InMsgs[static_cast<std::size_t>(i)] = "KC1AAA   :hello{1";
  t().InMsgCount = c.in_lines;
  // The next identifier is one higher, so the new line must end in {6.
  st().tx.MsgNumber = 5;
  Enter("W1AW", "new line");
  EXPECT_EQ(RowAboveBottom().find(" *** Outgoing MSG buffer full!") != std::string::npos, !c.entered) << RowAboveBottom();
  const std::string newest = Line(t().OutMsgCount);
  EXPECT_EQ(newest == "To W1AW     :new line{6", c.entered) << newest;
  // Nine lines would be refused, but the entry first removes the acknowledged one, which leaves
  // eight and room for the new line.
  if (c.acked_slot > 0) {
    for (int i = 1; i <= t().OutMsgCount; ++i) EXPECT_EQ(Line(i).find("*ACK*"), std::string::npos) << Line(i);
  }
}

INSTANTIATE_TEST_SUITE_P(OutgoingMessages, BufferFullTest,
                         ::testing::Values(FullCase{"NineUnacknowledged", 9, 0, 0, false},
                                           FullCase{"NineWithOneAcknowledged", 9, 3, 0, true},
                                           FullCase{"TwentyTwoInAll", 5, 0, 17, false},
                                           FullCase{"TwentyOneInAll", 5, 0, 16, true}),
                         [](const auto& p) { return p.param.name; });

// ---------------------------------------------------------------------------
// Erasing: the first acknowledged line without asking, else the line named;
// an empty answer erases line 1 and sends the new line 1 at once.

struct EraseCase {
  std::string name;
  bool first_acked;
  std::string answer;
  std::vector<std::string> lines_left;
  int sends;  // packets on the air in all
};

class EraseTest : public OutgoingTest, public ::testing::WithParamInterface<EraseCase> {};

TEST_P(EraseTest, EraseRemovesTheRightLine) {
  Enter("KB0XYZ", "first line");
  Enter("KB0XYZ", "second line");
  if (GetParam().first_acked) Hear("KB0XYZ", "ack1");
  const float first_due_s = t().OutMsgNextTx[2];
  devices().clock.advance(3);
  st().keys.LastKey = "E";
  type(GetParam().answer + "\r");
  EraseOutgoing(st());
  std::vector<std::string> left;
  for (int i = 1; i <= t().OutMsgCount; ++i) left.push_back(Line(i));
  EXPECT_EQ(left, GetParam().lines_left);
  // The lines above the erased one move down, and the slot they leave must be blank.
  EXPECT_EQ(t().OutMsgs[static_cast<std::size_t>(t().OutMsgCount + 1)], "");
  // The checks here and below depend on the case name, so renaming a case changes what is tested.
  EXPECT_EQ(RowAboveBottom().find(" No outgoing line 7 to erase.") != std::string::npos, GetParam().name == "NoSuchLine")
      << RowAboveBottom();
  if (GetParam().name == "EmptyAnswer") {
    EXPECT_FLOAT_EQ(t().OutMsgPeriod[1], 14.8f);  // sent at once from 8 s
    EXPECT_GT(t().OutMsgNextTx[1], first_due_s);
  }
  EXPECT_EQ(Sent().size(), static_cast<std::size_t>(GetParam().sends));
}

INSTANTIATE_TEST_SUITE_P(
    OutgoingMessages, EraseTest,
    ::testing::Values(EraseCase{"EmptyAnswer", false, "", {"To KB0XYZ   :second line{2"}, 2},
                      EraseCase{"LineTwo", false, "2", {"To KB0XYZ   :first line{1"}, 1},
                      EraseCase{"NoSuchLine", false, "7", {"To KB0XYZ   :first line{1", "To KB0XYZ   :second line{2"}, 1},
                      EraseCase{"NumberBeyondAnyLine", false, "1e30", {"To KB0XYZ   :first line{1", "To KB0XYZ   :second line{2"}, 1},
                      EraseCase{"NegativeBeyondAnyLine", false, "-1e30", {"To KB0XYZ   :first line{1", "To KB0XYZ   :second line{2"}, 1},
                      EraseCase{"AcknowledgedFirst", true, "2", {"To KB0XYZ   :second line{2"}, 2},
                      EraseCase{"EscKeepsEveryLine", false, "\x1b", {"To KB0XYZ   :first line{1", "To KB0XYZ   :second line{2"}, 1}),
    [](const auto& p) { return p.param.name; });

}  // namespace
}  // namespace kivu
