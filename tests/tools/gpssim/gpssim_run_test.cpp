// The gpssim program as a station meets it: on standard output, on a pty
// read as a serial device, on a TCP port, and behind the real gpsd (the
// station's gpsd: device reading what gpsd serves from the simulator's pty;
// skipped, saying so, when gpsd is not installed).
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "kivu/decode/nmea_sentence.h"
#include "shared/platform/clock.h"
#include "shared/platform/serial_port.h"
#include "tests/child_process.h"
#include "tests/platform/tcp_listener.h"
#include "tools/gpssim/route.h"

namespace {

using testing_process::ChildProcess;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

// GPSSIM_BINARY comes from the build and names the program to run.
const std::string kGpssim = GPSSIM_BINARY;

class GpssimRun : public ::testing::Test {
 protected:
  // The process id and the test's name keep the directories of tests running at the same time
  // apart. The route is about 111 m north and then 149 m east, some 8 seconds at 60 knots, short
  // enough to be driven to its end.
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("gpssim-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
    std::ofstream(dir_ / "route.txt") << "# two legs near the lake\n48.1000 11.5000 500\n48.1010 11.5000 520\n"
                                         "48.1010 11.5020 520\n";
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  // Everything in a file of the test's directory, or "" when it cannot be opened. Mostly used to
  // show the program's own messages when a check fails.
  std::string Log(const std::string& name) const {
    std::ifstream in(dir_ / name);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  fs::path dir_;
  // This clock stands still until a test advances it. Tests that need real time measure it with
  // steady_clock instead.
  platform::Clock clock_ = platform::Clock::Simulated(0);
};

// What a port delivers within patience, until it holds count sentences.
std::vector<std::string> Sentences(platform::SerialPort& port, std::size_t count, std::chrono::milliseconds patience) {
  // Returns as soon as count is reached, or with fewer lines when patience runs out. Each complete
  // line of a block is taken, so the list can grow past count if more arrive together. Text after
  // the last line feed is dropped on return and does not carry over to the next call.
  std::vector<std::string> lines;
  std::string partial;
  for (const auto until = std::chrono::steady_clock::now() + patience;
       lines.size() < count && std::chrono::steady_clock::now() < until;) {
    partial += port.read(512);
    for (std::size_t end; (end = partial.find('\n')) != std::string::npos;) {
      lines.push_back(partial.substr(0, end + 1));
      partial.erase(0, end + 1);
    }
    std::this_thread::sleep_for(5ms);
  }
  return lines;
}

// An empty list passes, so a caller that needs sentences has to check the number itself.
void ExpectGoodFixes(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    const kivu::NmeaSentence s = kivu::ParseNmea(line);
    EXPECT_EQ(s.check, kivu::NmeaCheck::kGood) << line;
    EXPECT_TRUE(s.kind == kivu::NmeaKind::kGga || s.kind == kivu::NmeaKind::kRmc || s.kind == kivu::NmeaKind::kVtg)
        << line;
  }
}

// A port that was free a moment ago, for gpssim or gpsd to listen on.
int FreePort() { return platform::testing::Listener().port(); }

TEST_F(GpssimRun, OnStandardOutputDrivesTheRouteToItsEnd) {
  ChildProcess sim({kGpssim, "--stdout", "--route", Path("route.txt"), "--speed", "60", "--start",
                    "2026-12-22T12:00:00"},
                   Path("stderr"));
  ASSERT_TRUE(sim.started());
  std::vector<std::string> lines;
  // An empty string from ReadLine ends the loop. The line feed is put back because the checks
  // below expect sentences as they come from a port.
  for (std::string line = sim.ReadLine(5s); !line.empty(); line = sim.ReadLine(5s)) lines.push_back(line + "\n");
  // Without --loop the program ends by itself once the route is driven.
  EXPECT_EQ(sim.Wait(5s), 0) << Log("stderr");
  ExpectGoodFixes(lines);
  // Also guards the size() - 3 below. Each fix is three sentences, GGA first and VTG last, so the
  // last GGA is third from the end.
  ASSERT_GE(lines.size(), 9u);
  EXPECT_TRUE(lines.front().starts_with("$GPGGA,120000.00,4806.0000,N,01130.0000,E,1,08,0.9,500.0,M")) << lines.front();
  const std::string last_gga = lines[lines.size() - 3];
  // The last waypoint in degrees and minutes: 0.1010 degree is 6.06 minutes and 0.5020 degree is
  // 30.12 minutes. The VTG after it keeps the course of the eastward leg with the speed at zero.
  EXPECT_TRUE(last_gga.find(",4806.0600,N,01130.1200,E,") != std::string::npos) << last_gga;
  EXPECT_TRUE(lines.back().starts_with("$GPVTG,090.0,T,,M,000.0,N")) << "parked at the end: " << lines.back();
}

// Timed, the output is a replay file for the station's built-in emulator:
// a headless station hears one fix a second on its simulated clock.
TEST_F(GpssimRun, TimedOutputReplaysOnTheSimulatedClock) {
  ChildProcess sim({kGpssim, "--stdout", "--timed", "--route", Path("route.txt"), "--speed", "60", "--start",
                    "2026-12-22T12:00:00", "--seconds", "3"},
                   Path("stderr"));
  std::ofstream replay(Path("drive.log"), std::ios::binary);
  for (std::string line = sim.ReadLine(5s); !line.empty(); line = sim.ReadLine(5s)) replay << line << "\n";
  // Closed before the port opens the file, so that nothing is left in the stream's buffer.
  replay.close();
  EXPECT_EQ(sim.Wait(5s), 0) << Log("stderr");
  EXPECT_TRUE(Log("drive.log").starts_with("@0 $GPGGA,120000.00,")) << Log("drive.log");
  std::string error;
  auto port = platform::OpenSerialPort("sim:" + Path("drive.log") + "?tx=" + Path("drive.tx"), 4800, clock_, &error);
  ASSERT_NE(port, nullptr) << error;
  // Drains the notices the port has from being opened.
  while (!port->take_notice().empty()) {
  }
  std::vector<std::string> first = Sentences(*port, 3, 100ms);
  ASSERT_EQ(first.size(), 3u);
  EXPECT_TRUE(first[0].starts_with("$GPGGA,120000.00,4806.0000,N,01130.0000,E,")) << first[0];
  // Real time passes here but the simulated clock does not, so nothing more may arrive.
  EXPECT_TRUE(Sentences(*port, 1, 20ms).empty()) << "the next fix waits for its second";
  clock_.advance(1.0);
  const std::vector<std::string> second = Sentences(*port, 3, 100ms);
  ASSERT_EQ(second.size(), 3u);
  // One second at 60 knots is a sixtieth of a nautical mile, which is a sixtieth of a minute of
  // latitude: 0.0167 north of the start.
  EXPECT_TRUE(second[0].starts_with("$GPGGA,120001.00,4806.0167,N,")) << second[0];
  ExpectGoodFixes(second);
}

TEST_F(GpssimRun, RefusesBadUsageWithStatus2) {
  // In order: no arguments, a route file that does not exist, a port above 65535, --loop together
  // with --stdout, a speed that is no number, and --timed on a pty.
  for (const std::vector<std::string>& argv : std::vector<std::vector<std::string>>{
           {kGpssim}, {kGpssim, "--route", Path("missing.txt"), "--stdout"},
           {kGpssim, "--tcp", "70000", "--route", Path("route.txt")},
           {kGpssim, "--stdout", "--loop", "--route", Path("route.txt")},
           {kGpssim, "--speed", "fast", "--route", Path("route.txt")},
           {kGpssim, "--pty", "--timed", "--route", Path("route.txt")}}) {
    ChildProcess sim(argv, Path("stderr"));
    ASSERT_TRUE(sim.started());
    const int status = sim.Wait(5s);
    // Wait gives a raw wait status. WIFEXITED is tested first so that an end by signal does not
    // pass for an exit code.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << argv.back() << ": " << Log("stderr");
    EXPECT_TRUE(Log("stderr").starts_with("gpssim: ")) << Log("stderr");
  }
}

TEST_F(GpssimRun, OnAPtyItIsAReceiverOnASerialLineInRealTime) {
  ChildProcess sim({kGpssim, "--pty", "--route", Path("route.txt"), "--loop"}, Path("stderr"));
  // The first line of output is the pty's path and nothing else, ready to be opened.
  const std::string path = sim.ReadLine(5s);
  ASSERT_TRUE(path.starts_with("/dev/")) << path << Log("stderr");
  std::string error;
  auto port = platform::OpenSerialPort(path, 4800, clock_, &error);
  ASSERT_NE(port, nullptr) << error;
  const auto start = std::chrono::steady_clock::now();
  const std::vector<std::string> lines = Sentences(*port, 6, 4s);
  ASSERT_EQ(lines.size(), 6u) << Log("stderr");
  ExpectGoodFixes(lines);
  // Six sentences are two fixes a second apart. Only half a second is required, because part of
  // the first interval may have gone by before the measuring starts.
  EXPECT_GE(std::chrono::steady_clock::now() - start, 500ms) << "the second fix waits for its second";
}

TEST_F(GpssimRun, OnATcpPortItServesEveryClient) {
  const int number = FreePort();
  ChildProcess sim({kGpssim, "--tcp", std::to_string(number), "--route", Path("route.txt")}, Path("stderr"));
  // Waiting for this line makes sure the port is open before the clients connect.
  ASSERT_EQ(sim.ReadLine(5s), "gpssim: serving 127.0.0.1:" + std::to_string(number)) << Log("stderr");
  std::string error;
  auto one = platform::OpenSerialPort("tcp:127.0.0.1:" + std::to_string(number), 4800, clock_, &error);
  auto two = platform::OpenSerialPort("tcp:127.0.0.1:" + std::to_string(number), 4800, clock_, &error);
  ASSERT_TRUE(one && two) << error;
  // The second client stays connected while the first is read, then has to get its own three
  // sentences.
  ExpectGoodFixes(Sentences(*one, 3, 4s));
  const std::vector<std::string> lines = Sentences(*two, 3, 4s);
  EXPECT_EQ(lines.size(), 3u);
  ExpectGoodFixes(lines);
}

// The first gpsd found in the usual places, or "", on which the test below is skipped.
std::string GpsdProgram() {
  for (const char* path : {"/usr/sbin/gpsd", "/usr/local/sbin/gpsd", "/usr/bin/gpsd"}) {
    if (fs::exists(path)) return path;
  }
  return "";
}

// gpsd serving the simulator's pty on a free port, read through the station's
// gpsd: device; gpsd stopped and started again, and the device follows.
TEST_F(GpssimRun, BehindTheRealGpsdTheStationReadsTheSentences) {
  const std::string gpsd = GpsdProgram();
  if (gpsd.empty()) GTEST_SKIP() << "gpsd is not installed (scripts/install-deps.sh installs the Debian package gpsd)";
  ChildProcess sim({kGpssim, "--pty", "--route", Path("route.txt"), "--loop", "--speed", "40"}, Path("sim.err"));
  const std::string pty = sim.ReadLine(5s);
  ASSERT_TRUE(pty.starts_with("/dev/")) << pty << Log("sim.err");
  const std::string port = std::to_string(FreePort());
  // -N keeps gpsd in the foreground, so that the child process started here is gpsd itself and can
  // be stopped. -n makes it read the pty before any client asks, -b keeps it from writing to the
  // device, and -F puts its control socket into the test's directory.
  const std::vector<std::string> gpsd_argv{gpsd, "-N", "-n", "-b", "-S", port, "-F", Path("gpsd.sock"), pty};
  auto daemon = std::make_unique<ChildProcess>(gpsd_argv, Path("gpsd.err"));
  ASSERT_TRUE(daemon->started());

  std::string error;
  // A short reconnect time, so that the restart below fits into the test's patience.
  auto device = platform::OpenSerialPort("gpsd:127.0.0.1:" + port, 4800, clock_, &error, {.reconnect_s = 0.2});
  ASSERT_NE(device, nullptr) << error;
  std::vector<std::string> lines = Sentences(*device, 6, 10s);
  ASSERT_EQ(lines.size(), 6u) << "gpsd said: " << Log("gpsd.err");
  ExpectGoodFixes(lines);

  // Destroying the child process ends gpsd, while the simulator and its pty carry on.
  daemon.reset();  // gpsd stops...
  bool lost = false;
  for (const auto until = std::chrono::steady_clock::now() + 5s; !lost && std::chrono::steady_clock::now() < until;) {
    // Called for its effect on the port, not for its result: the loop keeps the device busy so
    // that it can find the link gone. Several notices may be queued, hence the inner loop that
    // empties them; once seen, lost stays true.
    device->waiting();
    for (std::string notice = device->take_notice(); !notice.empty(); notice = device->take_notice())
      lost = lost || notice == "gpsd:127.0.0.1:" + port + " link lost, reconnecting";
    std::this_thread::sleep_for(10ms);
  }
  EXPECT_TRUE(lost);
  // The same arguments, and so the same port number, which is where the device keeps trying to
  // reconnect.
  daemon = std::make_unique<ChildProcess>(gpsd_argv, Path("gpsd.err"));  // ...and comes back
  // Discards what is still waiting, so that the sentences counted next are not leftovers from
  // before the stop.
  device->read(4096);
  lines = Sentences(*device, 6, 10s);
  ASSERT_EQ(lines.size(), 6u) << "gpsd said: " << Log("gpsd.err");
  ExpectGoodFixes(lines);
}

}  // namespace
