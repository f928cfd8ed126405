// Ports on real pseudo-terminals: a device path opened on the slave side of a
// pair made here, and the "pty" kind that makes its own pair for another
// program.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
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
using platform::testing::ReadFd;
using platform::testing::ReadPort;
// Bytes that a cooked terminal would translate, swallow or act on.
const std::string kAwkwardBytes = std::string("A>B:x\r\n\x03\x11\x13\x7f\x00\xff", 12);

// The master side of a pty pair; the slave path is for the port under test.
struct PtyPair {
  PtyPair() {
    master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return;
    slave_path = ptsname(master);
  }
  ~PtyPair() { close_master(); }
  void close_master() {
    if (master >= 0) ::close(master);
    master = -1;
  }
  int master = -1;
  std::string slave_path;
};

void WriteFd(int fd, const std::string& text) {
  ASSERT_EQ(::write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
}

void MakeRaw(int fd) {
  termios mode{};
  ASSERT_EQ(tcgetattr(fd, &mode), 0);
  cfmakeraw(&mode);
  ASSERT_EQ(tcsetattr(fd, TCSANOW, &mode), 0);
}

class SerialPtyTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(pair.slave_path.empty()) << "no pseudo-terminals here"; }
  std::unique_ptr<SerialPort> Open(const std::string& spec, int baud = 4800,
                                   const platform::SerialRetry& retry = {}) {
    return platform::OpenSerialPort(spec, baud, clock, &error, retry);
  }
  PtyPair pair;
  platform::Clock clock = platform::Clock::Simulated(0);
  std::string error;
};

TEST_F(SerialPtyTest, ADevicePathCarriesBytesBothWaysUntouched) {
  auto port = Open(pair.slave_path);
  ASSERT_NE(port, nullptr) << error;
  EXPECT_GE(port->wait_fd(), 0);
  WriteFd(pair.master, kAwkwardBytes);
  EXPECT_EQ(ReadPort(*port, kAwkwardBytes.size()), kAwkwardBytes);
  port->write(kAwkwardBytes);
  EXPECT_EQ(ReadFd(pair.master, kAwkwardBytes.size()), kAwkwardBytes);
  EXPECT_TRUE(port->tx_empty());
  EXPECT_EQ(port->take_error(), platform::kNoError);
  EXPECT_EQ(port->device_path(), pair.slave_path);
}

TEST_F(SerialPtyTest, ModemLinesOnAPtyAreKeptInSoftwareWithoutError) {
  auto port = Open(pair.slave_path);
  ASSERT_NE(port, nullptr) << error;
  // A pseudo-terminal has no modem lines: said once, at the first try.
  EXPECT_EQ(port->take_notice(),
            pair.slave_path + ": no modem-control lines; DTR/RTS kept in software, DSR reads off");
  EXPECT_TRUE(port->dtr());  // raised at open, as a COM port opens
  EXPECT_TRUE(port->rts());
  port->set_dtr(false);
  port->set_rts(false);
  EXPECT_FALSE(port->dtr());
  EXPECT_FALSE(port->rts());
  port->set_dtr(true);
  EXPECT_TRUE(port->dtr());
  EXPECT_FALSE(port->dsr());
  EXPECT_FALSE(port->has_dsr()) << "DSR off on a pty is no signal";
  EXPECT_EQ(port->take_error(), platform::kNoError);
  EXPECT_EQ(port->take_notice(), "");
  WriteFd(pair.master, "still fine");
  EXPECT_EQ(ReadPort(*port, 10), "still fine");
}

