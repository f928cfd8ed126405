// The simulators on their pseudo-terminals, as the station opens them: the
// path they print is a serial device that a Davis poll, an Ultimeter reader
// and a DF line reader get their records and readings from.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "kivu/decode/df_unit.h"
#include "kivu/decode/weather_station.h"
#include "shared/platform/clock.h"
#include "shared/platform/serial_port.h"
#include "tests/child_process.h"

namespace kivu {
namespace {

using namespace std::chrono_literals;

// A simulator started on a pty, stopped with SIGTERM at the end.
class RunningSim {
 public:
  explicit RunningSim(std::vector<std::string> args) : process_(WithProgramPath(std::move(args)), "") {
    // "pty: open /dev/pts/7" -> "/dev/pts/7".
    const std::string line = process_.ReadLine(5s);
    if (const std::size_t at = line.find("/dev/"); at != std::string::npos)
      path_ = line.substr(at, line.find(' ', at) - at);
  }
  // The pty's slave path, "" when the simulator did not say one.
  const std::string& path() const { return path_; }

 private:
  static std::vector<std::string> WithProgramPath(std::vector<std::string> args) {
    args.front() = std::string(KIVU_BINARY_DIR) + "/" + args.front();
    return args;
  }
  testing_process::ChildProcess process_;
  std::string path_;
};

std::unique_ptr<platform::SerialPort> Open(const std::string& path, platform::Clock& clock) {
  std::string error;
  auto port = platform::OpenSerialPort(path, 9600, clock, &error);
  EXPECT_TRUE(port) << error;
  return port;
}

// What the port gives over a while.
std::string ReadFor(platform::SerialPort& port, std::chrono::milliseconds span) {
  std::string got;
  const auto until = std::chrono::steady_clock::now() + span;
  while (std::chrono::steady_clock::now() < until) {
    got += port.read(2048);
    std::this_thread::sleep_for(5ms);
  }
  return got;
}

TEST(SimPtyTest, DavisAnswersLoopOnItsPty) {
  RunningSim sim({"wxsim", "--davis"});
  ASSERT_FALSE(sim.path().empty());
  platform::Clock clock = platform::Clock::Real();
  auto port = Open(sim.path(), clock);
  ASSERT_TRUE(port);
  port->write(DavisLoop::Request());
  DavisLoop loop;
  const auto until = std::chrono::steady_clock::now() + 3s;
  while (!loop.finished() && std::chrono::steady_clock::now() < until) {
    const std::string got = port->read(static_cast<int>(loop.wanted()));
    if (!got.empty()) loop.take(got);
    else std::this_thread::sleep_for(2ms);
  }
  const DavisLoop::Result r = loop.result();
  EXPECT_EQ(r.outcome, DavisLoop::Outcome::kRecord);
  EXPECT_TRUE(r.checked);
  EXPECT_EQ(static_cast<unsigned char>(r.record[5]), 220);  // the direction's low byte
}

TEST(SimPtyTest, UltimeterStreamsOnItsPty) {
  RunningSim sim({"wxsim", "--ultimeter2000", "--interval", "0.05"});
  ASSERT_FALSE(sim.path().empty());
  platform::Clock clock = platform::Clock::Real();
  auto port = Open(sim.path(), clock);
  ASSERT_TRUE(port);
  UltimeterLineReader reader;
  reader.take(ReadFor(*port, 300ms));
  const std::string record = reader.poll();
  EXPECT_EQ(record.size(), 43u);
  EXPECT_EQ(UsePolledRecord(record), PolledRecordUse::kDecode);
}

TEST(SimPtyTest, DopplerReadingsOnItsPty) {
  RunningSim sim({"dfsim", "--doppler", "--tx", "39.37,104.86", "--vehicle", "39.65,104.93", "--heading", "300",
                  "--rate", "50"});
  ASSERT_FALSE(sim.path().empty());
  platform::Clock clock = platform::Clock::Real();
  auto port = Open(sim.path(), clock);
  ASSERT_TRUE(port);
  DfLineReader lines;
  lines.take(ReadFor(*port, 250ms));
  DfSums sums;
  while (auto line = lines.next_line())
    if (auto b = DfLineBearing(*line)) sums.add_bearing(*b);
  const std::optional<DfFix> fix = AverageDfReadings(sums, DfHitRate::kLines, 10);
  ASSERT_TRUE(fix);
  EXPECT_EQ(TrueFromRelative(fix->relative_deg, 300), 169);
  EXPECT_EQ(fix->quality, 8);
}

}  // namespace
}  // namespace kivu
