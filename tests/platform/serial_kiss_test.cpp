// kiss-tcp: and kiss: ports against a modem played here: the TNC dialogue is
// answered in the program and never reaches the modem, converse lines go out
// as UI frames, heard frames come in as monitor lines, and everything that is
// no good UI frame is counted and dropped without a line.  Last, a station on
// a simulated clock keeping step with the KISS simulator.
#include <gtest/gtest.h>

#include <atomic>
#include <sstream>
#include <thread>

#include "shared/platform/ax25.h"
#include "shared/platform/clock.h"
#include "shared/platform/error_numbers.h"
#include "shared/platform/kiss.h"
#include "shared/platform/kiss_simulator.h"
#include "shared/platform/serial_kinds.h"
#include "shared/platform/serial_port.h"
#include "tests/platform/tcp_listener.h"

namespace {

using platform::SerialPort;
using namespace platform::testing;
namespace ax25 = platform::ax25;
namespace kiss = platform::kiss;

// Ctrl-C brings the TNC to its command mode and conv leaves it again, so conv has to come last:
// lines written after it are packet text. The call and path given here are the ones the expected
// frames carry.
constexpr const char* kSetUp = "\x03MYCALL N0CALL-7\rUN KIVU VIA RELAY,WIDE2-1\rMYA RELAY\rconv\r";

// Builds what a modem would send for a heard packet: the line is parsed, encoded as AX.25 and
// wrapped as a KISS data frame for port 0. It uses the program's own encoders, which could hide an
// error made alike in both directions, so the dialogue test compares with bytes written out by
// hand.
std::string DataFrame(const std::string& monitor_line) {
  ax25::UiFrame frame;
  EXPECT_TRUE(ax25::ParseMonitorLine(monitor_line, &frame)) << monitor_line;
  return kiss::Encode({0, kiss::Command::kData, ax25::Encode(frame)});
}

// Takes int because a list of char would refuse values such as 0xC0 where char is signed.
std::string Raw(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out.push_back(static_cast<char>(v));
  return out;
}

// Each test starts with the link up and its notice already taken, so the notices a test reads are
// those it caused itself. Nothing has been written to the TNC yet; a test that needs a call or a
// path sends kSetUp first.
class SerialKissTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(listener.port(), 0);
    port = platform::OpenSerialPort("kiss-tcp:127.0.0.1:" + std::to_string(listener.port()), 9600, clock, &error,
                                    {.reconnect_s = 0.05});
    ASSERT_NE(port, nullptr) << error;
    // This works without polling the port, because opening it has already started the connection.
    modem = listener.accept_within(2000);
    ASSERT_GE(modem, 0);
    ASSERT_EQ(NextNotice(*port), "KISS tcp:127.0.0.1:" + std::to_string(listener.port()) + " linked");
  }
  void TearDown() override {
    // TearDown() also runs when SetUp() fails, and one test closes the modem itself; -1 marks both
    // cases.
    if (modem >= 0) ::close(modem);
  }
  Listener listener;
  platform::Clock clock = platform::Clock::Real();
  std::string error;
  std::unique_ptr<SerialPort> port;
  int modem = -1;
};

TEST_F(SerialKissTest, TheDialogueIsAnsweredHereAndConverseLinesGoOutAsUiFrames) {
  port->write(kSetUp);
  const std::string answers = Drain(*port);
  EXPECT_NE(answers.find("cmd:"), std::string::npos) << answers;
  EXPECT_NE(answers.find("MYCALL N0CALL-7"), std::string::npos) << "commands are echoed: " << answers;
  // A poll() result of 0 is a timeout: for 100 ms there was neither data nor a hang-up.
  pollfd ready{modem, POLLIN, 0};
  EXPECT_EQ(::poll(&ready, 1, 100), 0) << "nothing of the dialogue reaches the modem";

  port->write(">Startup.\r");
  // AX.25 sends address characters shifted left by one bit: 'K' is 0x4B and goes out as 0x96, and
  // the padding space 0x20 as 0x40. The seventh byte holds the SSID, shifted likewise: 7 gives
  // 0x60 + 0x0E = 0x6E. For WIDE2-1 it is 0x60 + 0x02, plus the low bit that marks the last
  // address, so 0x63. 0x03 and 0xF0 are control and protocol of a UI frame, and 0xC0 bounds the
  // KISS frame. The carriage return that ended the converse line is not sent.
  const std::string expected = Raw({0xC0, 0x00, 0x96, 0x92, 0xAC, 0xAA, 0x40, 0x40, 0xE0,  // KIVU
                                    0x9C, 0x60, 0x86, 0x82, 0x98, 0x98, 0x6E,              // N0CALL-7
                                    0xA4, 0x8A, 0x98, 0x82, 0xB2, 0x40, 0x60,              // RELAY
                                    0xAE, 0x92, 0x88, 0x8A, 0x64, 0x40, 0x63,              // WIDE2-1, last
                                    0x03, 0xF0}) +
                               ">Startup." + Raw({0xC0});
  EXPECT_EQ(ReadFd(modem, expected.size()), expected);
}

