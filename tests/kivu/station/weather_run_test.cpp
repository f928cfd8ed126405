// Ten simulated minutes of the demo station with a Davis weather station on
// port 2: the station answers each "LOOP" with the binary record of a
// weather script, through the port, as a real one would.  The TNC emulator's
// transcript shows the own position beacons carrying the weather as it
// changes, a beacon brought forward after each change, and the weather log
// holds the polls.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "kivu/app/main_loop.h"
#include "kivu/app/startup.h"
#include "kivu/model/station.h"
#include "kivu/ui/ui_connect.h"
#include "shared/platform/devices.h"
#include "tests/kivu/demo_traffic.h"
#include "tools/wxsim/stations.h"
#include "tools/wxsim/weather_script.h"
#include "tests/file_text.h"

namespace kivu {
namespace {

namespace fs = std::filesystem;

// Steady at first, colder at 180 s, colder still at 400 s: each change
// comes while the next beacon is due more than the device period away.
constexpr const char* kWeather =
    "# seconds dir wind temp baro hum rain\n"
    "0   220 4 77 1013.2 50 0\n"
    "180 220 4 70 1013.2 50 0\n"
    "400 230 5 65 1012.0 55 0.02\n";
constexpr double kRun_s = 600;
constexpr float kChange1_s = 180;
constexpr float kChange2_s = 400;
constexpr float kDeviceRefresh_s = 30;
constexpr float kDeviceTxPeriod_s = 120;
// A poll comes at most a refresh period after the change, the beacon at the
// next scheduler pass (every 4.5 s and a fraction) after that.
constexpr float kBroughtForward_s = kDeviceRefresh_s + 8;
// The shortest gap the interval law gives once the first sends are past:
// the period after a change (the device period / 2), doubled, plus 2 s.
constexpr float kShortestLawGap_s = kDeviceTxPeriod_s + 2;

// Port 2 with a Davis station on the station's clock.
class DavisPort : public platform::SerialPort {
 public:
  DavisPort(platform::Clock& clock, const wxsim::WeatherScript& script)
      : SerialPort("davis"), clock_(clock), start_(clock.timer()), station_(script, {}) {}
  void write(std::string_view text) override { receive(station_.input(text, clock_.timer() - start_)); }
  int requests() const { return station_.requests(); }

 protected:
  void poll() override {}

 private:
  platform::Clock& clock_;
  double start_;
  wxsim::DavisStation station_;
};

using testfiles::ReadFile;
using testing::QueryFreeDemoTraffic;

// The demo configuration with a Davis (with barometer, 100ths rain gauge,
// weather log on) on COM2, polled every 30 s, beacons brought forward when
// more than 120 s away.
std::string DavisConfig() {
  std::istringstream in(ReadFile(fs::path(KIVU_SOURCE_DIR) / "data/demo/CFIG790.KIV"));
  std::string out, line;
  for (int n = 1; std::getline(in, line); ++n) {
    if (n == 10) line = " 0,\"COM2:\"";
    if (n == 12) line = "-4, 100,-1, 0, 0, 0, 0, 0, 0, 30, 120";
    out += line + "\n";
  }
  return out;
}

struct OwnBeacon {
  float at_s = 0;
  std::string info;
};

// "@12.3 TX N0CALL>...:@221200z..." position lines of the own call.
std::vector<OwnBeacon> OwnPositionBeacons(const std::string& transcript) {
  std::vector<OwnBeacon> beacons;
  std::istringstream lines(transcript);
  std::string line;
  while (std::getline(lines, line)) {
    const std::size_t tx = line.find(" TX N0CALL>");
    if (!line.starts_with("@") || tx == std::string::npos) continue;
    const std::size_t colon = line.find(':', tx);
    if (colon == std::string::npos || colon + 1 >= line.size() || line[colon + 1] != '@') continue;
    beacons.push_back({std::stof(line.substr(1, tx - 1)), line.substr(colon + 1)});
  }
  return beacons;
}

// The first beacon carrying text.
const OwnBeacon* FirstCarrying(const std::vector<OwnBeacon>& beacons, const std::string& text) {
  for (const OwnBeacon& b : beacons)
    if (b.info.find(text) != std::string::npos) return &b;
  return nullptr;
}

class WeatherRunTest : public ::testing::Test {
 protected:
  WeatherRunTest() {
    char dir_template[] = "/tmp/kivu-wx-run-XXXXXX";
    dir_ = mkdtemp(dir_template);
  }
  ~WeatherRunTest() override { fs::remove_all(dir_); }

