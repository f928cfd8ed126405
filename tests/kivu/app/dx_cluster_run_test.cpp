// The built kivu, headless, in DX-cluster mode against tools/clustersim on
// 127.0.0.1 through the dxcluster: device.  The key script turns DX-cluster
// mode on as the operator does (SETUP, MODES, DX: the world map), awaits the
// node's lines in real time, shoots the map and quits, which keeps the
// tables in BAKS\BACKUP.BK.  The test reads the screenshot and the backup:
// every spotted station stands on the map where its stored position
// projects, and the traffic log holds each distinct line once.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "kivu/model/position_record.h"
#include "kivu/model/station.h"
#include "kivu/station/geometry.h"
#include "tests/child_process.h"
#include "tests/png_image.h"
#include "tests/file_text.h"

namespace kivu {
namespace {

namespace fs = std::filesystem;
using Steady = std::chrono::steady_clock;

// Far beyond the run's few seconds; a run that needs it has hung.
constexpr auto kRunLimit = std::chrono::seconds(60);
// The node's "Hello" and the twelve lines of its script.
constexpr int kNodeLines = 13;
constexpr std::uint32_t kReceivedColour = 0xFF5555;  // colour 12: a station just heard in DX-cluster mode
constexpr std::uint32_t kFadedColour = 0x555555;     // colour 8: a station drawn as old

using testfiles::ReadFile;

using testfiles::Lines;

std::string Rtrim(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// The backup's sections by their letter: "c" the view, "p" the position
// records, "a" the traffic log, "l" the latest list.
std::multimap<char, std::string> BackupSections(const std::string& text) {
  std::multimap<char, std::string> sections;
  for (const std::string& line : Lines(text))
    if (line.size() >= 2 && line[1] == ',') sections.emplace(line[0], line.substr(2));
  return sections;
}

std::vector<std::string> Section(const std::multimap<char, std::string>& sections, char letter) {
  std::vector<std::string> lines;
  for (auto [it, end] = sections.equal_range(letter); it != end; ++it) lines.push_back(it->second);
  return lines;
}

class DxClusterRun : public ::testing::Test {
 protected:
  DxClusterRun() {
    char dir_template[] = "/tmp/kivu-dx-run-XXXXXX";
    dir_ = mkdtemp(dir_template);
    fs::create_directories(dir_ / "home");
    fs::copy_file(fs::path(KIVU_SOURCE_DIR) / "data/demo/CFIG790.KIV", dir_ / "home" / "CFIG790.KIV");
  }
  ~DxClusterRun() override { fs::remove_all(dir_); }

  // Runs clustersim and kivu with the key script; false (with a failure)
  // when either did not start or kivu did not end by itself, or failed.
  bool Run(const std::string& keys) {
    std::ofstream(dir_ / "keys.txt") << keys;
    testing_process::ChildProcess node(
        {std::string(KIVU_BINARY_DIR) + "/clustersim", "--port", "0", "--script",
         std::string(KIVU_SOURCE_DIR) + "/tests/kivu/app/fixtures/dx_node.script", "--log",
         (dir_ / "node.log").string(), "--once"},
        (dir_ / "node.err").string());
    const std::string listening = node.ReadLine(std::chrono::seconds(10));
    const std::string prefix = "clustersim: listening on 127.0.0.1:";
    if (!node.started() || !listening.starts_with(prefix)) {
      ADD_FAILURE() << "clustersim did not start: " << listening << ReadFile(dir_ / "node.err");
      return false;
    }
    const std::string port = listening.substr(prefix.size());
    const auto start = Steady::now();
    testing_process::ChildProcess station(
        {std::string(KIVU_BINARY_DIR) + "/kivu", "--headless", "--home", (dir_ / "home").string(), "--clock",
         "2026-12-22T12:00:00", "--com1", "dxcluster:127.0.0.1:" + port, "--keys", (dir_ / "keys.txt").string()},
        (dir_ / "kivu.err").string());
    const int status = station.Wait(kRunLimit);
    errors_ = ReadFile(dir_ / "kivu.err");
    if (Steady::now() - start >= kRunLimit) {
      ADD_FAILURE() << "kivu did not end by itself:\n" << errors_;
      return false;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      ADD_FAILURE() << "kivu failed (" << status << "):\n" << errors_;
      return false;
    }
    node.Stop();
    return true;
  }

  // The screen pixel where the program draws a stored record, in the view
  // kept with it.
  std::pair<int, int> ScreenPoint(const std::string& record, const std::string& view) {
    platform::Platform devices(platform::Clock::Simulated(0));
    Station st(devices);
    std::istringstream numbers(view);
    char comma = 0;
    numbers >> st.view.lat >> comma >> st.view.lon >> comma >> st.view.range;
    ComputeProjection(st);
    Line80 line;
    line.assign(record);
    const LatLon at = PositionRecord(line).plotted();
    return {static_cast<int>(ProjectX(st, at.lon_west)), static_cast<int>(ProjectY(st, at.lat))};
  }

  const fs::path& dir() const { return dir_; }
  const std::string& errors() const { return errors_; }

 private:
  fs::path dir_;
  std::string errors_;
};

// The station colours' pixels at a point and to its right, where a
// station's symbol and its label are drawn.
int StationPixelsAt(const testing_png::Image& image, std::pair<int, int> at) {
  int count = 0;
  for (int y = at.second - 8; y <= at.second + 8; ++y)
    for (int x = at.first - 6; x <= at.first + 40; ++x) {
      if (x < 0 || y < 0 || x >= image.width_px || y >= image.height_px) continue;
      const std::uint32_t c = image.at(x, y);
      count += c == kReceivedColour || c == kFadedColour;
    }
  return count;
}

TEST_F(DxClusterRun, SpottedStationsStandOnTheWorldMap) {
  const std::string shot = (dir() / "dx.png").string();
  ASSERT_TRUE(Run("{wait 1}{Alt-S}MD{Space}{await COM1 " + std::to_string(kNodeLines) + " 10}{wait 2}{shot " + shot +
                  "}{wait 1}QQ{Enter}{Enter}"));
  EXPECT_EQ(errors().find("{await"), std::string::npos) << errors();
  // Nothing went to the node but the login.
  EXPECT_EQ(ReadFile(dir() / "node.log"), "LOGIN N0CALL\n");

  const auto backup = BackupSections(ReadFile(dir() / "home" / "BAKS" / "BACKUP.BK"));
  const std::vector<std::string> views = Section(backup, 'c');
  ASSERT_EQ(views.size(), 1u);
  std::map<std::string, std::string> records;
  for (const std::string& record : Section(backup, 'p')) records[Rtrim(record.substr(0, 9))] = record;

  // Each station placed as its line says: by locator, prefix, IOTA, location.
  const struct {
    const char* call;
    const char* source;  // columns 11-18
    char symbol;         // column 37
  } placed[] = {
      {"JA1XYZ", "*ByCall/", 'c'}, {"VK2ABC", "[QF56] /", 'q'}, {"ZS6XYZ", "[KG33xx]", 'G'},
      {"KH6ABC", "*ByCall/", 'i'}, {"UA9ABC", "*ByCall/", 'c'}, {"PY1XYZ", "[GG87] /", 'q'},
      {"K1ABC", "*DXbase/", '?'},  {"9M2XYZ", "*ByCall/", 'c'},
  };
  const testing_png::Image image = testing_png::ReadPng(shot);
  ASSERT_EQ(image.width_px, 640);
  ASSERT_EQ(image.height_px, 350);
  for (const auto& p : placed) {
    ASSERT_TRUE(records.count(p.call)) << p.call << " is not in the position list; the run said:\n"
                                       << errors() << "the node's log:\n" << ReadFile(dir() / "node.log");
    const std::string& record = records[p.call];
    EXPECT_EQ(record.substr(10, 8), p.source) << record;
    EXPECT_EQ(record[36], p.symbol) << record;
    const std::pair<int, int> at = ScreenPoint(record, views[0]);
    // A faded "/G" is a single grey dot.
    EXPECT_GE(StationPixelsAt(image, at), 1) << p.call << " is not drawn at " << at.first << "," << at.second;
  }
  EXPECT_EQ(records["K1ABC"].substr(18, 18), "4221.  N/07103.  W");
  // Where no station was placed, the map has none of their colours.
  for (const char* empty : {"3000.00N/04000.00W", "4000.00S/12000.00W", "4000.00S/08000.00E"}) {
    const std::string record = std::string("EMPTY     *ByCall/") + empty;
    EXPECT_EQ(StationPixelsAt(image, ScreenPoint(record, views[0])), 0) << empty;
  }

  // The traffic log: each distinct spot, announcement and WWV line once.
  const std::vector<std::string> traffic = Section(backup, 'a');
  std::map<std::string, int> times;
  for (const std::string& line : traffic)
    if (!Rtrim(line).empty()) ++times[Rtrim(line)];
  for (const std::string& line : Lines(ReadFile(fs::path(KIVU_SOURCE_DIR) / "tests/kivu/app/fixtures/dx_node.script"))) {
    if (line.empty() || line[0] == '#') continue;
    const std::string text = line[0] == '@' ? line.substr(line.find(' ') + 1) : line;
    const bool broadcast = text.starts_with("DX de ") || text.starts_with("To ALL") || text.starts_with("WWV de");
    EXPECT_EQ(times[Rtrim(text)], broadcast ? 1 : 0) << text;
  }
  // The node's users are listed as such.
  bool user = false;
  for (const std::string& line : Section(backup, 'l')) user = user || line.starts_with("DX        ") && line.find("DXcluster user") != std::string::npos;
  EXPECT_TRUE(user);
}

}  // namespace
}  // namespace kivu
