// A tcp: port against a listening socket on 127.0.0.1 made here: the link,
// its loss and the reconnect, on a short retry interval.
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
using namespace platform::testing;

// The listener is a member, so it is up before a test body runs and its address can go into the
// port's spec. The simulated clock is never advanced here, so the retries seen below run on real
// time.
class SerialTcpTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(listener.port(), 0); }
  std::unique_ptr<SerialPort> Open(double reconnect_s) {
    return platform::OpenSerialPort(listener.spec(), 4800, clock, &error, {.reconnect_s = reconnect_s});
  }
  Listener listener;
  platform::Clock clock = platform::Clock::Simulated(0);
  std::string error;
};

TEST_F(SerialTcpTest, CarriesBytesBothWays) {
  auto port = Open(0.05);
  ASSERT_NE(port, nullptr) << error;
  const int server = listener.accept_within(2000);
  ASSERT_GE(server, 0);
  EXPECT_EQ(NextNotice(*port), listener.spec() + " linked");
  EXPECT_EQ(port->describe(), listener.spec() + " linked");
  const std::string line = "N0CALL>KIVU,RELAY*:>hello\r\n";
  ASSERT_EQ(::send(server, line.data(), line.size(), 0), static_cast<ssize_t>(line.size()));
  EXPECT_EQ(ReadPort(*port, line.size()), line);
  port->write("\x03MYCALL W1ABC\r");
  // One control byte, twelve of text and the carriage return make the 14 bytes to wait for.
  EXPECT_EQ(ReadFd(server, 14), "\x03MYCALL W1ABC\r");
  EXPECT_EQ(port->take_error(), platform::kNoError);
  ::close(server);
}

TEST_F(SerialTcpTest, ALostLinkIsToldOnceWritesAreDroppedAndItReconnects) {
  constexpr double kReconnect_s = 0.4;
  // Taken before the port is opened, so the time measured from here can't come out shorter than
  // the real gap between the two attempts.
  const auto first_attempt = Steady::now();
  auto port = Open(kReconnect_s);
  ASSERT_NE(port, nullptr) << error;
  ::close(listener.accept_within(2000));
  EXPECT_EQ(NextNotice(*port), listener.spec() + " linked");
  // rfind(text, 0) == 0 asks only whether the notice begins with the text; the reason that may
  // follow it is left open.
  EXPECT_EQ(NextNotice(*port).rfind(listener.spec() + " link lost", 0), 0u);

  port->write("lost");
  port->write("lost too");
  // Two writes were dropped, but they make one error: the first take_error clears it and the
  // second finds none.
  EXPECT_EQ(port->take_error(), platform::kDeviceIoError);
  EXPECT_EQ(port->take_error(), platform::kNoError);  // once per outage
  EXPECT_EQ(port->take_notice(), "");

  int server = -1;  // the next attempt waits for the interval
  // Each turn polls the port and then looks briefly for a new connection, until one comes or
  // kPatience has run out since the first attempt.
  while (server < 0 && Steady::now() - first_attempt < kPatience) {
    port->waiting();
    server = listener.accept_within(5);
  }
  ASSERT_GE(server, 0);
  EXPECT_GE(std::chrono::duration<double>(Steady::now() - first_attempt).count(), kReconnect_s);
  EXPECT_EQ(NextNotice(*port), listener.spec() + " linked");
  // The TNC behind may have started afresh: what is written before the
  // station has heard so is dropped, so that its set-up comes first.
  port->write("stale");
  // Taking the flag clears it, and from then on writes go through again.
  EXPECT_TRUE(port->take_relinked());
  EXPECT_FALSE(port->take_relinked());
  port->write("again");
  // "stale" is also five bytes and was written first, so reading exactly "again" shows that it was
  // dropped and not merely delayed.
  EXPECT_EQ(ReadFd(server, 5), "again");
  ::close(server);
}

TEST_F(SerialTcpTest, WhatIsWrittenWhileConnectingWaitsForTheLink) {
  auto port = Open(0.05);
  ASSERT_NE(port, nullptr) << error;
  port->write("\x03\x03\x03");  // before anyone has answered
  port->write("MYCALL W1ABC\r");
  const int server = listener.accept_within(2000);
  ASSERT_GE(server, 0);
  // Three control bytes and thirteen of the command make 16, and they arrive in the order written.
  EXPECT_EQ(ReadFd(server, 16), "\x03\x03\x03MYCALL W1ABC\r");
  EXPECT_EQ(port->take_error(), platform::kNoError);
  EXPECT_FALSE(port->take_relinked()) << "the first link is no reconnect";
  ::close(server);
}

TEST_F(SerialTcpTest, AFirstLinkAfterAFailedAttemptIsAReconnect) {
  // The spec and the number are kept before stop(), because the second listener must come up at
  // the very address the port goes on trying.
  const std::string spec = listener.spec();
  const int number = listener.port();
  listener.stop();
  auto port = platform::OpenSerialPort(spec, 4800, clock, &error, {.reconnect_s = 0.01});
  ASSERT_NE(port, nullptr) << error;
  EXPECT_EQ(NextNotice(*port).rfind(spec + " cannot connect", 0), 0u);
  port->write("MYCALL W1ABC\r");  // lost with the attempt
  // A write after the failed attempt is an error, unlike one made while the first attempt is still
  // under way.
  EXPECT_EQ(port->take_error(), platform::kDeviceIoError);

  Listener again(0, number);
  if (again.port() == 0) GTEST_SKIP() << "the port was taken meanwhile";
  EXPECT_EQ(NextNotice(*port), spec + " linked");
  EXPECT_TRUE(port->take_relinked()) << "what was written before is lost: the station must set the TNC up";
}

TEST_F(SerialTcpTest, ANobodyListeningIsToldOnceAndRetried) {
  const std::string spec = listener.spec();
  listener.stop();
  auto port = platform::OpenSerialPort(spec, 4800, clock, &error, {.reconnect_s = 0.01});
  ASSERT_NE(port, nullptr) << error;  // the TNC server may come later
  EXPECT_EQ(NextNotice(*port).rfind(spec + " cannot connect", 0), 0u);
  // Ten turns of 3 ms span about three retry intervals of 10 ms, so later failures have time to
  // happen and must stay quiet.
  for (int i = 0; i < 10; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
    port->waiting();
  }
  EXPECT_EQ(port->take_notice(), "");
  EXPECT_EQ(port->describe().rfind(spec + " ", 0), 0u);
}

}  // namespace
