// The demo station with a Doppler Systems DF unit on COM2: the simulated unit
// reads the bearing of a hidden transmitter from the station's vehicle, and
// the station's own position reports carry DF reports pointing at it.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "kivu/model/station.h"
#include "tests/kivu/demo_run.h"
#include "tools/dfsim/df_units.h"

namespace kivu {
namespace {

// The demo station stands at 39 44.50 N 104 59.20 W; the transmitter hides
// north-east of it.
constexpr double kOwnLat = 39.0 + 44.50 / 60;
constexpr double kOwnLon = 104.0 + 59.20 / 60;
constexpr double kTxLat = 39.90;
constexpr double kTxLon = 104.80;
constexpr double kHeading = 300;
constexpr double kNoise = 3;
constexpr double kReadingsPerS = 2;
constexpr double kRunS = 150;
// The mean of twenty readings with 3 degrees of noise, and the whole degree
// the report keeps.
constexpr double kAllowedDeg = 3;

dfsim::Scene SceneOf(double heading_deg) {
  dfsim::Scene scene;
  scene.tx_lat = kTxLat;
  scene.tx_lon = kTxLon;
  scene.vehicle_lat = kOwnLat;
  scene.vehicle_lon = kOwnLon;
  scene.heading_deg = heading_deg;
  scene.noise_deg = kNoise;
  return scene;
}

std::string Trimmed(std::string line) {
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  return line;
}

struct DfRunTest : testing::DemoRun {
  // The unit's output, at its times on the simulated clock: a Doppler or
  // DFjr line every half second, or four TORVE characters (the TORVE sends
  // eight a second).
  void WriteUnitLines(dfsim::Unit kind, const std::filesystem::path& path) {
    dfsim::DfUnit unit(kind, SceneOf(kHeading), 7);
    const int per_line = kind == dfsim::Unit::kTorve ? 4 : 1;
    std::ofstream out(path);
    for (double t = 1; t < kRunS; t += 1 / kReadingsPerS) {
      std::string line;
      for (int k = 0; k < per_line; ++k) line += unit.reading();
      out << "@" << t << " " << Trimmed(line) << "\n";
    }
  }

  // A DF unit on the TNC's port: bursts of eight Doppler lines a quarter
  // second apart, each burst signalled on DSR.  The bursts come between the
  // demo's packets, which a reading on the TNC port would take for its own.
  void UseDsrUnitOnTnc() {
    dfsim::DfUnit unit(dfsim::Unit::kDoppler, SceneOf(kHeading), 11);
    std::ofstream out(Dir() / "dsr_unit.log");
    for (double burst : {49.0, 88.0, 130.0})
      for (int k = 0; k < 8; ++k) out << "@" << burst + k * 0.25 << " " << Trimmed(unit.reading()) << "\n";
    AddCom1Options("&df=" + (Dir() / "dsr_unit.log").string());
    AfterStart([](Station& st) {
      st.settings.DfOnTnc = TncDfUnit::kDfsp;
      st.settings.DeviceRefresh = 10;
      st.settings.DeviceTxPeriod = 20;
    });
  }

  void UseDopplerUnit() { UseUnitOnCom2(dfsim::Unit::kDoppler, DfUnit::kDoppler); }

  void UseUnitOnCom2(dfsim::Unit kind, DfUnit setting) {
    WriteUnitLines(kind, Dir() / "unit.log");
    UseCom2("sim:" + (Dir() / "unit.log").string() + "?tx=" + (Dir() / "unit.tx").string());
    AfterStart([setting](Station& st) {
      st.settings.AuxDf = setting;
      st.settings.AuxPortName = "COM2:";
      st.settings.DeviceRefresh = 10;
      st.settings.DeviceTxPeriod = 20;
    });
  }

