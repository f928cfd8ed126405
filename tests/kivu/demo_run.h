#pragma once
// A whole run of the demo station inside the test: a fresh copy of the
// bundled station directory, the built-in TNC emulator replaying the demo
// traffic on COM1, a key script on the simulated clock, start-up and the main
// loop as the program runs them.  Afterwards the test reads the screen as the
// operator last saw it and the emulator's transcript of what was sent.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "kivu/app/main_loop.h"
#include "kivu/app/startup.h"
#include "kivu/model/station.h"
#include "shared/platform/devices.h"
#include "kivu/ui/ui_connect.h"

namespace kivu::testing {

class DemoRun : public ::testing::Test {
 protected:
  DemoRun() {
    char dir_template[] = "/tmp/kivu-demo-run-XXXXXX";
    dir_ = mkdtemp(dir_template);
  }
  ~DemoRun() override { std::filesystem::remove_all(dir_); }

  // Runs the station on the key script, then linger_s more seconds.  False
  // (with a test failure) when the run could not be set up.
  bool Run(const std::string& keys, double linger_s = 0) {
    std::ofstream(dir_ / "keys.txt") << keys;
    platform::DeviceOptions options;
    options.headless = true;
    options.clock_start = "2026-12-22T12:00:00";
    options.keys_file = (dir_ / "keys.txt").string();
    options.station_dir = (dir_ / "home").string();
    std::filesystem::create_directories(dir_ / "home");
    std::filesystem::copy_file(std::filesystem::path(KIVU_SOURCE_DIR) / "data/demo/CFIG790.KIV",
                               dir_ / "home" / "CFIG790.KIV");
    options.seed_dir = std::string(KIVU_SOURCE_DIR) + "/data/station";
    std::vector<std::string> notes;
    std::string error;
    platform_ = platform::MakePlatform(options, &notes, &error);
    if (!platform_) {
      ADD_FAILURE() << error;
      return false;
    }
    const std::string replay =
        com1_replay_.empty() ? std::string(KIVU_SOURCE_DIR) + "/data/demo/DEMOTRAF.TXT" : com1_replay_;
    const std::string com1 = "sim:" + replay + "?tx=" + (dir_ / "tx.log").string() + com1_options_;
    platform_->ports[0] = platform::OpenSerialPort(com1, 4800, platform_->clock, &error);
    if (!platform_->ports[0]) {
      ADD_FAILURE() << error;
      return false;
    }
    if (!com2_.empty()) {
      platform_->ports[1] = platform::OpenSerialPort(com2_, 4800, platform_->clock, &error);
      if (!platform_->ports[1]) {
        ADD_FAILURE() << error;
        return false;
      }
    }
    station_ = std::make_unique<Station>(*platform_);
    ConnectUi(*station_);
    StartUp(*station_);
    if (after_start_) after_start_(*station_);
    MainLoop(*station_, {.linger_s = linger_s});
    return true;
  }

  // A device on COM2 (a port spec as on the command line), and settings the
  // operator would have made before the run, applied after start-up.
  void UseCom2(const std::string& spec) { com2_ = spec; }
  // Another monitor log for the emulator on COM1 than the demo traffic, and
  // more of its options ("&df=FILE").
  void UseCom1Replay(const std::filesystem::path& file) { com1_replay_ = file.string(); }
  void AddCom1Options(const std::string& options) { com1_options_ += options; }
  void AfterStart(std::function<void(Station&)> configure) { after_start_ = std::move(configure); }
  const std::filesystem::path& Dir() const { return dir_; }

  Station& st() { return *station_; }
  platform::Screen& screen() { return *platform_->screen; }
  std::string Row(int row) { return screen().text_row(row); }
  // Every text row of the screen, one a line, for failure messages.
  std::string Rows() {
    std::string all;
    for (int row = 1; row <= screen().text_lines(); ++row) all += Row(row) + "\n";
    return all;
  }
  // The lines the emulator transmitted ("TX ..."), without their times.
  std::vector<std::string> Sent() {
    platform_->ports[0].reset();  // the emulator writes out its transcript
    std::ifstream in(dir_ / "tx.log");
    std::vector<std::string> sent;
    std::string line;
    while (std::getline(in, line)) {
      const std::size_t tx = line.find(" TX ");
      if (tx != std::string::npos) sent.push_back(line.substr(tx + 4));
    }
    return sent;
  }
  // The whole transcript.
  std::string Transcript() {
    platform_->ports[0].reset();
    std::stringstream text;
    text << std::ifstream(dir_ / "tx.log").rdbuf();
    return text.str();
  }

 private:
  std::filesystem::path dir_;
  std::unique_ptr<platform::Platform> platform_;
  std::unique_ptr<Station> station_;
  std::string com2_;
  std::string com1_replay_;
  std::string com1_options_;
  std::function<void(Station&)> after_start_;
};

}  // namespace kivu::testing
