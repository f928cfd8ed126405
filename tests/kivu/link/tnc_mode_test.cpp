/*
 * Checks the dialogue that takes a TNC into command mode, sets it up and returns it to converse
 * mode, and the query for the path it holds. Three kinds of port play the TNC: the built-in
 * emulator, which answers and keeps a transcript, a recording port that stays silent, and a
 * scripted port with replies at set times. TncCommandMode reports whether the prompt was seen, but
 * TncConverse may follow either way, and PathInForce then holds the path that was sent.
 */
#include "kivu/station/tnc_mode.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "kivu/station/tnc_lines.h"
#include "kivu/station/tnc_pause.h"
#include "tests/golden_file.h"
#include "tests/kivu/link/scripted_port.h"
#include "tests/kivu/recording_port.h"
#include "tests/kivu/station_fixture.h"

namespace kivu {
namespace {

using testing::RecordingPort;
using testing::ScriptedPort;

struct ReplyCase {
  std::string reply;
  std::string path;
};

class TncModeUnprotoReplyTest : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(TncModeUnprotoReplyTest, ThePathStartsAtTheBlankBeforeVia) {
  EXPECT_EQ(PathFromUnprotoReply(GetParam().reply), GetParam().path) << GetParam().reply;
}

// Counting from 1, the blank before VIA has to lie in columns 12 to 20. In UNPROTO KIVU VIA
// RELAY,WIDE it is in column 13, so the result begins there, blank included. Case does not matter
// to the search and is kept in the result.
INSTANTIATE_TEST_SUITE_P(
    TncMode, TncModeUnprotoReplyTest,
    ::testing::Values(ReplyCase{"UNPROTO KIVU VIA RELAY,WIDE", " VIA RELAY,WIDE"},
                      ReplyCase{"unproto kivu via relay", " via relay"},
                      ReplyCase{"UNPROTO AB VIA WIDE", ""},                     // blank at 11
                      ReplyCase{"UNPROTO ABC VIA WIDE", " VIA WIDE"},           // blank at 12
                      ReplyCase{"UNPROTO ABCDEFGHIJK VIA WIDE", " VIA WIDE"},   // blank at 20
                      ReplyCase{"UNPROTO ABCDEFGHIJKL VIA WIDE", ""},           // blank at 21
                      ReplyCase{"UNPROTO KIVU", ""}, ReplyCase{"VIA VIA", ""}, ReplyCase{"", ""},
                      ReplyCase{"UNPROTO\xff\xe9KIVU VIA X\0Y", " VIA X"}));

class TncModeTest : public testing::StationTest {
 protected:
  TncModeTest() { st().tables.PosList[0].assign("N0CALL-9 @221200z3944.50N/10459.20W>"); }

  // The built-in TNC emulator on port 1; its transcript is read by Transcript().
  void AttachEmulator(const std::string& replay_text = "") {
    const std::filesystem::path replay = dir() / "replay.txt";
    // The temporary stream closes at the end of the statement, so the replay is complete on disk
    // before the emulator opens it.
    std::ofstream(replay) << replay_text;
    std::string error;
    devices().ports[0] = platform::OpenSerialPort("sim:" + replay.string() + "?tx=" + TxPath().string(), 4800,
                                                  devices().clock, &error);
    ASSERT_TRUE(devices().ports[0]) << error;
  }
  // Destroys the port, so it has to be a test's last use of the TNC.
  std::string Transcript() {
    devices().ports[0].reset();  // closes the transcript
    std::stringstream text;
    text << std::ifstream(TxPath()).rdbuf();
    return text.str();
  }
  std::string TopRight() { return screen().text_at(1, 60, 20); }

