// tcp:HOST:PORT?OPTIONS, a server of monitor lines played here: the login
// line with the station's call, the server's comment lines kept from the
// station, keep-alives when idle, and no packet sent unless transmission is
// switched on.  The station's TNC set-up never reaches the server.
#include <gtest/gtest.h>

#include "shared/platform/clock.h"
#include "shared/platform/serial_port.h"
#include "tests/platform/tcp_listener.h"

namespace {

using platform::SerialPort;
using namespace platform::testing;

// The call set here is the one that {CALL} in a login stands for, and the path is the one the sent
// packet shows.
constexpr const char* kSetUp = "\x03MYCALL KB0XYZ-5\rUN BEACON VIA WIDE2-1\rconv\r";

class SerialLinesTest : public ::testing::Test {
 protected:
  // Opens the port and takes its connection. The last waiting() gives the port a poll with the
  // link up, so that a login which needs no call has gone out before the test looks for it.
  void Open(const std::string& options) {
    spec = "tcp:127.0.0.1:" + std::to_string(listener.port()) + "?" + options;
    port = platform::OpenSerialPort(spec, 9600, clock, &error, {.reconnect_s = 0.05});
    ASSERT_NE(port, nullptr) << error;
    server = listener.accept_within(2000);
    ASSERT_GE(server, 0);
    port->waiting();
  }
  void TearDown() override {
    if (server >= 0) ::close(server);
  }
  // Joins the queued notices and empties the queue, so a test can search them without knowing
  // their order.
  std::string Notices() {
    std::string all;
    for (std::string n = port->take_notice(); !n.empty(); n = port->take_notice()) all += n + "\n";
    return all;
  }
  Listener listener;
  platform::Clock clock = platform::Clock::Simulated(0);
  std::string error, spec;
  std::unique_ptr<SerialPort> port;
  int server = -1;
};

// Each %20 becomes a space, and {CALL} is filled in once MYCALL has been given. The second
// comparison is with all that came, so one byte of the set-up dialogue would fail it.
TEST_F(SerialLinesTest, TheLoginWaitsForTheStationsCallAndNoSetUpReachesTheServer) {
  Open("login=user%20{CALL}%20pass%20-1%20filter%20r/39/-105/50");
  EXPECT_EQ(Received(server), "") << "the call is not known yet";
  port->write(kSetUp);
  Drain(*port);
  EXPECT_EQ(Received(server), "user KB0XYZ-5 pass -1 filter r/39/-105/50\r\n");
}

TEST_F(SerialLinesTest, ALoginWithoutTheCallGoesAtOnce) {
  // '&' separates options, so a login that contains one has to write it as %26.
  Open("login=hello%26welcome");
  EXPECT_EQ(Received(server), "hello&welcome\r\n");
}

TEST_F(SerialLinesTest, CommentLinesAndEmptyLinesAreNotPassedOn) {
  Open("server");
  port->write(kSetUp);
  Drain(*port);
  // A line ended by LF alone is passed on too, and reaches the station with CR LF like the others.
  Send(server, "# line server 1.0\r\nKB1ABC>BEACON,TCPIP*,qAC,T2:>hi\r\n\r\n#keepalive\nW1AW>BEACON:>lf only\n");
  EXPECT_EQ(Drain(*port), "KB1ABC>BEACON,TCPIP*,qAC,T2:>hi\r\nW1AW>BEACON:>lf only\r\n");
}

TEST_F(SerialLinesTest, AnOverlongLineIsDroppedWithANotice) {
  Open("server");
  // The overlong line has to be skipped up to its own end, or its tail would be taken for the
  // start of the good line.
  Send(server, std::string(5000, 'x') + "\r\nW1AW>BEACON:>after\r\n");
  EXPECT_EQ(Drain(*port), "W1AW>BEACON:>after\r\n");
  EXPECT_NE(Notices().find("dropped a line of more than 1024 characters"), std::string::npos);
}

TEST_F(SerialLinesTest, ReceiveOnlyUnlessTransmissionIsSwitchedOn) {
  Open("server");
  port->write(kSetUp);
  // Written after conv, so this is a packet and not a command; it is dropped with a notice that
  // names the option to set.
  port->write(">Startup.\r");
  Drain(*port);
  EXPECT_EQ(Received(server), "");
  EXPECT_NE(Notices().find("receive-only, packets are not sent to the server (add &transmit=1 to send)"),
            std::string::npos);
  EXPECT_NE(port->describe().find("receive-only"), std::string::npos);
}

TEST_F(SerialLinesTest, WithTransmitEachPacketGoesToTheServerInMonitorForm) {
  Open("transmit=1");
  port->write(kSetUp);
  port->write(">Startup.\r");
  Drain(*port);
  EXPECT_EQ(Received(server), "KB0XYZ-5>BEACON,WIDE2-1:>Startup.\r\n");
}

// The login goes out at 90, which starts the 60 seconds: nothing at 149, a keep-alive at 150. That
// line counts as sent too, so at 180 it is again too early.
TEST_F(SerialLinesTest, AKeepAliveGoesWhenNothingWasSentForItsTime) {
  Open("keepalive=60&login=user%20{CALL}");
  clock.advance(90);
  port->waiting();
  EXPECT_EQ(Received(server), "") << "the login comes first";
  port->write(kSetUp);
  Drain(*port);
  EXPECT_EQ(Received(server), "user KB0XYZ-5\r\n");
  clock.advance(59);
  port->waiting();
  EXPECT_EQ(Received(server), "");
  clock.advance(1);
  port->waiting();
  EXPECT_EQ(Received(server), "#keepalive\r\n");
  clock.advance(30);
  port->waiting();
  EXPECT_EQ(Received(server), "");
}

TEST_F(SerialLinesTest, TheLoginIsSentAgainWhenTheLinkComesBack) {
  Open("login=user%20{CALL}");
  port->write(kSetUp);
  Drain(*port);
  EXPECT_EQ(Received(server), "user KB0XYZ-5\r\n");
  ::close(server);
  server = -1;
  // The port reconnects while it is polled. No set-up is written afterwards, so the second login
  // shows that the call was kept.
  for (const auto until = Steady::now() + kPatience; server < 0 && Steady::now() < until;) {
    port->waiting();
    server = listener.accept_within(5);
  }
  ASSERT_GE(server, 0);
  Drain(*port);
  EXPECT_EQ(Received(server), "user KB0XYZ-5\r\n");
  EXPECT_FALSE(port->take_relinked()) << "the TNC is ours: the station need not set it up again";
}

struct BadSpec {
  const char* options;
  const char* message;
};
class LineServerSpecTest : public ::testing::TestWithParam<BadSpec> {};

// No server is started for this port number: the options have to be refused while the spec is
// read, before a link matters.
TEST_P(LineServerSpecTest, IsRefusedWithAMessage) {
  platform::Clock clock = platform::Clock::Real();
  std::string error;
  EXPECT_EQ(platform::OpenSerialPort(std::string("tcp:127.0.0.1:14580?") + GetParam().options, 9600, clock, &error),
            nullptr);
  EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}
// The first case decodes to CR LF, which would let one login send two lines to the server. "a%2"
// lacks the second digit of its escape.
INSTANTIATE_TEST_SUITE_P(Options, LineServerSpecTest,
                         ::testing::Values(BadSpec{"login=a%0D%0Ab", "control characters"},
                                           BadSpec{"login=a%2", "bad %XX escape"},
                                           BadSpec{"keepalive=0", "keepalive wants"},
                                           BadSpec{"keepalive=soon", "keepalive wants"},
                                           BadSpec{"transmit=yes", "transmit wants 1"},
                                           BadSpec{"passcode=1", "unknown option \"passcode\""}));

}  // namespace
