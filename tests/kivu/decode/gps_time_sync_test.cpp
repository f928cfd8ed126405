// Timesync's arithmetic: the clock keeps its hour and takes the GPS minutes
// and seconds, across the turn of an hour and of midnight.
#include "kivu/decode/gps_time_sync.h"

#include <gtest/gtest.h>

namespace kivu {
namespace {

struct SyncCase {
  std::string clock, gps_mmss;
  std::optional<std::string> result;
};
class TimesyncTest : public ::testing::TestWithParam<SyncCase> {};
TEST_P(TimesyncTest, KeepsTheHourTakesMinutesAndSeconds) {
  EXPECT_EQ(TimesyncTime(GetParam().clock, GetParam().gps_mmss), GetParam().result)
      << GetParam().clock << " " << GetParam().gps_mmss;
}
INSTANTIATE_TEST_SUITE_P(
    Times, TimesyncTest,
    ::testing::Values(SyncCase{"07:35:10", "3519", "07:35:19"}, SyncCase{"07:34:50", "3519", "07:35:19"},
                      SyncCase{"12:59:58", "0002", "13:00:02"}, SyncCase{"13:00:03", "5958", "12:59:58"},
                      SyncCase{"23:59:59", "0001", "00:00:01"}, SyncCase{"00:00:01", "5959", "23:59:59"},
                      SyncCase{"07:35:10", "3560", "07:35:59"},  // a leap second waits in the last one
                      SyncCase{"07:35", "3519", std::nullopt}, SyncCase{"07:35:10", "35a9", std::nullopt},
                      SyncCase{"07:35:10", "6019", std::nullopt}, SyncCase{"25:00:00", "0000", std::nullopt}));

}  // namespace
}  // namespace kivu
