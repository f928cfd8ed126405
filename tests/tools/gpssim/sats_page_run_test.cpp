// The demo station with gpssim's receiver on COM2, sending the satellites in
// view (--satellites): SETUP, GPS, Plot shows the satellite page, which the
// main loop keeps filling from port 2 while the own position still follows
// the fixes; a key press goes back to the map.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <string>

#include "kivu/model/station.h"
#include "kivu/ui/sats_page.h"
#include "tests/child_process.h"
#include "tests/kivu/demo_run.h"

namespace kivu {
namespace {

using namespace std::chrono_literals;
using testing_process::ChildProcess;

class SatsPageRun : public testing::DemoRun {
 protected:
  // Ten minutes of the demo route, timed for the simulated clock.
  void DriveWithSatellites() {
    ChildProcess sim({GPSSIM_BINARY, "--stdout", "--timed", "--satellites", "--route",
                      std::string(KIVU_SOURCE_DIR) + "/tools/gpssim/demo_route.txt", "--speed", "60", "--start",
                      "2026-12-22T19:00:00", "--seconds", "600"},
                     (Dir() / "gpssim.err").string());
    std::ofstream drive(Dir() / "drive.log", std::ios::binary);
    for (std::string line = sim.ReadLine(5s); !line.empty(); line = sim.ReadLine(5s)) drive << line << "\n";
    drive.close();
    ASSERT_EQ(sim.Wait(5s), 0);
    UseCom2("sim:" + (Dir() / "drive.log").string() + "?tx=" + (Dir() / "drive.tx").string());
    AfterStart([](Station& st) {
      st.settings.AuxGps = true;
      st.settings.AuxPortName = "COM2:";
    });
  }
  int Satellites(int colour) {
    int found = 0;
    for (int row = 9; row < st().screen.Lines - 3; ++row)
      for (int col = 1; col < 42; ++col)
        if (screen().cell_fg(row, col) == colour && std::isdigit(screen().text_at(row, col, 1)[0]) &&
            (col == 1 || screen().text_at(row, col - 1, 1) == " "))
          ++found;
    return found;
  }
};

TEST_F(SatsPageRun, TheGpsMenuShowsTheSatellitesWhileTheFixesGoOn) {
  DriveWithSatellites();
  ASSERT_TRUE(Run("{wait 60}{Space}{Alt-S}GP{wait 40}{shot " + (Dir() / "sats.png").string() + "}"));
  EXPECT_EQ(st().screen.CurrentPage, Page::kSatellites) << Rows();
  EXPECT_TRUE(Row(2).starts_with("$GPGSA,A,3,")) << Rows();
  EXPECT_TRUE(Row(7).starts_with("$GPGSV,3,3,")) << Rows();
  EXPECT_GE(Satellites(12), 6) << "satellites with signal, numbered\n" << Rows();
  EXPECT_EQ(Satellites(14), 1) << "one seen low, without signal\n" << Rows();
  EXPECT_TRUE(std::filesystem::exists(Dir() / "sats.png"));
  // The page showed for 40 s and the port was read for fixes meanwhile.
  EXPECT_NE(st().tables.PosList[0].cols(19, 36), "3944.50N/10459.20W");
  EXPECT_NE(st().tables.PosList[0].text().find("/KIVU/good"), std::string::npos) << st().tables.PosList[0].text();
}

TEST_F(SatsPageRun, AKeyLeavesThePage) {
  DriveWithSatellites();
  ASSERT_TRUE(Run("{wait 60}{Space}{Alt-S}GP{wait 10}Z{wait 2}"));
  EXPECT_EQ(st().screen.CurrentPage, Page::kMap);
  EXPECT_FALSE(Row(2).starts_with("$GPGSA")) << Rows();
}

}  // namespace
}  // namespace kivu
