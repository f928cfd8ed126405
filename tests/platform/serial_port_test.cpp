/*
 * Checks the receive buffer and the queue of notices that a derived port gets from SerialPort, and
 * the messages for specs that cannot be opened. A test puts text into FakePort's incoming; the
 * next waiting(), read() or lines_received() polls, which passes that text through receive() into
 * the buffer. The buffer keeps the newest 2048 bytes, and take_error() reports an overflow once,
 * until there is a new one. The spec tests use no FakePort: they expect a null port and look for a
 * part of the message.
 */
#include "shared/platform/serial_port.h"

#include <gtest/gtest.h>

#include "shared/platform/clock.h"
#include "shared/platform/error_numbers.h"

namespace {

using platform::SerialPort;

// A port whose device hands over `incoming` at the next poll.
class FakePort : public SerialPort {
 public:
  FakePort() : SerialPort("fake") {}
  void write(std::string_view) override {}
  // Lets a test raise a notice in the way a port does from inside.
  void tell(const std::string& text) { notice(text); }
  std::string incoming;
  int polls = 0;

 protected:
  void poll() override {
    ++polls;
    receive(incoming);
    // Without this the next poll would deliver the same text again. A poll with nothing set passes
    // on an empty string, which adds nothing.
    incoming.clear();
  }
};

// Letters that repeat after 26, so a piece cut at the wrong place can be told from the right one.
// With from set to what was sent before, a new chunk carries the run on: Numbered(1, 2048) gives
// "u", as 2048 % 26 is 20.
std::string Numbered(std::size_t count, std::size_t from = 0) {
  std::string text;
  for (std::size_t i = from; i < from + count; ++i) text += static_cast<char>('a' + i % 26);
  return text;
}

TEST(SerialBufferTest, WaitingAndReadPollTheDeviceFirst) {
  FakePort port;
  port.incoming = "N0CALL>KIVU:>x\r\n";
  EXPECT_EQ(port.waiting(), 16);
  EXPECT_EQ(port.read(6), "N0CALL");
  port.incoming = "more";
  EXPECT_EQ(port.read(100), ">KIVU:>x\r\nmore");
  EXPECT_EQ(port.read(100), "");
  EXPECT_EQ(port.read(-1), "");
  // One waiting() and four reads: the read with a negative count gives no text but polls as well.
  EXPECT_EQ(port.polls, 5);
  EXPECT_EQ(port.take_error(), platform::kNoError);
}

// The lines come in are counted as they arrive, read or not: CR LF ends one,
// empty lines and a line still open are not counted, nor are lines lost to
// an overflow taken back.
TEST(SerialBufferTest, CountsTheLinesThatCameIn) {
  FakePort port;
  port.incoming = "DXNODE>DX:DX de W3LPL: 14025.0\r\n\r\ncmd:";
  EXPECT_EQ(port.lines_received(), 1);
  port.incoming = "\r\nDXNODE>DX:To ALL de K1TTT: hi\rWWV";
  EXPECT_EQ(port.lines_received(), 3);
  port.incoming = std::string(3000, 'x') + "\n";
  EXPECT_EQ(port.lines_received(), 4);
  EXPECT_EQ(port.read(5000).size(), SerialPort::kBufferSize);
  EXPECT_EQ(port.lines_received(), 4);
}

struct OverflowCase {
  const char* name;
  std::vector<std::size_t> chunks;  // sizes delivered in separate polls before any read
};

class SerialOverflowTest : public ::testing::TestWithParam<OverflowCase> {};

TEST_P(SerialOverflowTest, KeepsTheNewest2048AndReports69Once) {
  FakePort port;
  std::string sent;
  for (std::size_t size : GetParam().chunks) {
    // The chunk is added to sent before waiting() polls, because the poll empties incoming.
    port.incoming = Numbered(size, sent.size());
    sent += port.incoming;
    port.waiting();
  }
  EXPECT_EQ(port.waiting(), static_cast<int>(SerialPort::kBufferSize));
  // Asking for 5000 returns what is there, the last 2048 bytes sent. With four chunks of 1000
  // these start at offset 1952. Two of those chunks overflowed the buffer, yet one error is
  // reported.
  EXPECT_EQ(port.read(5000), sent.substr(sent.size() - SerialPort::kBufferSize));
  EXPECT_EQ(port.take_error(), platform::kCommBufferOverflow);
  EXPECT_EQ(port.take_error(), platform::kNoError);
}

INSTANTIATE_TEST_SUITE_P(Chunks, SerialOverflowTest,
                         ::testing::Values(OverflowCase{"OneByteOver", {2049}},
                                           OverflowCase{"FarOver", {10000}},
                                           OverflowCase{"FullThenOne", {2048, 1}},
                                           OverflowCase{"ManySmall", {1000, 1000, 1000, 1000}}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// The limit itself: 2048 bytes fit, and it takes one more to lose something.
TEST(SerialBufferTest, ExactlyFullIsNoOverflow) {
  FakePort port;
  port.incoming = Numbered(SerialPort::kBufferSize);
  EXPECT_EQ(port.waiting(), 2048);
  EXPECT_EQ(port.take_error(), platform::kNoError);
}

TEST(SerialBufferTest, ANewOverflowAfterTheReportIsReportedAgain) {
  FakePort port;
  port.incoming = Numbered(3000);
  port.waiting();
  EXPECT_EQ(port.take_error(), platform::kCommBufferOverflow);
  // Taking the error does not empty the buffer. It still holds 2048 unread bytes, so a single one
  // more overflows it again.
  port.incoming = "x";
  port.waiting();
  EXPECT_EQ(port.take_error(), platform::kCommBufferOverflow);
}

TEST(SerialBufferTest, NoticesComeOnceEachInOrder) {
  FakePort port;
  port.tell("first");
  port.tell("second");
  EXPECT_EQ(port.take_notice(), "first");
  EXPECT_EQ(port.take_notice(), "second");
  // An empty string means that no notice is left, which is what loops that empty the queue stop
  // at.
  EXPECT_EQ(port.take_notice(), "");
}

struct BadSpecCase {
  const char* spec;
  const char* message_part;
};

class SerialBadSpecTest : public ::testing::TestWithParam<BadSpecCase> {};

TEST_P(SerialBadSpecTest, GivesNoPortAndAClearMessage) {
  platform::Clock clock = platform::Clock::Simulated(0);
  std::string error;
  EXPECT_EQ(platform::OpenSerialPort(GetParam().spec, 4800, clock, &error), nullptr);
  EXPECT_NE(error.find(GetParam().message_part), std::string::npos) << error;
  // The message has to stay on one line, whatever the spec contains.
  EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
}

// /dev/null can be opened but is no serial line, while the missing path gives the system's own
// reason. Port 0, 70000 and "80x" share one message that names the range. An option given twice is
// refused, so neither value is quietly preferred.
INSTANTIATE_TEST_SUITE_P(
    Specs, SerialBadSpecTest,
    ::testing::Values(BadSpecCase{"COM1", "not a serial device"}, BadSpecCase{"", "not a serial device"},
                      BadSpecCase{"/dev/null", "/dev/null: not a serial device"},
                      BadSpecCase{"/nonexistent/ttyUSB9", "/nonexistent/ttyUSB9: No such file"},
                      BadSpecCase{"tcp:127.0.0.1", "tcp:HOST:PORT"},
                      BadSpecCase{"tcp::8001", "tcp:HOST:PORT"}, BadSpecCase{"tcp:127.0.0.1:0", "1-65535"},
                      BadSpecCase{"tcp:127.0.0.1:70000", "1-65535"},
                      BadSpecCase{"tcp:127.0.0.1:80x", "1-65535"}, BadSpecCase{"sim:", "sim:FILE"},
                      BadSpecCase{"sim:x.log?tx=", "transcript"},
                      BadSpecCase{"dxcluster:127.0.0.1", "dxcluster:HOST:PORT"},
                      BadSpecCase{"dxcluster:127.0.0.1:0", "1-65535"},
                      BadSpecCase{"dxcluster:127.0.0.1:7300?call=", "not a call sign"},
                      BadSpecCase{"dxcluster:127.0.0.1:7300?call=W1\rX", "not a call sign"},
                      BadSpecCase{"dxcluster:127.0.0.1:7300?pass=x", "unknown or repeated option"},
                      BadSpecCase{"dxcluster:127.0.0.1:7300?call=W1A&call=W1B", "unknown or repeated option"}));

}  // namespace
