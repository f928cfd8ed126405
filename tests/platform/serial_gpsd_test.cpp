// A gpsd: port against a listening socket on 127.0.0.1 that answers as gpsd
// does: the watch request, gpsd's JSON reports dropped, the sentences
// delivered, garbage and a closed socket told, the reconnect and the watch
// asked for again.  (tests/platform/gpsd_real_test.cmake runs the real gpsd.)
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "shared/platform/clock.h"
#include "shared/platform/error_numbers.h"
#include "shared/platform/serial_port.h"
#include "tests/platform/tcp_listener.h"

namespace {

using platform::SerialPort;
using platform::testing::kPatience;
using platform::testing::ReadPort;
using platform::testing::Steady;

// Silence can only be shown by waiting it out, so a passing check costs this whole time, which is
// why it is not as long as kPatience.
constexpr auto kQuiet = std::chrono::milliseconds(200);  // for what must not come
const std::string kWatch = "?WATCH={\"enable\":true,\"nmea\":true}\n";
const std::string kGga = "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\r\n";
const std::string kRmc = "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A\r\n";

// The server's end of the link, played on the test's own thread. The port works when it is polled,
// so whatever waits here for the client has to call its waiting() as well. It holds one connection
// at a time, and accept() overwrites client_, so a test calls hang_up() before it accepts again.
class FakeGpsd {
 public:
  ~FakeGpsd() { hang_up(); }
  int port() const { return listener_.port(); }
  std::string spec() const { return "gpsd:127.0.0.1:" + std::to_string(port()); }
  // Takes the client's connection while its port is polled.
  bool accept(SerialPort& client) {
    for (const auto until = Steady::now() + kPatience; Steady::now() < until;) {
      client.waiting();
      if ((client_ = listener_.accept_within(5)) >= 0) return true;
    }
    return false;
  }
  // MSG_NOSIGNAL keeps a connection the client has closed from raising SIGPIPE, which would end
  // the whole test program.
  void send(const std::string& text) const { ::send(client_, text.data(), text.size(), MSG_NOSIGNAL); }
  // What the client sent, polling it meanwhile.
  std::string heard(SerialPort& client, std::size_t count,
                    std::chrono::milliseconds patience = kPatience) const {
    return platform::testing::ReadFd(client_, count, patience, [&client] { client.waiting(); });
  }
  // Setting client_ back to -1 makes a second call harmless: the destructor runs this too, and
  // closing the old number again could hit a descriptor opened since.
  void hang_up() {
    if (client_ >= 0) ::close(client_);
    client_ = -1;
  }