TEST_F(SerialPtyTest, TheBaudRateChangesOnTheOpenDevice) {
  auto port = Open(pair.slave_path, 4800);
  ASSERT_NE(port, nullptr) << error;
  termios mode{};
  ASSERT_TRUE(port->set_baud(1200));
  ASSERT_EQ(tcgetattr(pair.master, &mode), 0);
  EXPECT_EQ(cfgetospeed(&mode), B1200);
  EXPECT_EQ(port->describe(), pair.slave_path + " at 1200 baud");
  EXPECT_FALSE(port->set_baud(4801));  // not a rate the line runs at: the old one stays
  EXPECT_FALSE(port->set_baud(0));
  ASSERT_EQ(tcgetattr(pair.master, &mode), 0);
  EXPECT_EQ(cfgetospeed(&mode), B1200);
  WriteFd(pair.master, "after");
  EXPECT_EQ(ReadPort(*port, 5), "after");
}

TEST_F(SerialPtyTest, OtherPortKindsAcceptAnyRate) {
  auto pty = Open("pty");
  ASSERT_NE(pty, nullptr) << error;
  EXPECT_TRUE(pty->set_baud(1200));
  EXPECT_TRUE(pty->set_baud(4801));
  EXPECT_FALSE(pty->set_baud(-5));
}

TEST_F(SerialPtyTest, AnUnsupportedBaudRateIsRefused) {
  EXPECT_EQ(Open(pair.slave_path, 4801), nullptr);
  EXPECT_EQ(error, pair.slave_path + ": unsupported baud rate 4801");
  EXPECT_NE(Open(pair.slave_path, 1200), nullptr) << error;
}

TEST_F(SerialPtyTest, AVanishedDeviceIsReportedOnceAndTheLoopGoesOn) {
  // The device is opened through a name of its own, which goes with it: the
  // pty number itself may soon belong to another program's new pty.
  char dir_template[] = "/tmp/kivu-vanish-XXXXXX";
  const std::string dir = mkdtemp(dir_template);
  const std::string device = dir + "/ttyUSB0";
  ASSERT_EQ(::symlink(pair.slave_path.c_str(), device.c_str()), 0);
  auto port = Open(device, 4800, {.reconnect_s = 0.01, .reopen_s = 0.01});
  ASSERT_NE(port, nullptr) << error;
  port->take_notice();  // no modem-control lines on a pty
  pair.close_master();  // as when a USB adapter is pulled
  ::unlink(device.c_str());
  ::rmdir(dir.c_str());
  const auto until = std::chrono::steady_clock::now() + kPatience;
  int error_number = 0;
  while (error_number == 0 && std::chrono::steady_clock::now() < until) {
    port->waiting();
    error_number = port->take_error();
  }
  EXPECT_EQ(error_number, platform::kDeviceIoError);
  EXPECT_NE(port->take_notice().find(device + " lost"), std::string::npos);
  for (int i = 0; i < 20; ++i) {  // reopening keeps failing, quietly
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_EQ(port->waiting(), 0);
    port->write("dropped");
  }
  EXPECT_EQ(port->take_error(), platform::kNoError);
  EXPECT_EQ(port->take_notice(), "");
  EXPECT_EQ(port->wait_fd(), -1);
}

TEST_F(SerialPtyTest, ThePtyKindNamesItsSlaveAndOutlivesTheOtherProgram) {
  auto port = Open("pty");
  ASSERT_NE(port, nullptr) << error;
  const std::string notice = port->take_notice();
  ASSERT_EQ(notice, "pty: open " + port->device_path());
  EXPECT_EQ(port->describe(), notice);
  for (int round = 0; round < 2; ++round) {  // the other program comes, goes and comes back
    const int other = ::open(port->device_path().c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(other, 0);
    MakeRaw(other);
    port->write(kAwkwardBytes);
    EXPECT_EQ(ReadFd(other, kAwkwardBytes.size()), kAwkwardBytes) << round;
    WriteFd(other, "N0CALL>KIVU:>back\r\n");
    EXPECT_EQ(ReadPort(*port, 19), "N0CALL>KIVU:>back\r\n") << round;
    ::close(other);
    EXPECT_EQ(port->waiting(), 0);
    EXPECT_EQ(port->take_error(), platform::kNoError) << round;
  }
  EXPECT_EQ(port->take_notice(), "");
}

}  // namespace
