/*
 * Drives the quit dialogue from the Q key to the last line sent to the TNC. A test queues its
 * keystrokes, lets DispatchKey run the dialogue in one call, and then compares the bytes written
 * to port 0, the screen rows and the Quitting flag. The fixture puts a recording port in place of
 * port 0, so the order and the timing of the writes can be checked. The beacon answer goes out
 * first, then the lines of SYSTEM\RESTORE.TNC, then the line feed command. The last test runs the
 * same dialogue against the TNC emulator.
 */
#include "kivu/app/quit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "kivu/app/key_commands.h"
#include "kivu/model/station.h"
#include "shared/platform/keys.h"
#include "tests/kivu/recording_port.h"
#include "tests/kivu/station_fixture.h"

namespace kivu {
namespace {

namespace keys = platform::keys;
using testing::RecordingPort;

// Two of the four lines start with a star and are held back, so only the BEACON and UNPROTO lines
// may appear in what is sent.
const std::string kRestore = "* Sent to the TNC when KIVU quits.\r\nBEACON EVERY 0\r\n*MONITOR OFF\r\nUNPROTO CQ\r\n";

class QuitTest : public testing::StationTest {
 protected:
  QuitTest() {
    std::filesystem::create_directories(dir() / "SYSTEM");
    std::filesystem::create_directories(dir() / "BAKS");  // as a seeded station directory has it
    auto port = std::make_unique<RecordingPort>(devices().clock);
    port_ = port.get();
    devices().ports[0] = std::move(port);
    st().screen.CurrentPage = Page::kMap;
  }

  void WriteRestore(const std::string& text) {
    ASSERT_EQ(devices().files->write_file("SYSTEM\\RESTORE.TNC", text), 0);
  }
  // Q, then the keys typed at the quit question and after it.
  void QuitWith(const std::string& typed) {
    // All keys must be queued before the call, since DispatchKey asks both the quit question and
    // the beacon question before it returns.
    keyboard().push("Q");
    type(typed);
    DispatchKey(st());
  }
  std::string Row(int row) { return screen().text_row(row); }
  bool RowStarts(int row, const std::string& text) { return Row(row).starts_with(text); }

