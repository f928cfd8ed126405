// Whole-program runs of the built kivu over KISS: the station headless on a
// simulated clock against tncsim --kiss, on a TCP port of 127.0.0.1
// (kiss-tcp:) and on a pseudo-terminal (kiss:), beside the same run against
// the built-in emulator (sim:).  The TNC dialogue is answered in the program
// (its transcript, ?tx=, is the emulator's to the byte), the simulator's
// transcript holds the same transmissions at the same times and nothing of
// the dialogue, and every packet kind decodes into the same tables.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "shared/platform/ax25.h"
#include "tests/tncsim_process.h"
#include "tests/file_text.h"

namespace kivu {
namespace {

namespace fs = std::filesystem;
using kivu::testing::TncsimProcess;

enum class Device { kSim, kKissTcp, kKissPty, kLineServer };

using testfiles::ReadFile;

std::string Lines(const std::string& transcript, const std::string& kind) {
  std::istringstream lines(transcript);
  std::string kept;
  for (std::string line; std::getline(lines, line);)
    if (line.find(" " + kind + " ") != std::string::npos) kept += line + "\n";
  return kept;
}

// The monitor lines of the decoder logs that an AX.25 frame can carry, one
// every two seconds: every packet kind the decoders know.
std::string EveryPacketKind(double* last_s) {
  std::string replay;
  double at_s = 2;
  for (const char* log : {"positions", "messages", "weather", "headers", "dispatch", "filters", "station"}) {
    std::istringstream lines(ReadFile(fs::path(KIVU_SOURCE_DIR) / "tests/logs" / (std::string(log) + ".log")));
    for (std::string line; std::getline(lines, line);) {
      platform::ax25::UiFrame frame;
      if (line.starts_with("#") || !platform::ax25::ParseMonitorLine(line, &frame)) continue;
      replay += "@" + std::to_string(static_cast<int>(at_s)) + " " + line + "\n";
      at_s += 2;
    }
  }
  *last_s = at_s;
  return replay;
}

struct StationRun {
  int status = -1;
  std::string output;          // kivu's standard output and error
  std::string transcript;      // the TNC dialogue's (emulator or the TNC in the program)
  std::string sim_transcript;  // tncsim's, for a KISS run
  fs::path home;
};

class KissStationTest : public ::testing::Test {
 protected:
  KissStationTest() {
    char dir_template[] = "/tmp/kivu-kiss-XXXXXX";
    dir_ = mkdtemp(dir_template);
  }
  ~KissStationTest() override { fs::remove_all(dir_); }

  bool Built() const {
    return fs::exists(fs::path(KIVU_BINARY_DIR) / "kivu") && fs::exists(fs::path(KIVU_BINARY_DIR) / "tncsim");
  }

  // A headless run of a fresh demo station named name on the device; an
  // empty clock runs it on real time.  A line server's spec gets options.
  StationRun RunStation(const std::string& name, Device device, const std::string& replay, const std::string& keys,
                        const std::string& clock, int linger_s, const std::string& options = "") {
    StationRun run;
    run.home = dir_ / name;
    fs::create_directories(run.home);
    fs::copy_file(fs::path(KIVU_SOURCE_DIR) / "data/demo/CFIG790.KIV", run.home / "CFIG790.KIV");
    const fs::path replay_file = dir_ / (name + ".replay");
    const fs::path tx = dir_ / (name + ".tx");
    const fs::path sim_tx = dir_ / (name + ".sim.tx");
    std::ofstream(replay_file, std::ios::binary) << replay;
    std::ofstream(dir_ / (name + ".keys")) << keys;

    std::unique_ptr<TncsimProcess> sim;
    std::string com1 = "sim:" + replay_file.string() + "?tx=" + tx.string();
    if (device != Device::kSim) {
      const bool tcp = device == Device::kKissTcp;
      const bool lines = device == Device::kLineServer;
      std::vector<std::string> args{"--kiss", "--pty", "--tx", sim_tx.string(), replay_file.string()};
      if (tcp) args = {"--kiss", "--tcp", "0", "--tx", sim_tx.string(), replay_file.string()};
      if (lines) args = {"--lines", "--tcp", "0", "--tx", sim_tx.string(), replay_file.string()};
      sim = std::make_unique<TncsimProcess>(args, dir_ / (name + ".sim.err"));
      const std::string where = tcp || lines ? sim->tcp_address() : sim->pty_path();
      EXPECT_FALSE(where.empty()) << "tncsim said: " << sim->first_line();
      com1 = (lines ? "tcp:" : tcp ? "kiss-tcp:" : "kiss:") + where + "?tx=" + tx.string() + options;
    }
    std::ostringstream command;
    command << "'" << (fs::path(KIVU_BINARY_DIR) / "kivu").string() << "' --headless --home '" << run.home.string()
            << "' " << (clock.empty() ? "--realtime" : "--clock " + clock) << " --com1 '" << com1 << "' --keys '" << (dir_ / (name + ".keys")).string()
            << "' --linger " << linger_s << " > '" << (dir_ / (name + ".out")).string() << "' 2>&1";
    const int raw = std::system(command.str().c_str());
    if (sim) sim->stop();
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.output = ReadFile(dir_ / (name + ".out"));
    run.transcript = ReadFile(tx);
    run.sim_transcript = ReadFile(sim_tx);
    return run;
  }

