// The start-up sequence reaching a real pseudo-terminal: the test plays the
// program on the other side of a "pty" port, as tools/tncsim or a terminal
// program would.
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "kivu/station/serial_ports.h"
#include "kivu/station/tnc_mode.h"
#include "tests/kivu/station_fixture.h"

namespace kivu {
namespace {

constexpr auto kPatience = std::chrono::seconds(2);

// Everything the other side reads until text has come or patience ran out.
std::string ReadUntil(int fd, const std::string& text) {
  std::string got;
  const auto until = std::chrono::steady_clock::now() + kPatience;
  while (got.find(text) == std::string::npos && std::chrono::steady_clock::now() < until) {
    pollfd ready{fd, POLLIN, 0};
    if (::poll(&ready, 1, 10) <= 0) continue;
    char chunk[256];
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n > 0) got.append(chunk, static_cast<std::size_t>(n));
  }
  return got;
}

// Reads what has come, until the line has been quiet for a moment.
void Drain(int fd) {
  char chunk[256];
  pollfd ready{fd, POLLIN, 0};
  while (::poll(&ready, 1, 50) > 0 && ::read(fd, chunk, sizeof chunk) > 0) {
  }
}

class SerialPortsPtyTest : public testing::StationTest {
 protected:
  SerialPortsPtyTest() { st().tables.PosList[0].assign("N0CALL-9  @221200z3944.50N/10459.20W>"); }
  ~SerialPortsPtyTest() override {
    if (other_side_ >= 0) ::close(other_side_);
  }
  // A "pty" port on COM1 and our end of it.
  bool OpenPty() {
    std::string error;
    devices().ports[0] = platform::OpenSerialPort("pty", 4800, devices().clock, &error);
    if (!devices().ports[0]) return false;
    other_side_ = ::open(devices().ports[0]->device_path().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    return other_side_ >= 0;
  }
  int other_side_ = -1;
};

// The hand-shake every transmission uses, after the ports are open.
TEST_F(SerialPortsPtyTest, TheHandShakeAfterOpeningReachesTheOtherSide) {
  ASSERT_TRUE(OpenPty()) << "no pseudo-terminals here";
  st().settings.TncBaud = "9600";
  ASSERT_EQ(::write(other_side_, "junk before start\r\n", 19), 19);
  OpenPorts(st());
  EXPECT_EQ(st().serial.TncDeviceName, "COM1:9600,N,8,1,CS0,DS0,CD0");
  EXPECT_EQ(devices().ports[0]->waiting(), 0) << "what the TNC said before is flushed";
  Drain(other_side_);  // whatever the initialisation sent
  ASSERT_EQ(::write(other_side_, "cmd:", 4), 4);
  TncCommandMode(st());
  TncConverse(st());
  const std::string got = ReadUntil(other_side_, "conv\r");
  EXPECT_TRUE(got.starts_with("\x03")) << got;
  for (const char* line : {"MYCALL N0CALL-9\r", "D\r", "UN KIVU VIA RELAY,WIDE\r", "conv\r"})
    EXPECT_NE(got.find(line), std::string::npos) << line << " in " << got;
}

TEST_F(SerialPortsPtyTest, TheTncInitialisationReachesTheOtherSide) {
  ASSERT_TRUE(OpenPty()) << "no pseudo-terminals here";
  std::filesystem::create_directories(dir() / "SYSTEM");
  std::ofstream(dir() / "SYSTEM" / "initTAPR.tnc") << "* monitor everything\r\nMONITOR ON\r\nMRPT ON\r\n";
  OpenPorts(st());
  const std::string got = ReadUntil(other_side_, "conv\r");
  EXPECT_TRUE(got.starts_with("\x03\x03\x03")) << got;
  std::size_t at = 0;
  for (const char* line : {"MONITOR ON\r", "MRPT ON\r", "UN KIVU VIA RELAY,WIDE\r", "MYCALL N0CALL-9\r",
                           "MYA RELAY\r", "conv\r"}) {
    const std::size_t found = got.find(line, at);
    ASSERT_NE(found, std::string::npos) << line << " after position " << at << " in " << got;
    at = found;
  }
  EXPECT_EQ(got.find("monitor everything"), std::string::npos) << "comment lines are not sent";
}

}  // namespace
}  // namespace kivu
