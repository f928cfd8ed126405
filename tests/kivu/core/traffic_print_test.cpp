/*
 * Follows traffic lines from the station's log to its printer, which writes to LPT1.TXT in the
 * fixture's directory. The tests add lines through the station overloads, then read that file, the
 * line count and the save request.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "kivu/model/station_tables.h"
#include "tests/kivu/station_fixture.h"

namespace kivu {
namespace {

using testing::StationTest;

class TrafficPrintTest : public StationTest {
 protected:
  std::string printed() {
    std::ifstream in(dir() / "LPT1.TXT", std::ios::binary);
    std::ostringstream all;
    // A file that does not exist yet gives an empty string. Binary mode keeps the \r\n visible.
    all << in.rdbuf();
    return all.str();
  }
};

TEST_F(TrafficPrintTest, StatusLinesArePrintedOnlyWhenTheirKindIsSelected) {
  AddStatusLine(st(), "W0ABC     221200 >First status");
  EXPECT_EQ(printed(), "");
  st().settings.PrinterFlags = kPrintStatus;
  AddStatusLine(st(), "W0ABC     221201 >Second status");
  AddStatusLine(st(), "W0ABC     221202 >Second status");  // the same status again: not stored
  EXPECT_EQ(printed(), "W0ABC     221201 >Second status\r\n");
  EXPECT_EQ(st().tables.TrafficCount, 2);
}

TEST_F(TrafficPrintTest, AFullLogAsksForASaveOnTheStation) {
  for (int i = 0; i < 95; ++i) AddTraffic(st(), "W0ABC     221200 :N0CALL   :line " + std::to_string(i));
  EXPECT_TRUE(st().periodic.LogSaveRequest);
  EXPECT_EQ(st().tables.TrafficCount, 94);
}

}  // namespace
}  // namespace kivu