 private:
  std::filesystem::path TxPath() const { return dir() / "tx.log"; }
};

void ExpectGolden(const std::string& text, const std::string& golden_name) {
  golden::Expect(std::filesystem::path(KIVU_SOURCE_DIR) / "tests/kivu/link" / golden_name, text);
}

// The whole hand-shake against the emulator, then one packet in converse
// mode: the transcript shows each command the TNC took and when.
TEST_F(TncModeTest, TheEmulatorTakesTheHandShake) {
  AttachEmulator();
  st().link.PendingTncCmd = "BT !3944.50N/10459.20W>KIVU QRT @221200z";
  st().link.TxPath = " VIA WIDE,WIDE";
  EXPECT_TRUE(TncCommandMode(st()));
  TncConverse(st());
  TncCommand(st(), ">Hello");
  EXPECT_EQ(st().link.PendingTncCmd, "");
  EXPECT_EQ(st().link.PathInForce, " VIA WIDE,WIDE");
  EXPECT_EQ(TopRight(), std::string(20, ' '));
  ExpectGolden(Transcript(), "tnc_handshake.golden");
}

// Monitor lines heard during the hand-shake are taken as replies: they are
// not counted or kept as packets.
TEST_F(TncModeTest, LinesReadDuringTheHandShakeAreNotDecoded) {
  AttachEmulator("@0.01 N0AB>KIVU:>heard\n");
  // Moves past 0.01 s, when the replayed line is due, so that it is already there when the
  // hand-shake begins reading.
  devices().clock.advance(0.02);
  TncCommandMode(st());
  TncConverse(st());
  EXPECT_EQ(st().periodic.ChannelLines, 0);
  EXPECT_EQ(st().link.RawNext, 0);
}

TEST_F(TncModeTest, ASilentTncGetsTheNoticeAndTheWholeSequence) {
  auto port = std::make_unique<RecordingPort>(devices().clock);
  RecordingPort& recording = *port;
  devices().ports[0] = std::move(port);
  st().link.PendingTncCmd = "BT hi";
  EXPECT_FALSE(TncCommandMode(st()));
  TncConverse(st());
  // The missing prompt does not stop the sequence: the pending command still goes out after D and
  // before the path, and conv closes it.
  EXPECT_EQ(recording.sent(), "\x03" "\r" "MYCALL N0CALL-9\r" "D\r" "BT hi\r" "UN KIVU VIA RELAY,WIDE\r" "conv\r");
  EXPECT_EQ(TopRight(), " TNC not responding ");
  EXPECT_EQ(st().link.PathInForce, " VIA RELAY,WIDE");
}

// Nothing after Ctrl-C, then the prompt after the empty command.
TEST_F(TncModeTest, APromptOnTheSecondReadIsAccepted) {
  // The prompt is due at 1.2 s, so the first read has to give up empty before the second can find
  // it.
  auto port = std::make_unique<ScriptedPort>(devices().clock, std::vector<ScriptedPort::Chunk>{{1.2, "cmd:\r\n"}});
  ScriptedPort& scripted = *port;
  devices().ports[0] = std::move(port);
  EXPECT_TRUE(TncCommandMode(st()));
  EXPECT_EQ(scripted.sent.substr(0, 2), "\x03\r");
  EXPECT_EQ(TopRight(), std::string(20, ' '));
}

TEST_F(TncModeTest, AReplyNotEndingInThePromptGetsTheNotice) {
  auto port = std::make_unique<ScriptedPort>(devices().clock,
                                             std::vector<ScriptedPort::Chunk>{{0, "cmd: ?\r\n"}});
  devices().ports[0] = std::move(port);
  EXPECT_FALSE(TncCommandMode(st()));
  EXPECT_EQ(TopRight(), " TNC not responding ");
}

TEST_F(TncModeTest, QueryUnprotoReadsThePathTheTncHas) {
  AttachEmulator();
  st().link.TxPath = " VIA WIDE,WIDE";
  TncCommandMode(st());
  TncConverse(st());
  // TncConverse left the TNC in converse mode, and QueryUnproto sends no Ctrl-C of its own, so the
  // test returns to command mode itself. The stale text set next would be read as the reply if the
  // query did not discard it.
  devices().ports[0]->write("\x03");
  st().link.RxPending = "stale\r";
  EXPECT_EQ(QueryUnproto(st()), " VIA WIDE,WIDE");
}

TEST_F(TncModeTest, QueryUnprotoWithoutAPathOrAReply) {
  // The old line is waiting before the query and has to be cleared. After the command come its
  // echo and then the reply, and the reply is what remains in RxLine.
  auto port = std::make_unique<ScriptedPort>(
      devices().clock, std::vector<ScriptedPort::Chunk>{{0, "old\r\n"}, {0.5, "UN \r\nUNPROTO KIVU\r\n"}});
  ScriptedPort& scripted = *port;
  devices().ports[0] = std::move(port);
  EXPECT_EQ(QueryUnproto(st()), "");
  EXPECT_EQ(scripted.sent, "UN \r");
  EXPECT_EQ(st().link.RxLine, "UNPROTO KIVU");
  // No configured port gives the same empty text as a TNC without a path, so a caller cannot tell
  // the two apart.
  st().settings.TncPortName = "NONE";
  EXPECT_EQ(QueryUnproto(st()), "");
}

}  // namespace
}  // namespace kivu
