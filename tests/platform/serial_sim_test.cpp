// The sim: port: the TNC emulator reached through OpenSerialPort, on a
// simulated station clock.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "shared/platform/clock.h"
#include "shared/platform/serial_port.h"
#include "tests/file_text.h"

namespace {

namespace fs = std::filesystem;
using platform::SerialPort;

const std::string kFixture = std::string(KIVU_SOURCE_DIR) + "/tests/platform/fixtures/tnc_replay.log";

using testfiles::ReadFile;

class SerialSimTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = fs::path(::testing::TempDir()) / ("kivu-sim-" + std::to_string(::getpid()) + "-" + test->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::int64_t start = 0;
    ASSERT_TRUE(platform::Clock::ParseStart("2026-12-22T12:00:00", &start));
    clock = platform::Clock::Simulated(start);
  }
  void TearDown() override { fs::remove_all(dir); }
  std::unique_ptr<SerialPort> Open(const std::string& spec) {
    return platform::OpenSerialPort(spec, 4800, clock, &error);
  }
  fs::path dir;
  platform::Clock clock = platform::Clock::Simulated(0);
  std::string error;
};

TEST_F(SerialSimTest, ReplaysTheFileOnTheStationClock) {
  auto port = Open("sim:" + kFixture + "?tx=" + (dir / "run.tx").string());
  ASSERT_NE(port, nullptr) << error;
  EXPECT_EQ(port->wait_fd(), -1);
  EXPECT_EQ(port->waiting(), 0);
  clock.advance(1.0);
  EXPECT_EQ(port->read(100), "N0ONE>KIVU:>first, untimed\r\n");
  clock.advance(2.5);
  EXPECT_EQ(port->read(200),
            "W1ABC>KIVU,WIDE*:!4237.14N/07120.83W-Home\r\n"
            "K1XYZ-9>KIVU,RELAY*,WIDE:>untimed after 2.5\r\n");
  EXPECT_EQ(port->take_notice(), "");
}

TEST_F(SerialSimTest, TheDialogueGoesToTheTranscriptWithItsTimes) {
  const fs::path tx = dir / "dialogue.tx";
  auto port = Open("sim:" + kFixture + "?tx=" + tx.string());
  ASSERT_NE(port, nullptr) << error;
  clock.advance(12.3);
  port->read(1000);  // the replay so far
  port->write("\x03");
  EXPECT_EQ(port->read(100), "cmd:\r\n");
  port->write("MYCALL KB1XYZ\r");
  EXPECT_EQ(port->read(100), "MYCALL KB1XYZ\r\ncmd:\r\n");
  port->write("UN KIVU VIA RELAY,WIDE\r");
  port->read(100);
  clock.advance(1.7);
  port->write("CONV\r>Startup.\r");
  EXPECT_EQ(port->read(100), "CONV\r\n");
  clock.advance(1.5);
  EXPECT_EQ(port->read(100), "KB1XYZ>KIVU,RELAY*,WIDE:>Startup.\r\n");
  EXPECT_EQ(ReadFile(tx),
            "@12.3 CMD MYCALL KB1XYZ\n"
            "@12.3 CMD UN KIVU VIA RELAY,WIDE\n"
            "@14.0 CMD CONV\n"
            "@14.0 TX KB1XYZ>KIVU,RELAY,WIDE:>Startup.\n");
}

TEST_F(SerialSimTest, TheTranscriptDefaultsToTheReplayFileNamePlusTx) {
  const fs::path replay = dir / "traffic.log";
  std::ofstream(replay) << "@1 W1ABC>KIVU:>hi\n";
  auto port = Open("sim:" + replay.string());
  ASSERT_NE(port, nullptr) << error;
  port->write("\x03MY\r");
  EXPECT_EQ(ReadFile(dir / "traffic.log.tx"), "@0.0 CMD MY\n");
}

// A mistyped replay file is refused, and no transcript appears beside it.
TEST_F(SerialSimTest, AMissingReplayFileIsRefusedAndWritesNoTranscript) {
  const fs::path replay = dir / "nothing.log";
  EXPECT_EQ(Open("sim:" + replay.string()), nullptr);
  EXPECT_NE(error.find("no replay file " + replay.string()), std::string::npos) << error;
  EXPECT_FALSE(fs::exists(dir / "nothing.log.tx"));
  EXPECT_EQ(Open("sim:" + dir.string()), nullptr) << "a directory is no replay file";
}

TEST_F(SerialSimTest, AnEmptyReplayIsNothingHeard) {
  auto port = Open("sim:/dev/null?tx=" + (dir / "tx.log").string());
  ASSERT_NE(port, nullptr) << error;
  clock.advance(100);
  EXPECT_EQ(port->waiting(), 0);
  port->write("\x03");
  EXPECT_EQ(port->read(10), "cmd:\r\n");
}

