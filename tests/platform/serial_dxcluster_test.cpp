// The dxcluster: port against tools/clustersim on 127.0.0.1: the login, the
// node's lines as the station receives them, what reaches the node, and the
// login again after the node drops the link.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "shared/platform/clock.h"
#include "shared/platform/serial_port.h"

// Runs the clustersim program as a child process, connects a SerialPort to it and checks both ends
// of the link. ClusterSim learns the port number from the child's first line of output, and its
// log shows what the node received, while ReadLines and ReadUntil gather what the station would
// see. Those reads and the log poll until kPatience runs out, so missing text fails a comparison
// instead of hanging the test. POSIX leaves environ for the program to declare; it passes this
// process's environment on to the child.
extern char** environ;

namespace {

using platform::SerialPort;
using Steady = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr auto kPatience = std::chrono::seconds(5);

// clustersim on a free port, ended when the test ends.
class ClusterSim {
 public:
  // A start that fails leaves port_ at 0, which the tests assert on before they open anything.
  explicit ClusterSim(std::vector<std::string> extra) {
    // Process id and test name keep tests that run side by side out of each other's logs.
    log_ = fs::path(::testing::TempDir()) / ("clustersim_" + std::to_string(::getpid()) + "_" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".log");
    // Lines from an earlier run would be counted by log().
    fs::remove(log_);
    std::vector<std::string> args = {std::string(KIVU_BINARY_DIR) + "/clustersim", "--port", "0", "--script",
                                     std::string(KIVU_SOURCE_DIR) + "/tests/platform/fixtures/dxcluster.script",
                                     "--log", log_.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    // These pointers lead into the strings of args, so args must not change from here until the
    // spawn; the list has to end with a null.
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    int out[2];
    if (::pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's standard output becomes the write end of the pipe, from which its first line is
    // read below.
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    // posix_spawn returns an error number and on failure leaves the pid unspecified, so it is put
    // back to -1 for the destructor.
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    // The parent's write end is closed by now, so if the child exits without printing a line, read
    // returns 0 and the loop ends.
    std::string said;
    char ch;
    while (said.find('\n') == std::string::npos && ::read(out[0], &ch, 1) == 1) said += ch;
    ::close(out[0]);
    // The port follows the last colon, as the text before it has another one; stoi stops at the
    // line end.
    const std::size_t colon = said.rfind(':');
    if (said.starts_with("clustersim: listening on 127.0.0.1:") && colon != std::string::npos)
      port_ = std::stoi(said.substr(colon + 1));
  }
  ~ClusterSim() {
    // The check matters: kill with pid -1 would signal every process this user may signal. Waiting
    // afterwards keeps the ended child from staying a zombie.
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  int port() const { return port_; }
  std::string spec(const std::string& options) const {
    return "dxcluster:127.0.0.1:" + std::to_string(port_) + options;
  }
  // The log once it holds at least `lines` lines (or patience runs out).
  std::string log(std::size_t lines) const {
    std::string text;
    for (const auto until = Steady::now() + kPatience; Steady::now() < until;) {
      // Opened afresh in each round, so the text is the whole log so far and not just what was
      // added.
      std::ifstream in(log_, std::ios::binary);
      text.assign(std::istreambuf_iterator<char>(in), {});
      if (static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) >= lines) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return text;
  }

 private:
  pid_t pid_ = -1;
  int port_ = 0;
  fs::path log_;
};

// What the port delivers until it holds `lines` line ends (or patience runs out).
std::string ReadLines(SerialPort& port, std::size_t lines) {
  std::string got;
  for (const auto until = Steady::now() + kPatience; Steady::now() < until;) {
    // What is read is gone from the port, and lines that arrive together are all returned, so the
    // result can hold more than asked for.
    got += port.read(port.waiting());
    if (static_cast<std::size_t>(std::count(got.begin(), got.end(), '\n')) >= lines) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return got;
}

// What the port delivers until it holds the needle (or patience runs out).
std::string ReadUntil(SerialPort& port, const std::string& needle) {
  std::string got;
  // The search covers all the text gathered, so the needle may arrive in pieces.
  for (const auto until = Steady::now() + kPatience; Steady::now() < until && got.find(needle) == std::string::npos;) {
    got += port.read(port.waiting());
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return got;
}

// The station's TNC command: the text, then its CR.
void Command(SerialPort& port, const std::string& text) {
  port.write(text);
  port.write("\r");
}

class SerialDxClusterTest : public ::testing::Test {
 protected:
  std::unique_ptr<SerialPort> Open(const std::string& spec) {
    // The short reconnect time keeps the test of the dropped link well within kPatience.
    return platform::OpenSerialPort(spec, 4800, clock, &error, {.reconnect_s = 0.05});
  }
  platform::Clock clock = platform::Clock::Simulated(0);
  std::string error;
};

// Each line of the node arrives in the form of a monitored packet, with the sender's name in front
// and CR LF behind. The name comes from the node option; tests without it expect DXNODE.
constexpr const char* kHeard =
    "GB7DXC>DX:Hello W1ABC, this is the test node\r\n"
    "GB7DXC>DX:DX de W3LPL:     14025.0  JA1XYZ       CQ up 2                        1530Z\r\n"
    "GB7DXC>DX:To ALL de K1TTT: contest this weekend\r\n"
    "GB7DXC>DX:WWV de W0MU <18>:   SFI=142, A=8, K=2, No Storms -> No Storms\r\n"
    "GB7DXC>DX:WX de K1TTT: light snow\r\n"
    "GB7DXC>DX:User         : W1ABC\r\n"
    "GB7DXC>DX:Location     : 42 21 N  71 03 W\r\n";

TEST_F(SerialDxClusterTest, LogsInAndDeliversTheNodesLinesAsMonitored) {
  ClusterSim sim({"--once"});
  ASSERT_NE(sim.port(), 0) << "clustersim did not start";
  auto port = Open(sim.spec("?call=w1abc&node=GB7DXC"));
  ASSERT_NE(port, nullptr) << error;
  EXPECT_EQ(ReadLines(*port, 7), kHeard);
  // The call was given in lower case, and the login sends it in capitals.
  EXPECT_EQ(sim.log(1), "LOGIN W1ABC\n");
  EXPECT_NE(port->describe().find("logged in as W1ABC"), std::string::npos) << port->describe();
}

TEST_F(SerialDxClusterTest, OnlyTheOperatorsLinesReachTheNode) {
  ClusterSim sim({"--once"});
  ASSERT_NE(sim.port(), 0);
  auto port = Open(sim.spec("?call=W1ABC"));
  ASSERT_NE(port, nullptr) << error;
  // Waits out the greeting and the lines after it, so the login is done before the first command.
  ReadLines(*port, 7);
  // The station's set-up, a beacon in converse mode, then terminal mode.
  port->write("\x03\x03\x03");
  // The order matters: conv comes last, so the beacon below is sent in converse mode, and the next
  // 0x03 returns to command mode.
  for (const char* command : {"MONITOR ON", "MYCALL N0CALL", "UN KIVU VIA RELAY", "conv"}) Command(*port, command);
  Command(*port, "!4221.00N/07100.00W-beacon");
  port->write("\x03");
  for (const char* command : {"FLOW on", "BK off", "Echo ON"}) Command(*port, command);
  // Sent a key at a time as if typed, yet the node must log it as one line.
  for (char key : std::string("sh/dx 5\r")) port->write(std::string(1, key));
  port->write("\x03");
  Command(*port, "Echo OFF");
  Command(*port, "CONV");
  EXPECT_EQ(sim.log(2), "LOGIN W1ABC\nRX sh/dx 5\n");
  // log() returns as soon as two lines are there, so a stray third could still be on its way; the
  // pause gives it time to show.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(sim.log(2), "LOGIN W1ABC\nRX sh/dx 5\n");  // and nothing after it
}

TEST_F(SerialDxClusterTest, TheOwnCallIsTheStationsMycall) {
  ClusterSim sim({"--once"});
  ASSERT_NE(sim.port(), 0);
  // With no call in the spec, the login has to use the one from the MYCALL command below.
  auto port = Open(sim.spec(""));
  ASSERT_NE(port, nullptr) << error;
  port->write("\x03");
  Command(*port, "MYCALL K1XYZ-7");
  const std::string heard = ReadUntil(*port, "DXNODE>DX:DX de W3LPL:");
  EXPECT_NE(heard.find("DXNODE>DX:DX de W3LPL:"), std::string::npos) << heard;
  // rfind from position 0 matches only at the very start, so nothing may come before the two
  // prompts.
  EXPECT_EQ(heard.rfind("\r\ncmd:\r\ncmd:", 0), 0u) << "the TNC's prompts first: " << heard;
  EXPECT_EQ(sim.log(1), "LOGIN K1XYZ-7\n");
}

TEST_F(SerialDxClusterTest, ADroppedLinkComesBackAndLogsInAgain) {
  ClusterSim sim({"--drop-after", "2"});
  ASSERT_NE(sim.port(), 0);
  auto port = Open(sim.spec("?call=W1ABC"));
  ASSERT_NE(port, nullptr) << error;
  const std::string first = ReadLines(*port, 3);
  EXPECT_NE(first.find("DXNODE>DX:To ALL de K1TTT"), std::string::npos) << first;
  // On an unbroken link the WWV line would come next, so a second greeting shows that the node
  // began again after a new login.
  const std::string again = ReadLines(*port, 3);
  EXPECT_NE(again.find("DXNODE>DX:Hello W1ABC"), std::string::npos) << again;
  EXPECT_TRUE(port->take_relinked());
  EXPECT_EQ(sim.log(2), "LOGIN W1ABC\nLOGIN W1ABC\n");
  std::vector<std::string> notices;
  // Each call takes one notice and an empty string ends the queue. The two expected ones are then
  // searched for, so others may stand between them.
  for (std::string n = port->take_notice(); !n.empty(); n = port->take_notice()) notices.push_back(n);
  const std::string spec = sim.spec("?call=W1ABC");
  EXPECT_NE(std::find(notices.begin(), notices.end(), spec + " link lost, reconnecting"), notices.end());
  EXPECT_NE(std::find(notices.begin(), notices.end(), spec + ": logged in as W1ABC"), notices.end());
}

}  // namespace
