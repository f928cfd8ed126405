/*
 * Runs InitialiseTnc and checks what reaches the TNC, in which order and with which pauses.
 * Settings, command files and a port must be in place before the call; the results are then read
 * from the port, the station and the screen. A RecordingPort keeps each write with its clock time,
 * for tests of lines and pauses, while the simulated port answers like a TNC and logs what it was
 * sent. Tests that install no command file see only the generated commands, which keeps their
 * expected lists short. The grid square used in the UNPROTO head is also tested by itself.
 */
#include <gtest/gtest.h>

#include <limits>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "kivu/ui/tnc_setup.h"
#include "shared/platform/error_numbers.h"
#include "tests/golden_file.h"
#include "tests/kivu/recording_port.h"
#include "tests/kivu/station_fixture.h"

namespace kivu {
namespace {

using testing::RecordingPort;

std::filesystem::path SourceDir() { return KIVU_SOURCE_DIR; }

void ExpectGolden(const std::string& text, const std::string& golden_name) {
  golden::Expect(SourceDir() / "tests/kivu/display" / golden_name, text);
}

// The lines sent to the TNC, split at their carriage returns.
std::vector<std::string> SentLines(const RecordingPort& port) {
  // The control characters that open the sequence have no carriage return after them, so they stay
  // stuck to the front of the first command. That is why expected first lines begin with three
  // \x03.
  std::vector<std::string> lines;
  std::string line;
  for (char c : port.sent()) {
    if (c == '\r') {
      lines.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  // A last command without its carriage return is kept, so it still counts in a comparison.
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// The lines sent after the one starting with `after`, up to and with "conv".
std::vector<std::string> LinesAfter(const RecordingPort& port, const std::string& after) {
  const std::vector<std::string> all = SentLines(port);
  std::vector<std::string> tail;
  bool seen = false;
  for (const std::string& line : all) {
    // Stored before the prefix is tested, so the matching line itself is left out. If no line
    // matches, the result is empty.
    if (seen) tail.push_back(line);
    if (line.starts_with(after)) seen = true;
  }
  return tail;
}

class TncInitTest : public testing::StationTest {
 protected:
  // Record 0 is the own station; its call, up to the padding blanks, is what MYCALL sends in the
  // tests below.
  TncInitTest() { st().tables.PosList[0].assign("N0CALL-9  @221200z3944.50N/10459.20W>"); }

  void InstallCommandFiles() {
    std::filesystem::create_directories(dir() / "SYSTEM");
    for (const char* name : {"initTAPR.tnc", "initAEA.tnc"})
      std::filesystem::copy_file(SourceDir() / "data/station/SYSTEM" / name, dir() / "SYSTEM" / name);
  }
  RecordingPort& AttachRecorder() {
    auto port = std::make_unique<RecordingPort>(devices().clock);
    // The reference is taken before the move. The devices own the port, so it is good only until
    // ports[0] is replaced, as by the next AttachRecorder.
    RecordingPort& recording = *port;
    devices().ports[0] = std::move(port);
    return recording;
  }
  std::filesystem::path TxPath() const { return dir() / "tx.log"; }
  void AttachEmulator() {
    // An empty replay file: nothing comes in from the air, so what can be read from the port is
    // the TNC's own replies.
    std::ofstream(dir() / "replay.txt") << "";
    std::string error;
    devices().ports[0] = platform::OpenSerialPort(
        "sim:" + (dir() / "replay.txt").string() + "?tx=" + TxPath().string(), 4800, devices().clock, &error);
    ASSERT_TRUE(devices().ports[0]) << error;
  }
  std::string Transcript() {
    // Destroying the port first ends the writing to the log before it is read. No port is attached
    // afterwards, so anything else wanted from it must be read earlier.
    devices().ports[0].reset();
    std::stringstream text;
    text << std::ifstream(TxPath()).rdbuf();
    return text.str();
  }
};

// A TAPR-2 TNC on VHF: command mode, the command file's lines, UNPROTO with
// the path, MYCALL, the alias and converse, as the emulator took them.
TEST_F(TncInitTest, TheWholeSequenceForATaprTncOnVhf) {
  InstallCommandFiles();
  AttachEmulator();
  InitialiseTnc(st());
  EXPECT_EQ(st().link.UnprotoHead, "UN KIVU");
  EXPECT_EQ(st().link.PathInForce, " VIA RELAY,WIDE");
  EXPECT_EQ(screen().text_at(1, 60, 20), std::string(20, ' '));
  // The check time is set 3.5 seconds behind the clock, not to the present moment.
  EXPECT_FLOAT_EQ(st().tx.DigiCheckTime, devices().clock.timer() - 3.5f);
  ExpectGolden(Transcript(), "tnc_init_tapr_vhf.golden");
}

// The TNC refuses none of the lines either command file sends.
TEST_F(TncInitTest, TheTncTakesEveryLineOfBothCommandFiles) {
  InstallCommandFiles();
  // These are the numbers used in the settings file: 0 for the TAPR model, -1 for the AEA.
  for (int type : {0, -1}) {
    st().settings.TncType = *FromFileNumber<TncModel>(type);
    AttachEmulator();
    InitialiseTnc(st());
    platform::SerialPort& port = *devices().ports[0];
    // Replies are fetched here because Transcript() below destroys the port.
    const std::string replies = port.read(port.waiting());
    EXPECT_NE(replies.find("cmd:"), std::string::npos) << type;
    EXPECT_EQ(replies.find("?bad"), std::string::npos) << type << ": " << replies;
    // Looks for a command that tells the two files apart, so the test also shows that the right
    // one was sent.
    EXPECT_NE(Transcript().find(type ? "CMD MXMIT OFF" : "CMD MALL ON"), std::string::npos) << type;
  }
}

TEST_F(TncInitTest, CommandModeComesFirstWithItsPause) {
  InstallCommandFiles();
  RecordingPort& port = AttachRecorder();
  InitialiseTnc(st());
  // Fatal, since the next lines index the first two writes.
  ASSERT_GE(port.writes.size(), 2u);
  EXPECT_EQ(port.writes[0].text, "\x03\x03\x03");
  // The TNC gets 1.2 seconds after the three control characters before the first command follows.
  EXPECT_NEAR(port.writes[1].at_s - port.writes[0].at_s, 1.2, 0.001);
}

TEST_F(TncInitTest, CommentLinesOfTheCommandFileAreNotSent) {
  std::filesystem::create_directories(dir() / "SYSTEM");
  // One comment has a blank after the star and one has none; the star in the first column is what
  // counts.
  std::ofstream(dir() / "SYSTEM" / "initAEA.tnc") << "* a comment\r\nMONITOR ON\r\n*MXMIT ON\r\nECHO OFF\r\n";
  st().settings.TncType = TncModel::kAea;
  RecordingPort& port = AttachRecorder();
  InitialiseTnc(st());
  const std::vector<std::string> lines = SentLines(port);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "\x03\x03\x03MONITOR ON");
  EXPECT_EQ(lines[1], "ECHO OFF");
  // The generated commands start straight after the file's last line.
  EXPECT_EQ(lines[2], "UN KIVU VIA RELAY,WIDE");
}

// The int fields are converted or compared in the test body; -1 stands for yes in hf_band and
// meteor. `after_mycall` is the complete rest of the sequence, so an extra or misplaced command
// fails too.
struct BandCase {
  const char* name;
  int hf_band;
  int tnc_type;
  int dual_port;
  int meteor;
  std::vector<std::string> after_mycall;
};

class TncInitBandTest : public TncInitTest, public ::testing::WithParamInterface<BandCase> {};

TEST_P(TncInitBandTest, TheBandCommandsFollowMycall) {
  const BandCase& c = GetParam();
  st().settings.HfBand = c.hf_band;
  st().settings.TncType = *FromFileNumber<TncModel>(c.tnc_type);
  st().settings.DualPortTnc = *FromFileNumber<DualPortModel>(c.dual_port);
  st().settings.MeteorScatter = c.meteor != 0;
  RecordingPort& port = AttachRecorder();
  InitialiseTnc(st());
  EXPECT_EQ(LinesAfter(port, "MYCALL N0CALL-9"), c.after_mycall) << c.name;
}

// HF adds "MAX 1" and "AX25 off" and takes the alias ECHO, VHF takes RELAY, and a dual-port TNC
// gets both aliases. A dual-port model also replaces the HBAUD and VHF lines with its own port
// command: "HF PK-900" has the AEA type, yet sends "|0" and no HBAUD.
INSTANTIATE_TEST_SUITE_P(
    TncInit, TncInitBandTest,
    ::testing::Values(
        BandCase{"HF AEA", -1, -1, 0, 0, {"HBAUD 300", "VHF off", "MAX 1", "AX25 off", "MYA ECHO", "conv"}},
        BandCase{"HF TAPR", -1, 0, 0, 0, {"MAX 1", "AX25 off", "MYA ECHO", "conv"}},
        BandCase{"HF KAM", -1, 0, 1, 0, {"~a", "MAX 1", "AX25 off", "MYA ECHO/RELAY", "conv"}},
        BandCase{"HF PK-900", -1, -1, 2, 0, {"|0", "MAX 1", "AX25 off", "MYA ECHO/RELAY", "conv"}},
        BandCase{"VHF PK-900", 0, -1, 2, 0, {"|A", "MYA ECHO/RELAY", "conv"}},
        BandCase{"VHF KAM", 0, 0, 1, 0, {"|A", "MYA ECHO/RELAY", "conv"}},
        BandCase{"VHF AEA", 0, -1, 0, 0, {"HBAUD 1200", "VHF on", "MYA RELAY", "conv"}},
        BandCase{"VHF TAPR", 0, 0, 0, 0, {"MYA RELAY", "conv"}},
        BandCase{"VHF meteor scatter", 0, 0, 0, -1, {"FULL ON", "MYA RELAY", "conv"}}));

// `set` changes the station just before the run, and `head` is the expected UNPROTO command
// without its path.
struct HeadCase {
  const char* name;
  std::function<void(Station&)> set;
  std::string head;
};

class TncInitHeadTest : public TncInitTest, public ::testing::WithParamInterface<HeadCase> {};

TEST_P(TncInitHeadTest, TheUnprotoHeadFollowsTheFormatsAndModes) {
  // The position decides the grid square: 39.74 north and 104.99 west give the DM79MR that two of
  // the cases expect.
  st().view = {39.74f, 104.99f, 64};
  GetParam().set(st());
  RecordingPort& port = AttachRecorder();
  InitialiseTnc(st());
  EXPECT_EQ(st().link.UnprotoHead, GetParam().head) << GetParam().name;
  const std::vector<std::string> lines = SentLines(port);
  ASSERT_GE(lines.size(), 1u);
  EXPECT_EQ(lines[0], "\x03\x03\x03" + GetParam().head + st().settings.TxPath);  // no command file here
}

// Where two settings compete the order matters: space mode beats the alternate net, and game mode
// beats special mode.
INSTANTIATE_TEST_SUITE_P(
    TncInit, TncInitHeadTest,
    ::testing::Values(
        HeadCase{"normal", [](Station&) {}, "UN KIVU"},
        HeadCase{"special", [](Station& st) { st.settings.SpecialMode = true; }, "UN SPCL"},
        HeadCase{"alternate net", [](Station& st) { st.settings.AltNetTo = "KIVUNT"; }, "UN KIVUNT"},
        HeadCase{"grid square in the destination", [](Station& st) { st.settings.GridInTo = true; }, "UN DM79MR"},
        HeadCase{"space over alternate net",
                 [](Station& st) {
                   st.settings.AltNetTo = "KIVUNT";
                   st.settings.SpaceMode = true;
                 },
                 "UN DM79MR"},
        HeadCase{"meteor scatter with a message pending",
                 [](Station& st) {
                   st.settings.MeteorScatter = true;
                   st.tables.OutMsgs[1] = "1  W1AW-10  :hello{1";
                   st.tables.OutMsgCount = 1;
                 },
                 "UN W1AW-1"},
        HeadCase{"game wins",
                 [](Station& st) {
                   st.settings.SpecialMode = true;
                   st.settings.GameMode = true;
                 },
                 "UN GAME"}));

// Every command line ends with the 0.05 s pause, stretched 8 times at 1200
// baud and not at all at 9600.
TEST_F(TncInitTest, CommandPausesFollowTheBaudRate) {
  // 0.05 * 8 = 0.4 seconds at 1200 baud, the factor being 9600 / 1200.
  for (const auto& [baud, pause_s] : {std::pair<std::string, double>{"1200", 0.4}, {"9600", 0.05}}) {
    st().settings.TncBaud = baud;
    RecordingPort& port = AttachRecorder();
    InitialiseTnc(st());
    std::vector<double> line_starts;
    // Starts at 1 to leave out the control characters, whose pause is longer. Carriage returns are
    // writes of their own and are skipped, so each entry is the start of a command.
    for (std::size_t i = 1; i + 1 < port.writes.size(); ++i) {
      if (port.writes[i].text != "\r") line_starts.push_back(port.writes[i].at_s);
    }
    ASSERT_GE(line_starts.size(), 3u);
    for (std::size_t i = 1; i < line_starts.size(); ++i)
      EXPECT_NEAR(line_starts[i] - line_starts[i - 1], pause_s, 0.001) << baud;
  }
}

TEST_F(TncInitTest, AMissingCommandFileIsReportedAndTheSequenceGoesOn) {
  // The directory exists but holds no command file, so the error is a missing file and not a
  // missing path.
  std::filesystem::create_directories(dir() / "SYSTEM");
  RecordingPort& port = AttachRecorder();
  InitialiseTnc(st());
  EXPECT_EQ(st().errors.ErrorCode, platform::kFileNotFound);
  EXPECT_NE(screen().text_row(1).find("SYSTEM\\initTAPR.tnc-NotFound"), std::string::npos) << screen().text_row(1);
  const std::vector<std::string> lines = SentLines(port);
  // Compared as a whole: the generated commands must all follow, in order, although the file could
  // not be read.
  EXPECT_EQ(lines, (std::vector<std::string>{"\x03\x03\x03UN KIVU VIA RELAY,WIDE", "MYCALL N0CALL-9", "MYA RELAY",
                                             "conv"}));
}

TEST(TncInitGridSquare, KnownPlaces) {
  // West is positive here, so the longitude counts as 180 - 104.99 = 75.01 and the latitude as 90
  // + 39.74 = 129.74. 75.01 / 20 gives D, the remaining 15.01 / 2 gives 7 and the last 1.01 * 12
  // gives M; the latitude gives M, 9 and R in the same way.
  EXPECT_EQ(GridSquare(39.74f, 104.99f), "DM79MR");  // Denver
  EXPECT_EQ(GridSquare(51.4778f, 0.0015f), "IO91XL");  // Greenwich
  EXPECT_EQ(GridSquare(-33.86f, -151.21f), "QF56OD");  // Sydney
  // Both offsets land exactly on a boundary, 180 / 20 = 9 and 90 / 10 = 9, which is J with nothing
  // left over.
  EXPECT_EQ(GridSquare(0, 0), "JJ00AA");
  // Without the limit, latitude 90 would give 180 / 10 = 18, the letter S, one past the last field
  // R.
  EXPECT_EQ(GridSquare(95, -200), "RR99XX");        // clamped to the globe
  EXPECT_EQ(GridSquare(-95, 200), "AA00AA");
  const float kInf = std::numeric_limits<float>::infinity();
  const float kNan = std::numeric_limits<float>::quiet_NaN();
  // Infinities are held at the edges like any other value out of range.
  EXPECT_EQ(GridSquare(kInf, -kInf), "RR99XX");
  EXPECT_EQ(GridSquare(kNan, kNan), "AA00AA");  // no number: the first square, not an overflow
}

}  // namespace
}  // namespace kivu