TEST_F(SerialSimTest, AnUnwritableTranscriptIsToldAndTheTncStillWorks) {
  auto port = Open("sim:" + kFixture + "?tx=" + (dir / "no-such-dir" / "x.tx").string());
  ASSERT_NE(port, nullptr) << error;
  EXPECT_NE(port->take_notice().find("cannot write the transcript"), std::string::npos);
  port->write("\x03");
  EXPECT_EQ(port->read(10), "cmd:\r\n");
}

}  // namespace

namespace {

// The shared TNC/GPS port: with DTR off the switch is on the GPS side and the
// TNC is not heard; what it said meanwhile comes when DTR is back.
TEST_F(SerialSimTest, WhileDtrIsOffTheTncIsNotHeard) {
  std::ofstream(dir / "replay.log") << "@1 N1AB>KIVU:>first\r\n@3 N2CD>KIVU:>second\r\n";
  auto port = Open("sim:" + (dir / "replay.log").string());
  ASSERT_NE(port, nullptr) << error;
  port->set_dtr(false);
  clock.advance(5);
  EXPECT_EQ(port->waiting(), 0);
  port->write("\x05");  // still reaches the TNC
  port->set_dtr(true);
  const std::string heard = port->read(port->waiting());
  EXPECT_NE(heard.find("N1AB>KIVU:>first\r\n"), std::string::npos) << heard;
  EXPECT_NE(heard.find("N2CD>KIVU:>second\r\n"), std::string::npos) << heard;
  EXPECT_TRUE(port->set_baud(1200));  // no line speed: any rate is accepted
}

}  // namespace

// A DF unit wired to the TNC's port: its lines come at their times between
// the TNC's, each signalled by DSR off from a second before it.
TEST_F(SerialSimTest, ADfUnitOnThePortSignalsEachLineOnDsr) {
  const fs::path replay = dir / "traffic.log", unit = dir / "unit.log";
  std::ofstream(replay) << "@1 W1ABC>KIVU:>one\n@3 W1ABC>KIVU:>three\n";
  std::ofstream(unit) << "@2.5 %045/8\n@2.75 %047/8\n";
  auto port = Open("sim:" + replay.string() + "?tx=" + (dir / "run.tx").string() + "&df=" + unit.string());
  ASSERT_NE(port, nullptr) << error;
  EXPECT_TRUE(port->has_dsr());
  EXPECT_TRUE(port->dsr());
  clock.advance(1.4);
  EXPECT_TRUE(port->dsr());
  clock.advance(0.2);  // 1.6 s: the unit's first line is due within a second
  EXPECT_FALSE(port->dsr());
  clock.advance(1.0);  // 2.6 s: the second line is still to come
  EXPECT_FALSE(port->dsr());
  clock.advance(0.6);  // 3.2 s: both lines sent
  EXPECT_TRUE(port->dsr());
  EXPECT_EQ(port->read(200), "W1ABC>KIVU:>one\r\n%045/8\r\n%047/8\r\nW1ABC>KIVU:>three\r\n");
  EXPECT_TRUE(port->dsr());
  EXPECT_TRUE(fs::exists(dir / "run.tx")) << "tx= still names the transcript";
}

TEST_F(SerialSimTest, TheDfUnitOptionMayComeFirstAndMustNameAFile) {
  const fs::path replay = dir / "traffic.log", unit = dir / "unit.log";
  std::ofstream(replay) << "@1 W1ABC>KIVU:>one\n";
  std::ofstream(unit) << "@1 %100/8\n";
  auto port = Open("sim:" + replay.string() + "?df=" + unit.string() + "&tx=" + (dir / "first.tx").string());
  ASSERT_NE(port, nullptr) << error;
  clock.advance(1);
  EXPECT_EQ(port->read(100), "W1ABC>KIVU:>one\r\n%100/8\r\n");
  EXPECT_TRUE(fs::exists(dir / "first.tx"));
  EXPECT_EQ(Open("sim:" + replay.string() + "?df=" + (dir / "none.log").string()), nullptr);
  EXPECT_NE(error.find("df= needs the DF unit's lines"), std::string::npos) << error;
}

// Without a DF unit the emulated TNC holds DSR on.
TEST_F(SerialSimTest, TheEmulatedTncHoldsDsrOn) {
  auto port = Open("sim:/dev/null?tx=" + (dir / "tx.log").string());
  ASSERT_NE(port, nullptr) << error;
  EXPECT_TRUE(port->has_dsr());
  clock.advance(100);
  EXPECT_TRUE(port->dsr());
}