TEST_F(SerialKissTest, HeardUiFramesBecomeMonitorLines) {
  // Both frames go in one send and have to come out as two lines. The '*' behind RELAY, for a
  // repeater that has already passed the packet on, must survive the way through the frame. No
  // set-up was written, so frames are shown from the start.
  Send(modem, DataFrame("W0BBB-9>KIVU,RELAY*,WIDE2-1:!3938.40N/10457.80W>090/045") +
                  DataFrame("KB0AAA>BEACON:>status"));
  EXPECT_EQ(Drain(*port), "W0BBB-9>KIVU,RELAY*,WIDE2-1:!3938.40N/10457.80W>090/045\r\nKB0AAA>BEACON:>status\r\n");
}

TEST_F(SerialKissTest, MonitorOffSilencesTheHeardFrames) {
  port->write("\x03MONITOR OFF\rconv\r");
  // Takes the TNC's answers away, so that the empty read at the end speaks for the heard frame
  // alone.
  Drain(*port);
  Send(modem, DataFrame("KB0AAA>BEACON:>status"));
  EXPECT_EQ(Drain(*port), "");
}

TEST_F(SerialKissTest, BadInputIsCountedAndDroppedNeverALine) {
  const std::string kivu = Raw({0x96, 0x92, 0xAC, 0xAA, 0x40, 0x40, 0xE0});
  // The last byte, 0x61, has the low bit set: the source ends the address list, and the control
  // byte may follow at once.
  const std::string source = Raw({0x9C, 0x60, 0x86, 0x82, 0x98, 0x98, 0x61});
  // One input for each kind of drop that describe() lists below. The 26 bytes before the first
  // 0xC0 belong to no frame and count as stray. The one-byte frame and the source cut to 5 bytes
  // make the "2 truncated". An address byte of 0x02 shifts back to 0x01, which is not printable.
  // The text with a carriage return would hand the station a second line, "EVIL>KIVU:>b", as if it
  // had been heard. The TXDELAY frame is no data, so it gives no line and is not counted either.
  const std::string bad =
      std::string("garbage before any frame\x01\x02", 26) +
      Raw({0xC0, 0x00, 'x', 0xC0}) +                                                  // a 1-byte frame
      Raw({0xC0, 0x00}) + kivu + source + Raw({0x03, 0xF0}) + "cut" + Raw({0xDB, 0xC0}) +  // FESC at the end
      Raw({0xC0, 0x00}) + std::string(100 * 1024, 'A') + Raw({0xC0}) +                // 100 KiB
      kiss::Encode({0, kiss::Command::kData, Raw({0x02, 0x92, 0xAC, 0xAA, 0x40, 0x40, 0xE0}) + source +
                                                 Raw({0x03, 0xF0}) + "ctl"}) +           // non-printable address
      kiss::Encode({0, kiss::Command::kData, kivu + source + Raw({0x3F})}) +            // not UI
      kiss::Encode({0, kiss::Command::kData, kivu + source.substr(0, 5)}) +             // truncated
      kiss::Encode({0, kiss::Command::kData, kivu + source + Raw({0x03, 0xF0}) + "a\rEVIL>KIVU:>b"}) +
      kiss::Encode({0, kiss::Command::kTxDelay, Raw({40})}) + DataFrame("KB0AAA>BEACON:>after the garbage");
  Send(modem, bad);
  EXPECT_EQ(Drain(*port, 300), "KB0AAA>BEACON:>after the garbage\r\n");
  // The first drop is told at once; the station is not flooded with more.
  const std::string spec = "kiss-tcp:127.0.0.1:" + std::to_string(listener.port());
  // rfind(..., 0) == 0 means "starts with". Only the start is compared here; the full counts are
  // checked through describe().
  EXPECT_EQ(port->take_notice().rfind(spec + ": dropped so far: 26 stray bytes", 0), 0u);
  EXPECT_EQ(port->take_notice(), "");
  EXPECT_EQ(port->describe(), spec + ": TNC in the program on the KISS link tcp:127.0.0.1:" +
                                  std::to_string(listener.port()) +
                                  " linked, dropped so far: 26 stray bytes; frames: 1 bad address, 1 bad escape, "
                                  "1 line break in the text, 1 not UI, 1 over 2048 bytes, 2 truncated");
}