 private:
  // Stays open through hang_up(), so the client can come back to the same port number.
  platform::testing::Listener listener_;
  int client_ = -1;
};

// The port's notices until one starts with prefix ("" when none comes).
std::string NoticeStarting(SerialPort& port, const std::string& prefix,
                           std::chrono::milliseconds patience = kPatience) {
  // Notices that do not match are taken off the queue and lost, so a test has to ask for them in
  // the order they come. The whole notice is returned, so the caller can compare the full text and
  // not just the prefix.
  for (const auto until = Steady::now() + patience; Steady::now() < until;) {
    port.waiting();
    for (std::string notice = port.take_notice(); !notice.empty(); notice = port.take_notice()) {
      if (notice.starts_with(prefix)) return notice;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return "";
}

// No test here advances the simulated clock, yet the restart test expects a new connection, so the
// pause before a reconnect must not depend on that clock.
class SerialGpsdTest : public ::testing::Test {
 protected:
  // A fatal failure in SetUp() skips the test body, so no test runs without a listening socket.
  void SetUp() override { ASSERT_NE(gpsd.port(), 0); }
  std::unique_ptr<SerialPort> Open() {
    auto port = platform::OpenSerialPort(gpsd.spec(), 4800, clock, &error, {.reconnect_s = 0.05});
    // ASSERT_NE would not compile here, since gtest's fatal assertions need a function returning
    // void.
    EXPECT_NE(port, nullptr) << error;
    return port;
  }
  FakeGpsd gpsd;
  platform::Clock clock = platform::Clock::Simulated(0);
  std::string error;
};

TEST_F(SerialGpsdTest, AsksForTheSentencesAndDeliversOnlyThem) {
  auto port = Open();
  ASSERT_TRUE(gpsd.accept(*port));
  EXPECT_EQ(gpsd.heard(*port, kWatch.size()), kWatch);
  EXPECT_EQ(NoticeStarting(*port, gpsd.spec()), gpsd.spec() + " linked");
  EXPECT_EQ(port->describe(), gpsd.spec() + " linked");
  gpsd.send("{\"class\":\"VERSION\",\"release\":\"3.22\",\"proto_major\":3,\"proto_minor\":14}\r\n");
  gpsd.send("{\"class\":\"DEVICES\",\"devices\":[{\"class\":\"DEVICE\",\"path\":\"/dev/ttyUSB0\"}]}\r\n");
  // The first 20 characters of the GGA sentence go out behind a JSON line and the rest in front of
  // another, so lines have to be put together by their ends and not by what one read brings.
  gpsd.send("{\"class\":\"WATCH\",\"enable\":true,\"json\":false,\"nmea\":true}\r\n" + kGga.substr(0, 20));
  gpsd.send(kGga.substr(20) + "{\"class\":\"TPV\",\"mode\":3}\r\n" + kRmc);
  EXPECT_EQ(ReadPort(*port, kGga.size() + kRmc.size()), kGga + kRmc);
  // The "linked" notice was taken above, so a notice found here could only come from the reports.
  EXPECT_EQ(port->take_notice(), "") << "gpsd's reports are not news";
  EXPECT_EQ(port->take_error(), platform::kNoError);
}

TEST_F(SerialGpsdTest, TellsGpsdsErrorsAndAMissingReceiver) {
  auto port = Open();
  ASSERT_TRUE(gpsd.accept(*port));
  // The empty device list brings the first notice. In the second the escape character comes out as
  // '?', while the printable "[2J" behind it stays, so text from the server cannot steer a
  // terminal.
  gpsd.send("{\"class\":\"DEVICES\",\"devices\":[]}\r\n{\"class\":\"ERROR\",\"message\":\"Unrecognized \x1b[2J\"}\r\n");
  EXPECT_EQ(NoticeStarting(*port, gpsd.spec() + ": gpsd reports"), gpsd.spec() + ": gpsd reports no GPS receiver");
  EXPECT_EQ(NoticeStarting(*port, gpsd.spec() + ": gpsd says"), gpsd.spec() + ": gpsd says Unrecognized ?[2J");
}

TEST_F(SerialGpsdTest, GarbageIsToldOnceAndLosesNoSentence) {
  auto port = Open();
  ASSERT_TRUE(gpsd.accept(*port));
  gpsd.send("HTTP/1.1 400 Bad Request\r\n\x01\x02\xff\r\n" + std::string(1500, 'x') + "\r\n" + kGga);
  EXPECT_EQ(NoticeStarting(*port, gpsd.spec() + ": not gpsd's"),
            gpsd.spec() + ": not gpsd's NMEA or JSON, ignored: \"HTTP/1.1 400 Bad Request??\"");
  EXPECT_EQ(ReadPort(*port, kGga.size()), kGga);
  // A second notice would still be queued here, because the search above stops at the first match.
  EXPECT_EQ(NoticeStarting(*port, gpsd.spec() + ": not", kQuiet), "") << "told once";
}

TEST_F(SerialGpsdTest, AGpsdThatRestartsIsLinkedAgainAndAskedAgain) {
  auto port = Open();
  ASSERT_TRUE(gpsd.accept(*port));
  EXPECT_EQ(gpsd.heard(*port, kWatch.size()), kWatch);
  // These 30 characters have no line end, so the port still holds them as an open line when the
  // link goes, and has to drop them.
  gpsd.send(kGga.substr(0, 30));  // a sentence cut off by the restart
  gpsd.hang_up();
  EXPECT_EQ(NoticeStarting(*port, gpsd.spec() + " link lost"), gpsd.spec() + " link lost, reconnecting");
  ASSERT_TRUE(gpsd.accept(*port));
  EXPECT_EQ(gpsd.heard(*port, kWatch.size()), kWatch);
  gpsd.send(kRmc);
  EXPECT_EQ(ReadPort(*port, kRmc.size()), kRmc) << "the cut sentence is not glued to the next";
  // The read above asked for exactly the size of the RMC sentence; this pause and second read show
  // that nothing trails it.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(port->read(100), "");
}

TEST_F(SerialGpsdTest, WritesReachNoGpsd) {
  auto port = Open();
  ASSERT_TRUE(gpsd.accept(*port));
  // Taking the watch request off the socket first lets the last check count a single byte as a
  // failure.
  EXPECT_EQ(gpsd.heard(*port, kWatch.size()), kWatch);
  port->write("?DEVICE={\"path\":\"/dev/ttyS0\"}\n");  // say, a DGPS packet's text
  port->write("$GPGGA,...\r\n");
  EXPECT_EQ(NoticeStarting(*port, gpsd.spec() + ": gpsd takes"),
            gpsd.spec() + ": gpsd takes no data from the station; what is written to this port is not sent");
  EXPECT_EQ(gpsd.heard(*port, 1, kQuiet), "");
}

TEST(SerialGpsdSpec, TakesTheDefaultsAndRefusesNonsense) {
  platform::Clock clock = platform::Clock::Simulated(0);
  std::string error;
  // Nothing is started here to listen, so a good spec is one that yields a port, linked or not.
  // describe() keeps the spec as it was written, without filling in the defaults.
  for (const std::string spec : {"gpsd:", "gpsd:localhost", "gpsd::2947", "gpsd:127.0.0.1:2947", "gpsd:[::1]:2947"}) {
    auto port = platform::OpenSerialPort(spec, 4800, clock, &error);
    ASSERT_NE(port, nullptr) << spec << ": " << error;
    EXPECT_TRUE(port->describe().starts_with(spec + " ")) << port->describe();
  }
  // In turn: a port that is no number, too many colons, a bracket left open, text behind the
  // bracket, and a port above 65535.
  for (const std::string spec : {"gpsd:host:port", "gpsd:1:2:3", "gpsd:[::1", "gpsd:[::1]x", "gpsd:h:99999"}) {
    // Cleared so that the message for the spec before cannot pass for this one's.
    error.clear();
    EXPECT_EQ(platform::OpenSerialPort(spec, 4800, clock, &error), nullptr) << spec;
    EXPECT_TRUE(error.starts_with(spec + ": ")) << error;
  }
}

}  // namespace