  std::string Demo() const { return ReadFile(fs::path(KIVU_SOURCE_DIR) / "data/demo/DEMOTRAF.TXT"); }
  std::string Keys(const std::string& name) const {
    return ReadFile(fs::path(KIVU_SOURCE_DIR) / "tests/scripts" / name);
  }

  fs::path dir_;
};

TEST_F(KissStationTest, TheStartUpDialogueIsAnsweredInTheProgramAsTheEmulatorAnswersIt) {
  if (!Built()) GTEST_SKIP() << "kivu or tncsim is not built";
  const StationRun sim = RunStation("sim", Device::kSim, Demo(), Keys("quit_keys.txt"), "2026-12-22T12:00:00", 60);
  const StationRun kiss = RunStation("kiss", Device::kKissTcp, Demo(), Keys("quit_keys.txt"), "2026-12-22T12:00:00", 60);
  ASSERT_EQ(sim.status, 0) << sim.output;
  ASSERT_EQ(kiss.status, 0) << kiss.output;
  SCOPED_TRACE("the dialogue over KISS:\n" + kiss.transcript);

  // The initialisation in its order, and the quit handing the TNC back.
  std::size_t previous = 0;
  for (const char* command : {"CMD MONITOR ON", "CMD DIGIPEAT ON", "CMD UN KIVU VIA RELAY,WIDE", "CMD MYCALL N0CALL",
                              "CMD MYA RELAY", "CMD conv", "CMD B E 120", "CMD BEACON EVERY 0", "CMD AUTOLF ON"}) {
    const std::size_t at = kiss.transcript.find(command, previous);
    ASSERT_NE(at, std::string::npos) << command;
    previous = at;
  }
  EXPECT_EQ(kiss.transcript, sim.transcript) << "the TNC in the program answers as the emulator does";
  EXPECT_TRUE(fs::exists(kiss.home / "BAKS" / "BACKUP.BK"));

  // The modem heard the packets and nothing of the dialogue.
  EXPECT_EQ(kiss.sim_transcript.find(" CMD "), std::string::npos) << kiss.sim_transcript;
  EXPECT_EQ(kiss.sim_transcript, Lines(sim.transcript, "TX"));
}

class KissTenMinutesTest : public KissStationTest, public ::testing::WithParamInterface<Device> {};

TEST_P(KissTenMinutesTest, BeaconsAndTheAcknowledgementReachTheModemOnTime) {
  if (!Built()) GTEST_SKIP() << "kivu or tncsim is not built";
  if (GetParam() == Device::kKissPty && !fs::exists("/dev/ptmx")) GTEST_SKIP() << "no pseudo-terminals";
  const StationRun sim = RunStation("sim", Device::kSim, Demo(), Keys("demo_keys.txt"), "2026-12-22T23:55:00", 570);
  const StationRun kiss = RunStation("kiss", GetParam(), Demo(), Keys("demo_keys.txt"), "2026-12-22T23:55:00", 570);
  ASSERT_EQ(kiss.status, 0) << kiss.output;
  SCOPED_TRACE("the simulator's transcript:\n" + kiss.sim_transcript);
  EXPECT_NE(kiss.sim_transcript.find("TX N0CALL>KIVU,RELAY,WIDE::KB0AAA   :ack1"), std::string::npos);
  EXPECT_NE(kiss.sim_transcript.find("TX N0CALL>KIVU,RELAY,WIDE:>"), std::string::npos) << "a status beacon";
  EXPECT_NE(kiss.sim_transcript.find("TX N0CALL>KIVU,RELAY,WIDE:@"), std::string::npos) << "a position beacon";
  EXPECT_EQ(kiss.sim_transcript, Lines(sim.transcript, "TX")) << "the same packets at the same times";
  EXPECT_EQ(Lines(kiss.transcript, "CMD"), Lines(sim.transcript, "CMD")) << "the dialogue stayed in the program";
}
INSTANTIATE_TEST_SUITE_P(Links, KissTenMinutesTest, ::testing::Values(Device::kKissTcp, Device::kKissPty),
                         [](const auto& info) { return info.param == Device::kKissTcp ? "KissTcp" : "KissPty"; });

TEST_F(KissStationTest, EveryPacketKindDecodesIntoTheSameTablesAsOverTheEmulator) {
  if (!Built()) GTEST_SKIP() << "kivu or tncsim is not built";
  double last_s = 0;
  const std::string replay = EveryPacketKind(&last_s);
  const std::string keys = "{wait " + std::to_string(static_cast<int>(last_s) + 5) + "}QQ{Enter}{Enter}";
  const StationRun sim = RunStation("sim", Device::kSim, replay, keys, "2026-12-22T12:00:00", 0);
  const StationRun kiss = RunStation("kiss", Device::kKissTcp, replay, keys, "2026-12-22T12:00:00", 0);
  ASSERT_EQ(sim.status, 0) << sim.output;
  ASSERT_EQ(kiss.status, 0) << kiss.output;
  const std::string tables = ReadFile(sim.home / "BAKS" / "BACKUP.BK");
  ASSERT_GT(tables.size(), 80u * 40) << "the traffic filled the tables";
  EXPECT_TRUE(ReadFile(kiss.home / "BAKS" / "BACKUP.BK") == tables) << "the backups differ";
  EXPECT_EQ(kiss.transcript, sim.transcript) << "the same answers (acknowledgements, query replies)";
  EXPECT_EQ(kiss.sim_transcript, Lines(sim.transcript, "TX"));
}

// Another station's text never reaches a TNC command, here no more than over
// the emulator: a Ctrl-C and a command in a heard frame's text, and a
// message identifier of Ctrl-C that the acknowledgement would echo.
TEST_F(KissStationTest, HeardTextNeverRunsACommandOfTheTncInTheProgram) {
  if (!Built()) GTEST_SKIP() << "kivu or tncsim is not built";
  const std::string hostile =
      "@3 EVIL>KIVU,WIDE*:!4903.50N/07201.75W-nice\x03MYCALL EVIL\n"
      "@6 KB0AAA>KIVU,WIDE*::N0CALL   :?KIVUH EVIL\n"
      "@9 KB0AAA>KIVU,WIDE*::N0CALL   :hello{\x03\n";
  const StationRun sim = RunStation("sim", Device::kSim, hostile, "{wait 40}", "2026-12-22T12:00:00", 0);
  const StationRun kiss = RunStation("kiss", Device::kKissTcp, hostile, "{wait 40}", "2026-12-22T12:00:00", 0);
  ASSERT_EQ(kiss.status, 0) << kiss.output;
  EXPECT_EQ(kiss.transcript.find("CMD MYCALL EVIL"), std::string::npos) << kiss.transcript;
  EXPECT_NE(kiss.sim_transcript.find("TX N0CALL>KIVU,RELAY,WIDE:EVIL     *4903.50N/07201.75W-nice MYCALL EVIL"),
            std::string::npos)
      << kiss.sim_transcript;
  EXPECT_EQ(kiss.transcript, sim.transcript);
}

// A live feed: a server of monitor lines on real time, with a login in the
// station's call and keep-alives.  What it sends is decoded into the tables;
// the station's packets (here the acknowledgement of a message) stay in the
// program, as the port is receive-only.
TEST_F(KissStationTest, ALineServerFeedsTheStationAndHearsNothingButTheLoginAndKeepAlives) {
  if (!Built()) GTEST_SKIP() << "kivu or tncsim is not built";
  const std::string feed =
      "@1.0 W0BBB-9>KIVU,TCPIP*,qAC,T2:!3938.40N/10457.80W>090/045 Mobile\n"
      "@1.1 KB0AAA>KIVU,TCPIP*,qAC,T2::N0CALL   :hello{7\n";
  const StationRun run = RunStation("feed", Device::kLineServer, feed, "{wait 6}QQ{Enter}{Enter}", "", 0,
                                    "&login=user%20{CALL}%20pass%20-1&keepalive=1");
  ASSERT_EQ(run.status, 0) << run.output;
  SCOPED_TRACE("the server's transcript:\n" + run.sim_transcript);
  EXPECT_EQ(run.sim_transcript.find(" LINE "), run.sim_transcript.find(" LINE user N0CALL pass -1\n"))
      << "the login comes first";
  EXPECT_NE(run.sim_transcript.find(" LINE #keepalive\n"), std::string::npos);
  EXPECT_EQ(run.sim_transcript.find(" TX "), std::string::npos) << "nothing is transmitted to the server";
  EXPECT_NE(run.transcript.find("TX N0CALL>KIVU,RELAY,WIDE::KB0AAA   :ack7"), std::string::npos) << run.transcript;
  EXPECT_NE(ReadFile(run.home / "BAKS" / "BACKUP.BK").find("W0BBB-9"), std::string::npos);
}

}  // namespace
}  // namespace kivu