  // Only observes the port, which devices().ports[0] owns. Once a test resets or replaces that
  // slot, this pointer dangles and must not be used.
  RecordingPort* port_ = nullptr;
};

class QuitResumeTest : public QuitTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(QuitResumeTest, AnyKeyButQReturnsToTheProgramAndSendsNothing) {
  WriteRestore(kRestore);
  keyboard().push("Q");
  keyboard().push(GetParam());
  DispatchKey(st());
  EXPECT_FALSE(st().Quitting);
  EXPECT_EQ(port_->sent(), "");
  EXPECT_TRUE(tones().tones.empty());
  EXPECT_TRUE(RowStarts(4, " All current data will be saved in BACKUP.BK for re-Load using the FILE-LOAD"));
  EXPECT_TRUE(RowStarts(8, "       BKddhhmm.BK,      BLddhhmm.LOG     and     TKddhhmm.HST"));
  EXPECT_TRUE(RowStarts(10, "KIVU HAS RESUMED PROCESSING... Enter next KIVU command..."));
}

// Ctrl+Q is among the keys to show that it counts as another key and does not confirm like a plain
// Q.
INSTANTIATE_TEST_SUITE_P(QuitResumeKeys, QuitResumeTest,
                         ::testing::Values("x", "\r", " ", "1", keys::Extended(keys::kF1), keys::Ctrl('Q')));

TEST_F(QuitTest, QAgainHandsTheTncBackAndEndsTheProgram) {
  WriteRestore(kRestore);
  QuitWith("Q\r");
  EXPECT_TRUE(st().Quitting);
  // The literal is split after \x03 because a hex escape takes every hex digit that follows:
  // "\x03B" would be the single character 0x3B. Ctrl-C comes first, as it is a TNC's usual key for
  // entering command mode.
  EXPECT_EQ(port_->sent(), "\x03" "B E 120\r" "BEACON EVERY 0\r" "UNPROTO CQ\r" "AUTOLF ON\r");
  ASSERT_FALSE(tones().tones.empty());
  EXPECT_EQ(tones().tones[0].frequency_hz, 700) << "tone 2";
  EXPECT_EQ(Row(10), std::string(80, ' '));
  EXPECT_TRUE(RowStarts(12, "KIVU has enabled your TNC BText (with your position) every 20 mins (B E 120)"));
  EXPECT_TRUE(RowStarts(13, "To SILENCE your BText, enter 0.  Or enter a new value (if not 120)"));
  EXPECT_TRUE(RowStarts(17, " KIVU  has modified these TNC parameters:  ECHO, MCOM, BK, MSTAMP, FLOW, AUTOLF "));
  EXPECT_NE(Row(18).find("HEADERLINE, LFADD and SCRN"), std::string::npos);
  EXPECT_NE(Row(18).find("SYSTEM\\initTAPR.tnc"), std::string::npos);
  EXPECT_NE(Row(19).find("SYSTEM\\initAEA.tnc"), std::string::npos);
  EXPECT_NE(Row(19).find("SYSTEM\\RESTORE.TNC"), std::string::npos);
  EXPECT_NE(Row(20).find("README\\AEA.txt"), std::string::npos);
  // The two points are the top left corner of row 17 and the right edge at the bottom of row 20,
  // so the box encloses all four rows of notes.
  EXPECT_EQ(screen().point(0, 16 * 14), 12) << "the notes are boxed in colour 12";
  EXPECT_EQ(screen().point(639, 20 * 14), 12);
}

TEST_F(QuitTest, EveryLineToTheTncWaitsItsPauseBeforeTheNext) {
  WriteRestore(kRestore);
  st().settings.TncBaud = "1200";
  QuitWith("q\r");
  ASSERT_TRUE(st().Quitting) << "a lower-case q confirms too";
  const auto& w = port_->writes;
  // Ctrl-C is one write, and each of the four command lines is two, its text and then the carriage
  // return: 1 + 4 x 2 = 9.
  ASSERT_EQ(w.size(), 9u);
  // Odd entries hold the texts and the entry after each holds its return. The loop stops before
  // the last line, because no later write exists to measure its pause against.
  for (std::size_t i = 1; i + 2 < w.size(); i += 2) {
    EXPECT_EQ(w[i + 1].text, "\r") << w[i].text;
    // The pause runs from the carriage return to the next text, and is 0.4 s at 1200 baud.
    EXPECT_NEAR(w[i + 2].at_s - w[i + 1].at_s, 0.4, 1e-6) << "after " << w[i].text;
  }
}

// One answer to the beacon question: the keys typed before Enter, the dual-port model by its
// number in the configuration file, and the command expected.
struct BeaconCase {
  std::string typed;
  int dual_port_tnc;
  std::string sent;
};

class QuitBeaconTest : public QuitTest, public ::testing::WithParamInterface<BeaconCase> {};

TEST_P(QuitBeaconTest, TheAnswerSetsTheBeaconEveryAndAKamCountsInMinutes) {
  // The conversion gives an optional that is dereferenced unchecked, so a case may use only
  // numbers that stand for a model.
  st().settings.DualPortTnc = *FromFileNumber<DualPortModel>(GetParam().dual_port_tnc);
  QuitWith("Q" + GetParam().typed + "\r");
  EXPECT_TRUE(port_->sent().starts_with("\x03" + GetParam().sent + "\r")) << port_->sent();
}

// The usual 120 counts units of 10 s, which is 20 minutes, so model 1 gets 20 both for an empty
// answer and for a typed 120; its 45 and 0 go out as typed. Backspace removes the x and leaves 15,
// letters become capitals, an eighth character is not taken, and Esc drops the 5 in favour of the
// default.
INSTANTIATE_TEST_SUITE_P(QuitBeacon, QuitBeaconTest,
                         ::testing::Values(BeaconCase{"", 0, "B E 120"}, BeaconCase{"", 1, "B E 20"},
                                           BeaconCase{"120", 1, "B E 20"}, BeaconCase{"120", 2, "B E 120"},
                                           BeaconCase{"0", 0, "B E 0"}, BeaconCase{"0", 1, "B E 0"},
                                           BeaconCase{"45", 1, "B E 45"}, BeaconCase{"1x\b5", 0, "B E 15"},
                                           BeaconCase{"ab", 0, "B E AB"}, BeaconCase{"12345678", 0, "B E 1234567"},
                                           BeaconCase{"5\x1b", 0, "B E 120"}));

TEST_F(QuitTest, AGatePathAlsoResetsTheUnprotoPath) {
  st().settings.TxPath = " VIA GATE,WIDE";
  QuitWith("Q\r");
  // The UN line follows the beacon line directly and is sent because the transmit path contains
  // GATE.
  EXPECT_TRUE(port_->sent().starts_with("\x03" "B E 120\r" "UN KIVU VIA RELAY\r")) << port_->sent();
}

TEST_F(QuitTest, AnAeaTncGetsAlfdInsteadOfAutolf) {
  st().settings.TncType = TncModel::kAea;
  QuitWith("Q\r");
  EXPECT_TRUE(port_->sent().ends_with("ALFD ON\r")) << port_->sent();
  EXPECT_EQ(port_->sent().find("AUTOLF"), std::string::npos);
}

TEST_F(QuitTest, AMissingRestoreFileIsReportedAndTheQuitGoesOn) {
  QuitWith("Q\r");
  EXPECT_TRUE(RowStarts(21, "File SYSTEM\\RESTORE.TNC not found!..."));
  // 53 is BASIC's number for "File not found". The error costs only the restore lines; the beacon
  // and AUTOLF lines are still sent.
  EXPECT_EQ(st().errors.ErrorCode, 53);
  EXPECT_TRUE(st().Quitting);
  EXPECT_EQ(port_->sent(), "\x03" "B E 120\r" "AUTOLF ON\r");
}

TEST_F(QuitTest, WithoutATncPortNothingIsSentAndTheQuitEnds) {
  WriteRestore(kRestore);
  // This destroys the recording port, so the test looks only at the flag and leaves port_ alone.
  devices().ports[0].reset();
  QuitWith("Q\r");
  EXPECT_TRUE(st().Quitting);
}

TEST_F(QuitTest, On43LinesTheRowsFollowTheScreenHeight) {
  screen().set_text_lines(43);
  // Lines and RowPixels are set by hand to match the new text height, 8 pixels a row instead of
  // 14. The question rows are fractions of Lines cut to whole rows: 0.48 x 25 is row 12, while
  // 0.48 x 43 = 20.64 is row 20. The notes keep their distance from the bottom instead, 25 - 8 =
  // 17 and 43 - 8 = 35.
  st().screen.Lines = 43;
  st().screen.RowPixels = 8;
  WriteRestore(kRestore);
  QuitWith("Q\r");
  EXPECT_TRUE(RowStarts(11, " All current data will be saved"));
  EXPECT_EQ(Row(17), std::string(80, ' ')) << "the question row, INT(0.4 x 43)";
  EXPECT_TRUE(RowStarts(20, "KIVU has enabled your TNC BText")) << "INT(0.48 x 43)";
  EXPECT_TRUE(RowStarts(22, "To SILENCE your BText")) << "INT(0.52 x 43)";
  EXPECT_TRUE(RowStarts(35, " KIVU  has modified these TNC parameters"));
}

TEST_F(QuitTest, SendRestoreFileSendsEveryLineNotStartingWithAStar) {
  // An empty line is sent as a bare return, a star after a blank is no comment, a lone line feed
  // also ends a line, and the last line needs no ending.
  WriteRestore("A\r\n\r\n*comment\r\n *not a comment\nLAST");
  SendRestoreFile(st());
  EXPECT_EQ(port_->sent(), "A\r" "\r" " *not a comment\r" "LAST\r");
}

// The same quit against the built-in TNC emulator: its transcript shows the
// command lines it took.
TEST_F(QuitTest, TheTncEmulatorTakesTheQuitCommands) {
  WriteRestore(kRestore);
  const std::filesystem::path replay = dir() / "replay.txt";
  const std::filesystem::path tx = dir() / "tx.log";
  // Creates an empty replay file, so the emulator has no received traffic to play.
  std::ofstream(replay) << "";
  std::string error;
  devices().ports[0] = platform::OpenSerialPort("sim:" + replay.string() + "?tx=" + tx.string(), 4800,
                                                devices().clock, &error);
  ASSERT_TRUE(devices().ports[0]) << error;
  QuitWith("Q\r");
  // The port is closed before its log is read, so the transcript is not taken from a file still
  // being written.
  devices().ports[0].reset();
  std::stringstream transcript;
  transcript << std::ifstream(tx).rdbuf();
  for (const char* line : {"CMD B E 120", "CMD BEACON EVERY 0", "CMD UNPROTO CQ", "CMD AUTOLF ON"})
    EXPECT_NE(transcript.str().find(line), std::string::npos) << line << " in\n" << transcript.str();
}

}  // namespace
}  // namespace kivu
