// The DF unit on the TNC port signals a reading on DSR; a TNC port that has
// no such line is not watched, and costs no pause.
#include <gtest/gtest.h>

#include <memory>

#include "kivu/station/direction_finding.h"
#include "tests/kivu/recording_port.h"
#include "tests/kivu/station_fixture.h"

namespace kivu {
namespace {

struct DsrWatchTest : testing::StationTest {
  DsrWatchTest() {
    devices().ports[0] = std::make_unique<testing::RecordingPort>(devices().clock);
    st().settings.TncPresent = true;
    st().settings.TncPortName = "COM1:";
    st().settings.DfOnTnc = TncDfUnit::kDfsp;
    st().settings.VehicleHeading = 300;
  }
};

// A pty or tcp: port reads DSR off for ever: without the check each pass
// would pause four seconds for readings that never come.
TEST_F(DsrWatchTest, APortWithoutDsrIsNotWatchedAndSaysSoOnce) {
  const double start = devices().clock.elapsed();
  for (int pass = 0; pass < 5; ++pass) DsrWatch(st());
  EXPECT_LT(devices().clock.elapsed() - start, 0.5);
  EXPECT_TRUE(st().NoDsrShown);
  bool shown = false;
  for (int row = 1; row <= screen().text_lines(); ++row)
    shown = shown || screen().text_row(row).find(kNoDsrOnTncPort) != std::string::npos;
  EXPECT_TRUE(shown);
  EXPECT_NE(st().tables.PosList[0].col(37), '\\');
}

}  // namespace
}  // namespace kivu
