#pragma once
// The editor on a key script inside the test: a fresh station directory with
// the maps a test puts in it, the headless devices on the simulated clock.
// Afterwards the test reads the screen, the tones and the files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "etcher/command_loop.h"
#include "etcher/editor.h"
#include "etcher/screen_rows.h"
#include "shared/platform/devices.h"

namespace etcher::testing {

class EditorRun : public ::testing::Test {
 protected:
  EditorRun() {
    char dir_template[] = "/tmp/etcher-run-XXXXXX";
    dir_ = mkdtemp(dir_template);
    std::filesystem::create_directories(home() / "MAPS");
    std::filesystem::create_directories(home() / "MAPLISTS");
  }
  ~EditorRun() override { std::filesystem::remove_all(dir_); }

  std::filesystem::path home() const { return dir_ / "home"; }
  static std::filesystem::path Bundled(const std::string& name) {
    return std::filesystem::path(KIVU_SOURCE_DIR) / "data/station" / name;
  }
  void CopyIn(const std::string& bundled_name) {
    std::filesystem::copy_file(Bundled(bundled_name), home() / bundled_name);
  }
  static void Put(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static std::string Get(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
  }

  // The editor on these keys; the commands the test calls take them in turn.
  Editor& Start(const std::string& keys) {
    Put(dir_ / "keys.txt", keys);
    platform::DeviceOptions options;
    options.headless = true;
    options.clock_start = "2026-12-22T12:00:00";
    options.keys_file = (dir_ / "keys.txt").string();
    options.station_dir = home().string();
    std::filesystem::create_directories(dir_ / "seed");
    options.seed_dir = (dir_ / "seed").string();  // nothing: each test puts in what it needs
    std::vector<std::string> notes;
    std::string error;
    platform_ = platform::MakePlatform(options, &notes, &error);
    EXPECT_TRUE(platform_) << error;
    editor_ = std::make_unique<Editor>(*platform_);
    platform_->screen->screen_mode(9);
    platform_->screen->set_text_lines(kTextRows);
    return *editor_;
  }

  // The editor on a small map of 100 dots per degree from 40 N 106 W, centred
  // on 39.5 N 105.35 W (dots 65, 50), shown at 8 miles with the cursor there.
  Editor& StartOnSmallMap(const std::string& keys, std::vector<mapfile::MapRecord> records,
                          std::vector<std::string> names) {
    Editor& e = Start(keys);
    auto& h = e.model.map.Header;
    h.OriginLat = 40;
    h.OriginLon = 106;
    h.DotsPerDegree = 100;
    h.CenterLat = 39.5f;
    h.CenterLon = 105.35f;
    h.MapRange = 5;
    e.model.map.Records = std::move(records);
    e.model.map.FeatureNames = std::move(names);
    e.view.DisplayRange = 8;
    e.view.CentreLat = e.view.CursorLat = 39.5f;
    e.view.CentreLon = e.view.CursorLon = 105.35f;
    return e;
  }
  // The cursor on map dots of the small map.
  static void CursorTo(Editor& e, int x, int y) {
    e.view.CursorLat = 40 - y / 100.0f;
    e.view.CursorLon = 106 - x / 100.0f;
  }
  // Every key of the script through the command loop's dispatch.
  static void RunAll(Editor& e) {
    while (!e.input_ended) RunKey(e, WaitKey(e));
  }

  Editor& ed() { return *editor_; }
  platform::Screen& screen() { return *platform_->screen; }
  std::string Row(int row) { return screen().text_row(row); }
  std::string Rows() {
    std::string all;
    for (int row = 1; row <= screen().text_lines(); ++row) all += Row(row) + "\n";
    return all;
  }

 private:
  std::filesystem::path dir_;
  std::unique_ptr<platform::Platform> platform_;
  std::unique_ptr<Editor> editor_;
};

}  // namespace etcher::testing
