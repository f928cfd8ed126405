// Tablet replays: the file's records at their times, through the "tablet:"
// port on the program's clock.
#include "shared/platform/tablet_replay.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "shared/platform/clock.h"
#include "shared/platform/serial_port.h"

namespace platform {
namespace {

TEST(TabletReplay, RecordsTimesCommentsAndAStopInTheMiddleOfARecord) {
  const auto records = ParseTabletReplay("# a comment\n@2.5 01000,09000,AP0\r\n\n02000,08000,AP1\n@10 \x01\xff,\n0300");
  ASSERT_EQ(records.size(), 4u);
  EXPECT_EQ(records[0].at_seconds, 2.5);
  EXPECT_EQ(records[0].bytes, "01000,09000,AP0\r");
  EXPECT_EQ(records[1].at_seconds, 3.5);  // a second after the one before
  EXPECT_EQ(records[1].bytes, "02000,08000,AP1\r");
  EXPECT_EQ(records[2].bytes, "\x01\xff,\r");  // any bytes, as they stand
  EXPECT_EQ(records[3].at_seconds, 11);
  EXPECT_EQ(records[3].bytes, "0300");  // no line end in the file: none sent
}

TEST(TabletReplay, GivesEachRecordOnceWhenItIsDue) {
  TabletReplay replay(ParseTabletReplay("@1 A\n@2 B\n@2 C\n"));
  EXPECT_EQ(replay.due(0.5), "");
  EXPECT_EQ(replay.due(1), "A\r");
  EXPECT_EQ(replay.due(5), "B\rC\r");
  EXPECT_TRUE(replay.done());
  EXPECT_EQ(replay.due(9), "");
}

TEST(TabletPort, ReplaysOnTheClockFromItsOpening) {
  const auto file = std::filesystem::temp_directory_path() / "tablet-port-test.txt";
  std::ofstream(file) << "@1 01000,09000,AP0\n@3 02000,08000,AP3\n";
  Clock clock = Clock::Simulated(0);
  clock.advance(100);
  std::string error;
  auto port = OpenSerialPort("tablet:" + file.string(), 9600, clock, &error);
  ASSERT_TRUE(port) << error;
  EXPECT_EQ(port->waiting(), 0);
  clock.advance(1);
  EXPECT_EQ(port->read(100), "01000,09000,AP0\r");
  port->write("ignored");
  clock.advance(2);
  EXPECT_EQ(port->read(100), "02000,08000,AP3\r");
  std::filesystem::remove(file);
  EXPECT_FALSE(OpenSerialPort("tablet:/no/such/file", 9600, clock, &error));
  EXPECT_NE(error.find("tablet:FILE"), std::string::npos) << error;
}

}  // namespace
}  // namespace platform
