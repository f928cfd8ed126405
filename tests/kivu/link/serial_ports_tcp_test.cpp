// A TNC on a tcp: port: the test listens on 127.0.0.1 and plays the TNC
// there with the emulator, as tncsim --tcp does, while the station runs its
// main loop on the simulated clock.  The start-up set-up must arrive although
// the socket is still connecting when it is written, and a TNC that is lost
// and comes back must be set up again before the next beacon.
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "kivu/app/main_loop.h"
#include "kivu/station/serial_ports.h"
#include "shared/platform/serial_kinds.h"
#include "shared/platform/tnc_emulator.h"
#include "tests/kivu/station_fixture.h"
#include "tests/platform/tcp_listener.h"

namespace kivu {
namespace {

using Steady = std::chrono::steady_clock;
constexpr auto kPatience = std::chrono::seconds(10);
constexpr const char* kOwnRecord = "W1ABC-9   @221200z3944.50N/10459.20W>";
// The set-up as the TNC's transcript shows it, in its order.
const char* const kSetUp[] = {"CMD MONITOR ON", "CMD UN KIVU VIA RELAY,WIDE", "CMD MYCALL W1ABC-9", "CMD MYA RELAY",
                              "CMD conv"};

// A TNC behind a listening socket: one client at a time, each served by a
// fresh emulator (a TNC switched off and on again has forgotten its set-up).
class TcpTnc {
 public:
  std::string spec() const { return listener_.spec(); }
  bool listening() const { return listener_.port() != 0; }
  bool linked() const { return client_.open(); }
  // What the TNC now linked has been sent.
  std::string transcript() const { return transcript_.str(); }

  // Takes a waiting client, passes its bytes to the TNC and the TNC's answers back.
  void serve(double now_s) {
    if (!client_.open()) accept_client();
    if (!client_.open()) return;
    std::string bytes, why;
    bool dropped = false;
    const bool alive = client_.drain(&bytes, &why);
    tnc_->input(bytes, now_s);
    if (!alive || !client_.send(tnc_->output(now_s), &dropped, &why)) client_.close();
  }
  // The TNC goes away: its side of the link is closed.
  void drop() { client_.close(); }

 private:
  void accept_client() {
    const int fd = accept4(listener_.fd(), nullptr, nullptr, SOCK_NONBLOCK);
    if (fd < 0) return;
    client_.adopt(fd, true);
    transcript_.str("");
    tnc_ = std::make_unique<platform::TncEmulator>(std::vector<platform::TncEmulator::ReplayLine>{}, &transcript_);
  }

  platform::testing::Listener listener_{SOCK_NONBLOCK};
  platform::serial::FdLink client_;
  std::ostringstream transcript_;
  std::unique_ptr<platform::TncEmulator> tnc_;
};

// The transcript's "@SECONDS TX ..." lines.
std::vector<std::string> Packets(const std::string& transcript) {
  std::vector<std::string> packets;
  std::istringstream lines(transcript);
  for (std::string line; std::getline(lines, line);)
    if (line.find(" TX ") != std::string::npos) packets.push_back(line.substr(line.find(" TX ") + 4));
  return packets;
}

// The set-up stands complete and in order before the first packet.
void ExpectSetUpBeforeFirstPacket(const std::string& transcript) {
  const std::size_t first_packet = transcript.find(" TX ");
  ASSERT_NE(first_packet, std::string::npos) << transcript;
  std::size_t at = 0;
  for (const char* line : kSetUp) {
    const std::size_t found = transcript.find(line, at);
    ASSERT_NE(found, std::string::npos) << line << " after position " << at << " in\n" << transcript;
    EXPECT_LT(found, first_packet) << line << " came after the first packet in\n" << transcript;
    at = found;
  }
  for (const std::string& packet : Packets(transcript)) {
    EXPECT_TRUE(packet.starts_with("W1ABC-9>KIVU,RELAY,WIDE:")) << packet;
    EXPECT_EQ(packet.find(":UN "), std::string::npos) << "a command line went on the air: " << packet;
    EXPECT_EQ(packet.find(":MYCALL"), std::string::npos) << "a command line went on the air: " << packet;
  }
}

class SerialPortsTcpTest : public testing::StationTest {
 protected:
  SerialPortsTcpTest() {
    st().tables.PosList[0].assign(kOwnRecord);
    std::filesystem::create_directories(dir() / "SYSTEM");
    std::ofstream(dir() / "SYSTEM" / "initTAPR.tnc") << "MONITOR ON\r\n";
  }

  // COM1 on the TNC's socket, retrying a lost link every 20 ms.
  bool OpenTcp() {
    std::string error;
    devices().ports[0] = platform::OpenSerialPort(tnc.spec(), 4800, devices().clock, &error, {.reconnect_s = 0.02});
    return devices().ports[0] != nullptr;
  }

  // Main-loop passes, each one tick of station time, with the TNC served in
  // between, until done() or patience runs out.
  template <typename Done>
  bool RunUntil(Done done) {
    for (const auto until = Steady::now() + kPatience; Steady::now() < until;) {
      MainLoopPass(st());
      devices().idle();
      tnc.serve(devices().clock.elapsed());
      if (done()) return true;
      if (!tnc.linked()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }

  TcpTnc tnc;
};

TEST_F(SerialPortsTcpTest, TheWholeSetUpArrivesThoughTheSocketIsStillConnecting) {
  ASSERT_TRUE(tnc.listening());
  ASSERT_TRUE(OpenTcp());
  OpenPorts(st());  // written at once, before the test has taken the connection
  ASSERT_TRUE(RunUntil([&] { return !Packets(tnc.transcript()).empty(); }))
      << "no beacon came; the TNC got:\n" << tnc.transcript();
  ExpectSetUpBeforeFirstPacket(tnc.transcript());
}

TEST_F(SerialPortsTcpTest, ATncThatComesBackIsSetUpAgainBeforeTheNextBeacon) {
  ASSERT_TRUE(tnc.listening());
  ASSERT_TRUE(OpenTcp());
  OpenPorts(st());
  ASSERT_TRUE(RunUntil([&] { return !Packets(tnc.transcript()).empty(); })) << tnc.transcript();
  const std::string before = tnc.transcript();

  tnc.drop();  // switched off; the station finds out on its next read
  ASSERT_TRUE(RunUntil([&] { return tnc.linked(); })) << "the station never came back";
  ASSERT_TRUE(RunUntil([&] { return !Packets(tnc.transcript()).empty(); }))
      << "no beacon after the reconnect; the TNC got:\n" << tnc.transcript();
  SCOPED_TRACE("before the reconnect:\n" + before);
  ExpectSetUpBeforeFirstPacket(tnc.transcript());
}

}  // namespace
}  // namespace kivu