TEST_F(SerialKissTest, AModemThatGoesAwayIsToldAndTheLinkComesBack) {
  ::close(modem);
  // Tells both the loop below and TearDown() that no connection is open.
  modem = -1;
  EXPECT_EQ(NextNotice(*port).rfind("KISS tcp:127.0.0.1:" + std::to_string(listener.port()) + " link lost", 0), 0u);
  // The port reconnects while it is polled, so polling and accepting take turns until the new
  // connection is there.
  for (const auto until = Steady::now() + kPatience; modem < 0 && Steady::now() < until;) {
    port->waiting();
    modem = listener.accept_within(5);
  }
  ASSERT_GE(modem, 0);
  EXPECT_EQ(NextNotice(*port), "KISS tcp:127.0.0.1:" + std::to_string(listener.port()) + " linked");
  EXPECT_FALSE(port->take_relinked()) << "the TNC is ours and remembers its set-up";
  port->write(kSetUp);
  port->write("again\r");
  // The text follows 0xC0, the command byte, four addresses of 7 bytes and the two bytes 0x03
  // 0xF0: 1 + 1 + 28 + 2 = 32. With the 5 letters and the closing 0xC0 the frame is 38 bytes.
  // Finding the text at 32 shows that nothing else was sent ahead of it.
  EXPECT_EQ(ReadFd(modem, 38).find("again"), 32u) << "the first frame after the link came back";
}

TEST(SerialKissSpecTest, BadSpecsAreRefusedWithAMessage) {
  platform::Clock clock = platform::Clock::Real();
  std::string error;
  // With no device named, the message has to show the form that is wanted.
  EXPECT_EQ(platform::OpenSerialPort("kiss:", 9600, clock, &error), nullptr);
  EXPECT_NE(error.find("kiss:DEVICE"), std::string::npos) << error;
  EXPECT_EQ(platform::OpenSerialPort("kiss:ttyUSB0", 9600, clock, &error), nullptr);
  EXPECT_NE(error.find("device path"), std::string::npos) << error;
  EXPECT_EQ(platform::OpenSerialPort("kiss-tcp:127.0.0.1:99999", 9600, clock, &error), nullptr);
  EXPECT_EQ(platform::OpenSerialPort("kiss-tcp:127.0.0.1:8001?nonsense=1", 9600, clock, &error), nullptr);
  EXPECT_NE(error.find("unknown option \"nonsense\""), std::string::npos) << error;
}

// kiss: on a serial device: the far end is the master of a pseudo-terminal.
TEST(SerialKissDeviceTest, ASerialKissModemAtTheConfiguredBaud) {
  platform::Clock clock = platform::Clock::Real();
  std::string error;
  auto modem = platform::OpenSerialPort("pty", 9600, clock, &error);
  ASSERT_NE(modem, nullptr) << error;
  // The two ends are opened at different rates and still understand each other, as a
  // pseudo-terminal has no line speed of its own.
  auto port = platform::OpenSerialPort("kiss:" + modem->device_path(), 4800, clock, &error);
  ASSERT_NE(port, nullptr) << error;
  EXPECT_TRUE(port->set_baud(1200));
  // 1234 is no standard rate, so the port has to refuse it and not pick one nearby.
  EXPECT_FALSE(port->set_baud(1234));
  EXPECT_EQ(port->device_path(), modem->device_path());
  port->write(std::string(kSetUp) + ">on the pty\r");
  const std::string frame = DataFrame("N0CALL-7>KIVU,RELAY,WIDE2-1:>on the pty");
  EXPECT_EQ(ReadPort(*modem, frame.size()), frame);
  // The answers to the set-up are still waiting in the port and would otherwise stand in front of
  // the heard line.
  Drain(*port);
  modem->write(DataFrame("KB0AAA>BEACON:>heard on the pty"));
  EXPECT_EQ(Drain(*port), "KB0AAA>BEACON:>heard on the pty\r\n");
}

// The KISS simulator on a thread, serving one connection on real time.
class SimulatorThread {
 public:
  SimulatorThread(const std::string& replay, Listener& listener)
      : sim_(platform::TncEmulator::ParseReplay(replay), &transcript_, nullptr), listener_(listener) {
    // Started in the constructor's body, when the members that run() uses have all been built.
    thread_ = std::thread([this] { run(); });
  }
  ~SimulatorThread() {
    // run() looks at stop_ after a wait of at most 5 ms in poll(), so the join is short once a
    // connection has come; before that it may last as long as the accept. The join has to come
    // before the members that the thread uses are destroyed.
    stop_ = true;
    thread_.join();
  }
  std::string transcript() {
    // The simulator writes to the stream on its own thread, so the copy is made under the same
    // lock that run() holds around the simulator.
    std::lock_guard<std::mutex> hold(lock_);
    return transcript_.str();
  }

