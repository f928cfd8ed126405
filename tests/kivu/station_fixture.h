#pragma once
// A station on test devices: a simulated clock, a screen without fonts (text
// cells are still kept), a keyboard the test fills, a tone log, no mouse, no
// window, and a station directory in a fresh temporary folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "kivu/model/station.h"
#include "shared/platform/platform.h"
#include "kivu/ui/ui_connect.h"

namespace kivu::testing {

// A keyboard the test fills; once it runs dry it counts as a finished script,
// so that a prompt or question the test did not answer ends instead of
// waiting for ever.
class TestKeyboard : public platform::QueueKeyboard {
 public:
  bool finished() const override { return empty(); }
};

class StationTest : public ::testing::Test {
 protected:
  // 2026-12-22 12:00:00 local time unless a test starts the clock elsewhere.
  static constexpr std::int64_t kNoon = 20809LL * 86400 + 12 * 3600;

  explicit StationTest(std::int64_t start = kNoon) : devices_(platform::Clock::Simulated(start)) {
    char dir_template[] = "/tmp/kivu-station-XXXXXX";
    dir_ = mkdtemp(dir_template);
    devices_.screen = std::make_unique<platform::Screen>(nullptr, nullptr);
    auto keys = std::make_unique<TestKeyboard>();
    keyboard_ = keys.get();
    devices_.keyboard = std::move(keys);
    auto tones = std::make_unique<platform::ToneLog>(&devices_.clock);
    tones_ = tones.get();
    devices_.speaker = std::move(tones);
    devices_.mouse = std::make_unique<platform::NoMouse>();
    devices_.frontend = std::make_unique<platform::HeadlessFrontend>();
    devices_.files = std::make_unique<platform::StationFiles>(dir_);
    devices_.printer = std::make_unique<platform::Printer>(*devices_.files);
    station_ = std::make_unique<Station>(devices_);
    ConnectUi(*station_);
  }
  ~StationTest() override { std::filesystem::remove_all(dir_); }

  Station& st() { return *station_; }
  platform::Platform& devices() { return devices_; }
  platform::Screen& screen() { return *devices_.screen; }
  TestKeyboard& keyboard() { return *keyboard_; }
  platform::ToneLog& tones() { return *tones_; }
  const std::filesystem::path& dir() const { return dir_; }
  void type(const std::string& keys) {
    for (char c : keys) keyboard_->push(std::string(1, c));
  }

 private:
  std::filesystem::path dir_;
  platform::Platform devices_;
  TestKeyboard* keyboard_ = nullptr;
  platform::ToneLog* tones_ = nullptr;
  std::unique_ptr<Station> station_;
};

}  // namespace kivu::testing
