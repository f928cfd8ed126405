// An idle pass of the main loop: how long it may sleep.  A window wakes on
// every key and mouse event, so an idle pass there sleeps a quarter of a
// second when every port wakes it too and no input waits unread; otherwise
// (no window, a port without a descriptor such as the TNC emulator, or input
// not yet read) it comes back after a frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "shared/platform/frontend.h"
#include "shared/platform/keyboard.h"
#include "shared/platform/platform.h"
#include "shared/platform/serial_port.h"

namespace {

class WaitLog : public platform::Frontend {
 public:
  explicit WaitLog(bool events_end_wait) : events_end_wait_(events_end_wait) {}
  void pump() override {}
  void wait(double seconds, const std::vector<int>& fds) override { waits.push_back(seconds); }
  bool events_end_wait() const override { return events_end_wait_; }
  std::vector<double> waits;

 private:
  bool events_end_wait_;
};

class Port : public platform::SerialPort {
 public:
  Port(int fd, std::string input) : SerialPort("test"), fd_(fd), input_(std::move(input)) {}
  void write(std::string_view) override {}
  int wait_fd() const override { return fd_; }

 protected:
  void poll() override {
    receive(input_);
    input_.clear();
  }

 private:
  int fd_;
  std::string input_;  // what the device has ready, once
};

TEST(PlatformIdle, TheWindowSleepsLongerOnlyWhenEverythingWakesIt) {
  const struct {
    bool window;
    std::vector<int> port_fds;  // -1: a port without a descriptor
    std::string unread;         // input the first port holds that the loop has not read
    double expected_s;
  } cases[] = {
      {true, {}, "", 0.25},  {true, {0}, "", 0.25},  {true, {0, -1}, "", 0.02}, {true, {0}, "K1ABC>KIVU\r", 0.02},
      {false, {}, "", 0.02}, {false, {0}, "", 0.02},
  };
  for (const auto& c : cases) {
    platform::Platform devices(platform::Clock::Real());
    auto log = std::make_unique<WaitLog>(c.window);
    WaitLog* waits = log.get();
    devices.frontend = std::move(log);
    for (std::size_t i = 0; i < c.port_fds.size(); ++i) devices.ports[i] = std::make_unique<Port>(c.port_fds[i], i == 0 ? c.unread : "");
    devices.idle();
    ASSERT_EQ(waits->waits.size(), 1u);
    EXPECT_DOUBLE_EQ(waits->waits[0], c.expected_s)
        << "window " << c.window << ", ports " << c.port_fds.size() << ", unread '" << c.unread << "'";
  }
}

std::vector<platform::ScriptStep> Steps(const std::string& script) {
  std::vector<platform::ScriptStep> steps;
  std::string error;
  EXPECT_TRUE(platform::ParseKeyScript(script, &steps, &error)) << error;
  return steps;
}

// On the simulated clock an idle pass is one tick and no real wait, except
// while the key script awaits a port's lines: then it waits a frame of real
// time on the ports' descriptors as well.
TEST(PlatformIdle, OnTheSimulatedClockOnlyAnAwaitWaitsInRealTime) {
  for (const bool awaiting : {false, true}) {
    platform::Platform devices(platform::Clock::Simulated(0));
    auto log = std::make_unique<WaitLog>(false);
    WaitLog* waits = log.get();
    devices.frontend = std::move(log);
    devices.ports[0] = std::make_unique<Port>(0, "");
    auto keys = std::make_unique<platform::ScriptKeyboard>(
        Steps(awaiting ? "{await COM1 1}" : "{wait 1}"), devices.clock, nullptr);
    keys->watch_ports({[&devices](int n) { return devices.port(n)->lines_received(); }, [] { return 0.0; }, nullptr});
    keys->inkey();
    devices.keyboard = std::move(keys);
    devices.idle();
    EXPECT_DOUBLE_EQ(devices.clock.elapsed(), 1.0 / platform::Clock::kTicksPerSecond) << awaiting;
    EXPECT_EQ(waits->waits, awaiting ? std::vector<double>{0.02} : std::vector<double>{}) << awaiting;
  }
}

}  // namespace