  // The true bearings of the own DF reports sent ("\" symbol, then
  // "/ddd/NRQ" and the unit's tag from column 45).
  std::vector<int> SentDfBearings(const std::string& tag = "/DSInc DF") {
    std::vector<int> bearings;
    for (const std::string& line : Sent()) {
      if (!line.starts_with("N0CALL>")) continue;
      const std::size_t colon = line.find(':');
      const std::string info = line.substr(colon + 1);
      if (info.find(tag) == std::string::npos) continue;
      EXPECT_EQ(info.substr(42, tag.size()), tag) << info;  // column 53
      EXPECT_EQ(info.substr(26, 1), "\\") << info;  // column 37
      EXPECT_EQ(info.substr(34, 1), "/") << info;   // column 45
      EXPECT_EQ(info.substr(38, 1), "/") << info;
      bearings.push_back(std::stoi(info.substr(35, 3)));
    }
    return bearings;
  }
};

TEST_F(DfRunTest, OwnDfReportsPointAtTheHiddenTransmitter) {
  UseDopplerUnit();
  ASSERT_TRUE(Run("{wait 2}{Space}IMH300{Enter}", kRunS));
  dfsim::Scene scene;
  scene.tx_lat = kTxLat;
  scene.tx_lon = kTxLon;
  scene.vehicle_lat = kOwnLat;
  scene.vehicle_lon = kOwnLon;
  const double expected = dfsim::TrueBearingToTransmitter(scene);
  EXPECT_EQ(st().settings.VehicleHeading, 300);
  const std::vector<int> bearings = SentDfBearings();
  ASSERT_FALSE(bearings.empty()) << "no own DF report was sent";
  for (int bearing : bearings) {
    EXPECT_GE(bearing, 1);
    EXPECT_LE(bearing, 360);
    double off = std::fabs(bearing - expected);
    off = std::min(off, 360 - off);
    EXPECT_LE(off, kAllowedDeg) << "reported " << bearing << ", the transmitter lies at " << expected;
  }
}

// The unit on the TNC's port drops DSR before each burst; every burst is
// read into an own DF report.
TEST_F(DfRunTest, AUnitOnTheTncPortIsReadWhenItSignalsOnDsr) {
  UseDsrUnitOnTnc();
  ASSERT_TRUE(Run("{wait 2}{Space}IMH300{Enter}", kRunS));
  const double expected = dfsim::TrueBearingToTransmitter(SceneOf(kHeading));
  const std::vector<int> bearings = SentDfBearings();
  ASSERT_FALSE(bearings.empty()) << "no own DF report was sent\n" << Transcript();
  for (int bearing : bearings) {
    double off = std::fabs(bearing - expected);
    off = std::min(off, 360 - off);
    EXPECT_LE(off, kAllowedDeg) << "reported " << bearing << ", the transmitter lies at " << expected;
  }
  EXPECT_EQ(st().tables.PosList[0].col(37), '\\');
}

// The DFjr ("%ddd Q=q" lines) and the TORVE (a sixteenth of a turn a
// character) on COM2, each reported with its tag.
struct UnitCase {
  const char* name;
  dfsim::Unit kind;
  DfUnit setting;
  const char* tag;
  double allowed_deg;  // the TORVE reads in steps of 22.5 degrees
};

constexpr UnitCase kUnitCases[] = {
    {"Dfjr", dfsim::Unit::kDfjr, DfUnit::kDfjr, "/DSInc DF", kAllowedDeg},
    {"Torve", dfsim::Unit::kTorve, DfUnit::kPlain, "/TORVE DF", 22.5 / 2},
};

struct DfUnitKindTest : DfRunTest, ::testing::WithParamInterface<UnitCase> {};

TEST_P(DfUnitKindTest, OwnDfReportsPointAtTheHiddenTransmitter) {
  const UnitCase& unit = GetParam();
  UseUnitOnCom2(unit.kind, unit.setting);
  ASSERT_TRUE(Run("{wait 2}{Space}IMH300{Enter}", kRunS));
  const double expected = dfsim::TrueBearingToTransmitter(SceneOf(kHeading));
  const std::vector<int> bearings = SentDfBearings(unit.tag);
  ASSERT_FALSE(bearings.empty()) << "no own DF report with " << unit.tag << " was sent";
  for (int bearing : bearings) {
    double off = std::fabs(bearing - expected);
    off = std::min(off, 360 - off);
    EXPECT_LE(off, unit.allowed_deg) << "reported " << bearing << ", the transmitter lies at " << expected;
  }
  // Eight or more readings in the ten seconds between passes: eight hits.
  EXPECT_EQ(st().tables.PosList[0].col(50), '8') << st().tables.PosList[0].text();
}

INSTANTIATE_TEST_SUITE_P(Units, DfUnitKindTest, ::testing::ValuesIn(kUnitCases),
                         [](const ::testing::TestParamInfo<UnitCase>& info) { return std::string(info.param.name); });

// A reading that comes while a list page is shown draws no bearing line
// over the page.
TEST(DsrUnitOnTnc, DrawsNoBearingLineOverAListPage) {
  struct Runner : DfRunTest {
    void TestBody() override {}
    using DfRunTest::Run;
    using DfRunTest::screen;
    using DfRunTest::UseDsrUnitOnTnc;
  } with_unit, without_unit;
  with_unit.UseDsrUnitOnTnc();
  const std::string keys = "{wait 2}{Space}IMH300{Enter}{wait 2}H{wait 60}";
  ASSERT_TRUE(with_unit.Run(keys));
  ASSERT_TRUE(without_unit.Run(keys));
  int differing = 0;
  // Between the top row, whose clock box counts the own packets waiting, and
  // the message row, which shows the reading.
  constexpr int kRow_px = 14;
  for (int y = kRow_px; y < with_unit.screen().height_px() - kRow_px; ++y)
    for (int x = 0; x < platform::Screen::kWidth; ++x)
      differing += with_unit.screen().point(x, y) != without_unit.screen().point(x, y);
  EXPECT_EQ(differing, 0);
}

TEST_F(DfRunTest, WithoutVehicleHeadingTheReadingsAreIgnored) {
  UseDopplerUnit();
  ASSERT_TRUE(Run("{wait 2}{Space}", kRunS));
  EXPECT_TRUE(SentDfBearings().empty());
  EXPECT_NE(st().tables.PosList[0].col(37), '\\');
}

// INPUTS "DF": a magnetic bearing typed by hand (MagVar -10) with a quality
// key that is no digit.
TEST_F(DfRunTest, TypedMagneticBearingIntoTheOwnRecord) {
  AfterStart([](Station& st) { st.settings.MagVar = -10; });
  ASSERT_TRUE(Run("{wait 2}{Space}ID45M{Enter}X{wait 1}"));
  const Line80& own = st().tables.PosList[0];
  EXPECT_EQ(own.col(37), '\\');
  EXPECT_EQ(own.cols(45, 61), "/035/96?/DFreport");
  EXPECT_GT(st().BeamTime, 0);
}

// F5: fade points as own objects, "A" before the first new configuration.
TEST_F(DfRunTest, FadePointsAreOwnObjectsAtTheCursor) {
  ASSERT_TRUE(Run("{wait 2}{Space}{F5}N{wait 1}{F5}Y{wait 1}"));
  std::vector<std::string> names;
  for (int slot = 1; slot <= st().tables.PosCount; ++slot) {
    const Line80& rec = st().tables.PosList[static_cast<std::size_t>(slot)];
    if (rec.col(1) != '(') continue;
    names.push_back(rec.cols(1, 9));
    EXPECT_EQ(rec.col(11), '+');
    EXPECT_NE(rec.text().find("/Fade point"), std::string::npos) << rec.text();
  }
  EXPECT_EQ(names, (std::vector<std::string>{"(ALL)A1  ", "(ALL)B1  "}));
}

}  // namespace
}  // namespace kivu
