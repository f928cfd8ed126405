/*
 * Feeds the TNC emulator bytes and clock times and compares what it says, with no port and no real
 * clock. Replay text is parsed into timed lines that go into a Session, which passes each write to
 * the emulator and collects the output due at that same moment, while a transcript records
 * commands and sent packets. A dialogue starts in converse mode: Ctrl-C leads to command mode, and
 * CONVERSE or K leads back. Times only go forward within a test, since output once collected is
 * not given again.
 */
#include "shared/platform/tnc_emulator.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>

#include "shared/platform/tnc_commands.h"

namespace {

using platform::TncEmulator;

// Kept as a C string, so it has to be wrapped in std::string before a literal can be added to it.
constexpr char kCtrlC[] = "\x03";

// Binary mode keeps the CR LF endings that the parser is tested on. A file that does not open
// gives an empty string, which then shows up as a wrong line count.
std::string Fixture(const std::string& name) {
  std::ifstream in(std::string(KIVU_SOURCE_DIR) + "/tests/platform/fixtures/" + name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// An emulator with its transcript, driven one write at a time.
struct Session {
  explicit Session(std::vector<TncEmulator::ReplayLine> replay = {}) : tnc(std::move(replay), &transcript) {}
  // Writes text at t_s and returns everything the TNC has said by then.
  std::string send(const std::string& text, double t_s) {
    // Input and output share one time, so the result also holds replay lines and heard-back
    // packets due by t_s, not just the answer to text.
    tnc.input(text, t_s);
    return tnc.output(t_s);
  }
  // Declared before tnc, which is given its address: members are built in this order and destroyed
  // in reverse, so the stream outlives the emulator.
  std::ostringstream transcript;
  TncEmulator tnc;
};

// --- replay files -----------------------------------------------------------

TEST(TncReplayTest, TheFixtureComesAtItsTimesAndOnePerSecondOtherwise) {
  const auto lines = TncEmulator::ParseReplay(Fixture("tnc_replay.log"));
  ASSERT_EQ(lines.size(), 4u);
  // An untimed line comes one second after the line before it, or at 1 s when it is the first: 2.5
  // is followed by 3.5.
  const double expected_s[] = {1.0, 2.5, 3.5, 10.0};
  for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_DOUBLE_EQ(lines[i].at_seconds, expected_s[i]) << i;
  EXPECT_EQ(lines[0].text, "N0ONE>KIVU:>first, untimed");
  EXPECT_EQ(lines[2].text, "K1XYZ-9>KIVU,RELAY*,WIDE:>untimed after 2.5");  // CR LF ending dropped
  EXPECT_EQ(lines[3].text, "KB2DEF>KIVU:>at ten seconds");                  // no line end at all
}

// The field file holds the replay text itself, not a path.
struct ReplayCase {
  const char* file;
  double first_s;
  const char* first_text;
};

class ReplayLineTest : public ::testing::TestWithParam<ReplayCase> {};

// A time prefix is "@", a number and a blank. Anything else leaves the whole line as text, at the
// default time of 1 s.
TEST_P(ReplayLineTest, ReadsTheTimePrefixOnlyWhenItIsOne) {
  const auto lines = TncEmulator::ParseReplay(GetParam().file);
  ASSERT_FALSE(lines.empty());
  EXPECT_DOUBLE_EQ(lines[0].at_seconds, GetParam().first_s);
  EXPECT_EQ(lines[0].text, GetParam().first_text);
}

// The last case shows that blank lines and comments take up no time: the first real line still
// comes at 1 s.
INSTANTIATE_TEST_SUITE_P(
    Prefixes, ReplayLineTest,
    ::testing::Values(ReplayCase{"@0.25 A>B:x\n", 0.25, "A>B:x"}, ReplayCase{"@7 A>B:x", 7, "A>B:x"},
                      ReplayCase{"@7A>B:x\n", 1, "@7A>B:x"},            // no blank: text
                      ReplayCase{"@ A>B:x\n", 1, "@ A>B:x"},            // no number: text
                      ReplayCase{"@1.2.3 A>B:x\n", 1, "@1.2.3 A>B:x"},  // not a number
                      ReplayCase{"@-3 A>B:x\n", 1, "@-3 A>B:x"},        // times do not go negative
                      ReplayCase{"\r\n\n# note\nA>B:x\r\n", 1, "A>B:x"}));

TEST(TncReplayTest, LinesArePlayedInFileOrderAtTheirTimes) {
  Session s(TncEmulator::ParseReplay(Fixture("tnc_replay.log")));
  EXPECT_EQ(s.tnc.output(0.9), "");
  // A line is due at its exact time, not just after it.
  EXPECT_EQ(s.tnc.output(1.0), "N0ONE>KIVU:>first, untimed\r\n");
  EXPECT_EQ(s.tnc.output(3.4), "W1ABC>KIVU,WIDE*:!4237.14N/07120.83W-Home\r\n");
  EXPECT_EQ(s.tnc.output(9.9), "K1XYZ-9>KIVU,RELAY*,WIDE:>untimed after 2.5\r\n");
  EXPECT_EQ(s.tnc.output(60), "KB2DEF>KIVU:>at ten seconds\r\n");
  EXPECT_EQ(s.tnc.output(120), "");
}

// Lines that fall due while monitoring is off are dropped, not held back: those of 1 s and 2 s
// never appear, and the one of 3 s does because MON ON came at 2.5 s.
TEST(TncReplayTest, MonitorOffLosesTheLinesHeardMeanwhile) {
  Session s(TncEmulator::ParseReplay("@1 A>B:one\n@2 A>B:two\n@3 A>B:three\n"));
  s.send(std::string(kCtrlC) + "MON OFF\r", 0.5);
  EXPECT_EQ(s.tnc.output(2.5), "");
  EXPECT_EQ(s.send("mon on\r", 2.5), "mon on\r\ncmd:\r\n");
  EXPECT_EQ(s.tnc.output(3), "A>B:three\r\n");
}

// --- command mode -------------------------------------------------------------

TEST(TncDialogueTest, CtrlCGivesThePromptAndCommandsAreEchoedAndLogged) {
  Session s;
  EXPECT_FALSE(s.tnc.command_mode());
  EXPECT_EQ(s.send(kCtrlC, 12.0), "cmd:\r\n");
  EXPECT_TRUE(s.tnc.command_mode());
  EXPECT_EQ(s.send("MYCALL", 12.1), "MYCALL");  // echoed as it comes
  // The command arrives in two writes and is carried out only at the CR. The call is stored in
  // upper case.
  EXPECT_EQ(s.send(" kb1xyz-7\r", 12.3), " kb1xyz-7\r\ncmd:\r\n");
  EXPECT_EQ(s.tnc.setting("MYCALL"), "KB1XYZ-7");
  EXPECT_EQ(s.send("my\r", 12.34), "my\r\nMYCALL KB1XYZ-7\r\ncmd:\r\n");
  // The transcript keeps a command as it was typed, stamped with the time of its CR to one
  // decimal: 12.34 is logged as 12.3.
  EXPECT_EQ(s.transcript.str(), "@12.3 CMD MYCALL kb1xyz-7\n@12.3 CMD my\n");
}

TEST(TncDialogueTest, AnEmptyLineOrASecondCtrlCAnswersWithAnotherPrompt) {
  Session s;
  s.send(kCtrlC, 1);
  EXPECT_EQ(s.send("\r", 2), "\r\ncmd:\r\n");
  EXPECT_EQ(s.send(std::string("MYC") + kCtrlC, 3), "MYC\r\ncmd:\r\n");
  // Had "MYC" survived, this CR would have completed it and shown the call sign.
  EXPECT_EQ(s.send("\r", 4), "\r\ncmd:\r\n");  // the abandoned "MYC" is gone
  EXPECT_EQ(s.tnc.setting("MYCALL"), "N0CALL");
}

TEST(TncDialogueTest, BackspaceEditsTheCommandLine) {
  Session s;
  s.send(kCtrlC, 1);
  // Both BS and DEL remove one character: W1AX loses its X, BC makes W1ABC, DEL takes the C, and D
  // gives W1ABD. Each removal is echoed as backspace, blank, backspace. The literal is split
  // because D would otherwise be read as a further hex digit of \x7f.
  EXPECT_EQ(s.send("MYCALL W1AX\bBC\x7f"
                   "D\r",
                   2),
            "MYCALL W1AX\b \bBC\b \bD\r\ncmd:\r\n");
  EXPECT_EQ(s.tnc.setting("MYCALL"), "W1ABD");
}

struct UnprotoCase {
  const char* command;
  const char* kept;
};

class UnprotoTest : public ::testing::TestWithParam<UnprotoCase> {};

TEST_P(UnprotoTest, SetsDestinationAndPathAndReadsThemBack) {
  Session s;
  s.send(kCtrlC, 1);
  s.send(std::string(GetParam().command) + "\r", 2);
  EXPECT_EQ(s.tnc.setting("UNPROTO"), GetParam().kept);
  // The blank after UN does not count as a value, so the command reads the setting back.
  EXPECT_EQ(s.send("UN \r", 3), "UN \r\nUNPROTO " + std::string(GetParam().kept) + "\r\ncmd:\r\n");
}

// VIA, V and a bare comma all lead to the same stored form. The last case names nine digipeaters,
// one more than AX.25 allows, and like the bad call sign it leaves the default CQ in place.
INSTANTIATE_TEST_SUITE_P(Forms, UnprotoTest,
                         ::testing::Values(UnprotoCase{"UN KIVU VIA RELAY,WIDE", "KIVU VIA RELAY,WIDE"},
                                           UnprotoCase{"unproto kivu v relay,wide", "KIVU VIA RELAY,WIDE"},
                                           UnprotoCase{"U KIVU,RELAY,WIDE2-2", "KIVU VIA RELAY,WIDE2-2"},
                                           UnprotoCase{"UN KIVU", "KIVU"},
                                           UnprotoCase{"UN K!VU VIA RELAY", "CQ"},  // refused, kept
                                           UnprotoCase{"UN KIVU VIA A,B,C,D,E,F,G,H,I", "CQ"}));

TEST(TncDialogueTest, ABadValueIsRefusedAndTheOldOneKept) {
  Session s;
  s.send(kCtrlC, 1);
  EXPECT_EQ(s.send("MYCALL TOOLONGCALL\r", 2), "MYCALL TOOLONGCALL\r\n?bad TOOLONGCALL\r\ncmd:\r\n");
  EXPECT_EQ(s.tnc.setting("MYCALL"), "N0CALL");
  EXPECT_EQ(s.send("ECHO maybe\r", 3), "ECHO maybe\r\n?bad maybe\r\ncmd:\r\n");
}

TEST(TncDialogueTest, OtherCommandsAreRememberedGenerically) {
  Session s;
  s.send(kCtrlC, 1);
  // Several commands in one write are each carried out at their own CR. The alias is put in upper
  // case and E is spelled out as EVERY, but the beacon text keeps its case. The nonsense line ~a
  // must not disturb the settings before it.
  s.send("MYA relay\rBT Mobile in the hills\rB E 120\rFLOW off\rHBAUD 1200\r~a\r", 2);
  EXPECT_EQ(s.tnc.setting("MYALIAS"), "RELAY");
  EXPECT_EQ(s.tnc.setting("BTEXT"), "Mobile in the hills");
  EXPECT_EQ(s.tnc.setting("BEACON"), "EVERY 120");
  EXPECT_EQ(s.tnc.setting("FLOW"), "OFF");
  EXPECT_EQ(s.send("hbaud\r", 3), "hbaud\r\nHBAUD 1200\r\ncmd:\r\n");
  EXPECT_EQ(s.send("D\r", 4), "D\r\ncmd:\r\n");  // an action: nothing to show
}

struct NameCase {
  const char* typed;
  const char* name;
};

class CommandNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(CommandNameTest, AbbreviationsAsATaprTncTakesThem) {
  EXPECT_EQ(platform::tnc::CommandName(GetParam().typed), GetParam().name);
}

// Where names share a beginning, a fixed choice wins: MY is MYCALL, and MYALIAS needs MYA. CON,
// MCON, BK and MYCALLS match no abbreviation and come back whole, in upper case.
INSTANTIATE_TEST_SUITE_P(Names, CommandNameTest,
                         ::testing::Values(NameCase{"my", "MYCALL"}, NameCase{"MYC", "MYCALL"},
                                           NameCase{"mya", "MYALIAS"}, NameCase{"U", "UNPROTO"},
                                           NameCase{"UN", "UNPROTO"}, NameCase{"bt", "BTEXT"},
                                           NameCase{"B", "BEACON"}, NameCase{"conv", "CONVERSE"},
                                           NameCase{"K", "CONVERSE"}, NameCase{"CON", "CON"},
                                           NameCase{"mon", "MONITOR"}, NameCase{"Echo", "ECHO"},
                                           NameCase{"E", "ECHO"}, NameCase{"MCON", "MCON"},
                                           NameCase{"bk", "BK"}, NameCase{"MYCALLS", "MYCALLS"}));

// --- converse mode --------------------------------------------------------------

TEST(TncDialogueTest, ConverseLinesArePacketsHeardBackThroughTheFirstDigipeater) {
  Session s;
  s.send(std::string(kCtrlC) + "UN KIVU VIA RELAY,WIDE\r", 13.0);
  EXPECT_EQ(s.send("conv\r", 13.5), "conv\r\n");  // no prompt in converse
  EXPECT_FALSE(s.tnc.command_mode());
  EXPECT_EQ(s.send(">Startup.\r", 14.0), "");  // converse is not echoed
  EXPECT_EQ(s.tnc.output(15.4), "");
  // The packet is heard 1.5 s after it was sent, 14.0 + 1.5 = 15.5, with an asterisk on the first
  // digipeater to mark that it has repeated it. The transcript below has the path as sent, without
  // the asterisk.
  EXPECT_EQ(s.tnc.output(15.5), "N0CALL>KIVU,RELAY*,WIDE:>Startup.\r\n");
  EXPECT_EQ(s.transcript.str(),
            "@13.0 CMD UN KIVU VIA RELAY,WIDE\n@13.5 CMD conv\n@14.0 TX N0CALL>KIVU,RELAY,WIDE:>Startup.\n");
}

TEST(TncDialogueTest, WithoutAPathNothingIsHeardBack) {
  Session s;
  s.send(std::string(kCtrlC) + "MY W1ABC\rUN KIVU\rK\r", 1);
  s.send("!4237.14N/07120.83W-\r\r", 2);  // an empty line is no packet
  EXPECT_EQ(s.tnc.output(10), "");
  EXPECT_NE(s.transcript.str().find("@2.0 TX W1ABC>KIVU:!4237.14N/07120.83W-\n"), std::string::npos);
  EXPECT_EQ(s.transcript.str().find("TX W1ABC>KIVU:\n"), std::string::npos);
}

// The packet sent at 4.0 s is heard back at 5.5 s, so a single late call for output must merge
// both sources by time.
TEST(TncDialogueTest, HeardBackPacketsAndReplayLinesInterleaveByTime) {
  Session s(TncEmulator::ParseReplay("@5 A>B:replayed at five\n@6 A>B:replayed at six\n"));
  s.send(std::string(kCtrlC) + "UN KIVU V WIDE\rK\r", 1);
  s.send("hello\r", 4.0);
  EXPECT_EQ(s.tnc.output(7), "A>B:replayed at five\r\nN0CALL>KIVU,WIDE*:hello\r\nA>B:replayed at six\r\n");
}

TEST(TncDialogueTest, EchoOnEchoesConverseText) {
  Session s;
  s.send(std::string(kCtrlC) + "Echo ON\rK\r", 1);
  EXPECT_EQ(s.send("hi\r", 2), "hi\r\n");
}

TEST(TncDialogueTest, ConverseKeepsControlCharactersOfPacketFormats) {
  Session s;
  s.send(std::string(kCtrlC) + "K\r", 1);
  // DEL is packet data in converse mode and erases nothing, unlike in command mode. The LF before
  // the CR is dropped.
  s.send(std::string("`\x1c\x7f\x1d x\n\r"), 2);
  EXPECT_EQ(s.transcript.str().substr(s.transcript.str().rfind('@')),
            std::string("@2.0 TX N0CALL>CQ:`\x1c\x7f\x1d x\n"));
}

TEST(TncDialogueTest, ALongConverseLineGoesOutInPacketsOf256) {
  Session s;
  s.send(std::string(kCtrlC) + "K\r", 1);
  s.send(std::string(300, 'x') + "\r", 2);
  const std::string tx = s.transcript.str();
  // The line end right after the 256th x proves the cut; the remaining 300 - 256 = 44 follow as a
  // packet of their own.
  EXPECT_NE(tx.find("TX N0CALL>CQ:" + std::string(256, 'x') + "\n"), std::string::npos);
  EXPECT_NE(tx.find("TX N0CALL>CQ:" + std::string(44, 'x') + "\n"), std::string::npos);
}

// --- robustness ---------------------------------------------------------------------

TEST(TncRobustnessTest, ArbitraryBytesNeitherCrashNorGrowWithoutBound) {
  // The fixed seed makes a failure repeatable.
  std::mt19937 random(7);
  std::uniform_int_distribution<int> byte(0, 255);
  std::string noise(200000, '\0');
  for (char& c : noise) c = static_cast<char>(byte(random));
  Session s(TncEmulator::ParseReplay(noise));
  // The same noise serves as replay file and as typed input, 1000 bytes for each second of
  // emulator time.
  for (std::size_t at = 0; at < noise.size(); at += 1000) {
    s.tnc.input(std::string_view(noise).substr(at, 1000), static_cast<double>(at) / 1000);
    EXPECT_LT(s.tnc.output(static_cast<double>(at) / 1000).size(), 200000u);
  }
  // Ctrl-C comes first because the noise may have left either mode and a half-typed line. The
  // answer is searched for, not compared whole, since the noise may also have changed the call
  // sign or left other output waiting.
  s.tnc.input(std::string(kCtrlC) + "MY\r", 1000);
  EXPECT_TRUE(s.tnc.command_mode());
  EXPECT_NE(s.tnc.output(1000).find("cmd:\r\nMY\r\nMYCALL "), std::string::npos);
}

}  // namespace
