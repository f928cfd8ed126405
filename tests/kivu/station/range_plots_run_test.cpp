// The demo station's coverage plots: INPUTS "PwrHtGain" into the own record
// and its beacon, PLOTS "PwrHtGn" drawing the own coverage circle, and
// PLOTS "RngRngs" with the rings and the readout to the cursor.
#include <gtest/gtest.h>

#include <string>

#include "kivu/model/station.h"
#include "tests/kivu/demo_run.h"

namespace kivu {
namespace {

// A whole run, several to a test.
struct Runner : testing::DemoRun {
  void TestBody() override {}
  bool RunKeys(const std::string& keys, double linger_s = 0) { return Run(keys, linger_s); }
  using DemoRun::AfterStart;
  using DemoRun::Row;
  using DemoRun::Sent;
  using DemoRun::screen;
  using DemoRun::st;
};

constexpr const char* kBackToMap = "{wait 2}{Space}{wait 1}";
// 50 W, 40 ft, 6 dB, omni: p = INT(SQR(50)) = 7, h = INT(log2(40/10) + .5) = 2.
constexpr const char* kPhgAnswers = "IP50{Enter}40{Enter}6{Enter}0{Enter}";
constexpr const char* kPhgText = "PHG7260/";
// The own station stands on the view centre (320, 175); PHG7260 covers
// about 15.8 miles, 48 pixels at the demo's range of 64.
constexpr int kCentreX = 320;
constexpr int kCentreY = 175;
constexpr int kCircleFrom = 45;
constexpr int kCircleTo = 52;

TEST(PowerHeightGain, EmptyAnswersGiveTheDefaultsAndTheOldCommentMoves) {
  Runner run;
  ASSERT_TRUE(run.RunKeys(std::string(kBackToMap) + "IP{Enter}{Enter}{Enter}{Enter}"));
  EXPECT_EQ(run.st().tables.PosList[0].cols(38, 45), "PHG3130/");
  EXPECT_EQ(run.st().tables.PosList[0].cols(46, 49), "KIVU");
}

TEST(PowerHeightGain, TheOwnTextGoesOutWithThePositionBeacon) {
  Runner run;
  ASSERT_TRUE(run.RunKeys(std::string(kBackToMap) + kPhgAnswers + "{wait 1}X{wait 1}P", 30));
  EXPECT_EQ(run.st().tables.PosList[0].cols(38, 45), kPhgText);
  bool sent = false;
  for (const std::string& line : run.Sent())
    if (line.starts_with("N0CALL>") && line.find(std::string("-") + kPhgText + "KIVU") != std::string::npos) sent = true;
  EXPECT_TRUE(sent) << "no own position report with " << kPhgText;
}

TEST(PowerHeightGainPlot, DrawsTheOwnCoverageCircleUntilSpace) {
  Runner plain, plotted, ended;
  ASSERT_TRUE(plain.RunKeys(std::string(kBackToMap) + kPhgAnswers + "{wait 1}"));
  ASSERT_TRUE(plotted.RunKeys(std::string(kBackToMap) + kPhgAnswers + "MPP{wait 2}"));
  ASSERT_TRUE(ended.RunKeys(std::string(kBackToMap) + kPhgAnswers + "MPP{wait 2}{Space}{wait 2}"));
  int changed = 0;
  for (int x = kCentreX + kCircleFrom; x <= kCentreX + kCircleTo; ++x)
    if (plotted.screen().point(x, kCentreY) != plain.screen().point(x, kCentreY)) ++changed;
  EXPECT_GT(changed, 0) << "no coverage circle east of the own station";
  EXPECT_EQ(plotted.st().plot.PlotMode, kPlotPhg);
  EXPECT_EQ(ended.st().plot.PlotMode, kPlotOff);
}

TEST(RangeRings, ReadoutToACursorDueSouthOnTheMeridian) {
  Runner run;
  run.AfterStart([](Station& st) {
    st.CursorLat = st.view.lat - 1;
    st.CursorLon = st.view.lon;
  });
  ASSERT_TRUE(run.RunKeys("{wait 2}MPR{wait 1}"));
  // 60 sixtieths of a degree, 69.05 statute miles.
  EXPECT_EQ(run.Row(4).substr(2, 8), std::string("180") + '\xF8' + "  69") << run.Row(4);
  // Ring 4 (colour 7) about 196 pixels east of the centre.
  bool ring = false;
  for (int x = kCentreX + 192; x <= kCentreX + 200; ++x) ring = ring || run.screen().point(x, kCentreY) == 7;
  EXPECT_TRUE(ring);
}

TEST(RangeRings, CursorOnTheCentreReadsZero) {
  Runner run;
  ASSERT_TRUE(run.RunKeys("{wait 2}{Esc}MPR{wait 1}"));
  EXPECT_EQ(run.Row(4).substr(2, 8), std::string("000") + '\xF8' + "   0") << run.Row(4);
}

}  // namespace
}  // namespace kivu