 private:
  void run() {
    const int fd = listener_.accept_within(2000);
    if (fd < 0) return;
    const auto start = Steady::now();
    // Seconds since the connection was accepted, not since the test began, so a slow start does
    // not use up the replay's times.
    const auto now = [&] { return std::chrono::duration<double>(Steady::now() - start).count(); };
    {
      std::lock_guard<std::mutex> hold(lock_);
      sim_.linked(now());
    }
    while (!stop_) {
      pollfd ready{fd, POLLIN, 0};
      ::poll(&ready, 1, 5);
      char chunk[4096];
      const ssize_t n = (ready.revents & POLLIN) ? ::recv(fd, chunk, sizeof chunk, 0) : 0;
      // Readable with nothing to read means that the port has closed the link, or that it failed;
      // the thread then ends without waiting for stop_.
      if ((ready.revents & POLLIN) && n <= 0) break;
      std::string out;
      {
        std::lock_guard<std::mutex> hold(lock_);
        // Called on each round, with empty input when nothing came, because the simulator also has
        // lines that fall due by time alone. The sending is done after the lock is released, so a
        // slow socket does not hold up transcript().
        sim_.input(std::string_view(chunk, static_cast<std::size_t>(std::max<ssize_t>(n, 0))), now());
        out = sim_.output(now());
      }
      Send(fd, out);
    }
    ::close(fd);
  }
  // Declared before sim_, which is built with a pointer to it and so must also be destroyed first.
  std::ostringstream transcript_;
  platform::KissSimulator sim_;
  Listener& listener_;
  std::mutex lock_;
  std::atomic<bool> stop_ = false;
  std::thread thread_;
};

// The clock goes 0, 1, 2, 3.4, 3.5 and 30. The line for @1 is there at 1; the packet written at 2
// is repeated at 3.5 and not yet at 3.4; the last step, 3.5 + 26.5, reaches @30. Each time a
// single read has to be enough, without a waiting loop, so read() may not return before the far
// end has caught up with the port's clock.
TEST(SerialKissStepTest, ASimulatedClockIsFollowedStepByStep) {
  Listener listener;
  SimulatorThread sim("@1 KB0AAA>KIVU:>one\n@30 KB0AAA>KIVU:>thirty\n", listener);
  platform::Clock clock = platform::Clock::Simulated(0);
  std::string error;
  auto port = platform::OpenSerialPort("kiss-tcp:127.0.0.1:" + std::to_string(listener.port()), 9600, clock, &error);
  ASSERT_NE(port, nullptr) << error;
  port->write("\x03MYCALL N0CALL\rUN KIVU VIA RELAY\rconv\r");
  // Throws away the answers to the set-up; the next read shows that nothing else is due at time 0.
  port->read(SerialPort::kBufferSize);
  EXPECT_EQ(port->read(SerialPort::kBufferSize), "");
  clock.advance(1.0);
  EXPECT_EQ(port->read(SerialPort::kBufferSize), "KB0AAA>KIVU:>one\r\n");
  clock.advance(1.0);
  port->write(">at two\r");
  clock.advance(1.4);
  EXPECT_EQ(port->read(SerialPort::kBufferSize), "");
  clock.advance(0.1);
  EXPECT_EQ(port->read(SerialPort::kBufferSize), "N0CALL>KIVU,RELAY*:>at two\r\n") << "heard back 1.5 s later";
  clock.advance(26.5);
  EXPECT_EQ(port->read(SerialPort::kBufferSize), "KB0AAA>KIVU:>thirty\r\n");
  // The transmission is logged with the time of the write, 2.0, not with that of the repeat.
  EXPECT_EQ(sim.transcript(), "@2.0 TX N0CALL>KIVU,RELAY:>at two\n");
  std::string notices;
  for (std::string n = port->take_notice(); !n.empty(); n = port->take_notice()) notices += n + "\n";
  EXPECT_EQ(notices.find("keeping step"), std::string::npos) << notices;
}

TEST(SerialKissStepTest, AStationOnARealClockLetsTheSimulatorRunOnRealTime) {
  Listener listener;
  SimulatorThread sim("@0.2 KB0AAA>KIVU:>soon\n", listener);
  platform::Clock clock = platform::Clock::Real();
  std::string error;
  auto port = platform::OpenSerialPort("kiss-tcp:127.0.0.1:" + std::to_string(listener.port()), 9600, clock, &error);
  ASSERT_NE(port, nullptr) << error;
  std::string heard;
  // Here time passes by itself, so the test has to keep reading. The loop ends at the first text,
  // which is expected to be the whole line.
  for (const auto until = Steady::now() + kPatience; heard.empty() && Steady::now() < until;) {
    heard = port->read(SerialPort::kBufferSize);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(heard, "KB0AAA>KIVU:>soon\r\n");
}

}  // namespace