  fs::path dir_;
};

TEST_F(WeatherRunTest, TenMinutesOfDavisPollsGoOutInTheOwnBeaconsAndTheWeatherLog) {
  fs::create_directories(dir_ / "home");
  std::ofstream(dir_ / "home" / "CFIG790.KIV") << DavisConfig();
  std::ofstream(dir_ / "DEMOTRAF.TXT") << QueryFreeDemoTraffic();
  std::ofstream(dir_ / "keys.txt") << "";
  wxsim::WeatherScript script;
  std::string error;
  ASSERT_TRUE(wxsim::WeatherScript::Parse(kWeather, &script, &error)) << error;

  platform::DeviceOptions options;
  options.headless = true;
  options.clock_start = "2026-12-22T12:00:00";
  options.keys_file = (dir_ / "keys.txt").string();
  options.station_dir = (dir_ / "home").string();
  options.seed_dir = std::string(KIVU_SOURCE_DIR) + "/data/station";
  std::vector<std::string> notes;
  std::unique_ptr<platform::Platform> devices = platform::MakePlatform(options, &notes, &error);
  ASSERT_TRUE(devices) << error;
  const std::string com1 = "sim:" + (dir_ / "DEMOTRAF.TXT").string() + "?tx=" + (dir_ / "tx.log").string();
  devices->ports[0] = platform::OpenSerialPort(com1, 4800, devices->clock, &error);
  ASSERT_TRUE(devices->ports[0]) << error;
  auto davis = std::make_unique<DavisPort>(devices->clock, script);
  const DavisPort* station_port = davis.get();
  devices->ports[1] = std::move(davis);

  auto st = std::make_unique<Station>(*devices);
  ConnectUi(*st);
  StartUp(*st);
  MainLoop(*st, {.linger_s = kRun_s});
  const int requests = station_port->requests();
  const std::string wx_log = ReadFile(dir_ / "home" / "LOGS" / "WX22.LOG");
  st.reset();
  devices->ports[0].reset();  // the emulator writes out its transcript
  const std::string transcript = ReadFile(dir_ / "tx.log");
  SCOPED_TRACE("transcript:\n" + transcript);

  // Polled every refresh period over the run.
  EXPECT_GE(requests, static_cast<int>(kRun_s / kDeviceRefresh_s) - 2);
  EXPECT_LE(requests, static_cast<int>(kRun_s / kDeviceRefresh_s) + 1);

  const std::vector<OwnBeacon> beacons = OwnPositionBeacons(transcript);
  ASSERT_GE(beacons.size(), 3u);
  for (const OwnBeacon& b : beacons)
    if (b.info.find('_') != std::string::npos) EXPECT_NE(b.info.find("dDvs"), std::string::npos) << b.info;

  // Each value as it was measured, in the order measured.
  const OwnBeacon* warm = FirstCarrying(beacons, "/T077");
  const OwnBeacon* cool = FirstCarrying(beacons, "/T070");
  const OwnBeacon* cold = FirstCarrying(beacons, "/T065");
  ASSERT_TRUE(warm && cool && cold);
  EXPECT_NE(warm->info.find("_220/"), std::string::npos) << warm->info;
  EXPECT_NE(warm->info.find("b0132h50"), std::string::npos) << warm->info;
  EXPECT_NE(cold->info.find("_230/"), std::string::npos) << cold->info;
  EXPECT_NE(cold->info.find("b0120h55"), std::string::npos) << cold->info;
  EXPECT_LT(warm->at_s, kChange1_s);
  // Brought forward: out within a poll and a pass of each change, although
  // the interval law would have waited longer.
  EXPECT_GE(cool->at_s, kChange1_s);
  EXPECT_LE(cool->at_s, kChange1_s + kBroughtForward_s);
  EXPECT_GE(cold->at_s, kChange2_s);
  EXPECT_LE(cold->at_s, kChange2_s + kBroughtForward_s);
  for (std::size_t i = 1; i < beacons.size(); ++i) {
    if (&beacons[i] != cool && &beacons[i] != cold) continue;
    EXPECT_LT(beacons[i].at_s - beacons[i - 1].at_s, kShortestLawGap_s) << beacons[i].info;
  }

  // The weather log: the own record of every poll.
  std::istringstream log(wx_log);
  std::string line;
  int polls = 0;
  bool saw_cold = false;
  while (std::getline(log, line)) {
    EXPECT_TRUE(line.starts_with("N0CALL")) << line;
    EXPECT_NE(line.find("dDvs"), std::string::npos) << line;
    ++polls;
    saw_cold = saw_cold || line.find("/T065") != std::string::npos;
  }
  EXPECT_GE(polls, requests - 1);
  EXPECT_TRUE(saw_cold);
}

}  // namespace
}  // namespace kivu
