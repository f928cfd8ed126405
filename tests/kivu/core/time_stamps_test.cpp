#include "kivu/core/time_stamps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace kivu {
namespace {

platform::Clock ClockAt(const std::string& when) {
  std::int64_t local_s = 0;
  EXPECT_TRUE(platform::Clock::ParseStart(when, &local_s)) << when;
  return platform::Clock::Simulated(local_s);
}

struct StampCase {
  const char* clock;
  float utc_offset_hours;
  bool clock_is_utc;
  const char* local;
  const char* zulu;
};

TEST(TimeStamps, ZuluFollowsTheShiftAroundMidnightAndMonthEnds) {
  const StampCase cases[] = {
      {"2026-12-22T12:00:00", 0, false, "221200", "221200z"},
      {"2026-12-22T12:34:56", -5, false, "221234", "221734z"},
      {"2026-12-22T18:59:59", -5, false, "221859", "222359z"},
      {"2026-12-22T19:00:00", -5, false, "221900", "230000z"},  // local evening is the next UTC day
      {"2026-12-22T23:45:00", -5, false, "222345", "230445z"},
      {"2026-01-31T22:15:00", -5, false, "312215", "320315z"},  // past the month end: day 32
      {"2026-12-31T20:00:00", -5, false, "312000", "320100z"},
      {"2026-12-22T00:10:00", 3, false, "220010", "212110z"},   // early morning is the UTC day before
      {"2026-12-22T02:59:00", 3, false, "220259", "212359z"},
      {"2026-12-22T03:00:00", 3, false, "220300", "220000z"},
      {"2026-03-01T00:30:00", 3, false, "010030", "002130z"},   // before the month start: day 00
      {"2026-03-01T01:30:00", 3, true, "010130", "010130z"},    // the PC clock already runs on UTC
      {"2026-12-22T19:00:00", -5, true, "221900", "221900z"},
  };
  for (const StampCase& c : cases) {
    TimeStamps stamps;
    StampTime(stamps, ClockAt(c.clock), c.utc_offset_hours, c.clock_is_utc);
    EXPECT_EQ(stamps.LocalStamp, c.local) << c.clock << " offset " << c.utc_offset_hours;
    EXPECT_EQ(stamps.LocalStampSp, std::string(c.local) + " ") << c.clock;
    EXPECT_EQ(stamps.ZuluStamp, c.zulu) << c.clock << " offset " << c.utc_offset_hours;
  }
}

TEST(TimeStamps, StampsFollowTheClockAsItRuns) {
  platform::Clock clock = ClockAt("2026-12-22T23:59:30");
  TimeStamps stamps;
  StampTime(stamps, clock, 3, false);
  EXPECT_EQ(stamps.ZuluStamp, "222059z");
  clock.advance(60);
  StampTime(stamps, clock, 3, false);
  EXPECT_EQ(stamps.LocalStamp, "230000");
  EXPECT_EQ(stamps.ZuluStamp, "222100z");
}

TEST(TimeStamps, FractionalOffsetsUseTheirWholeHourAsIntTakesIt) {
  const struct {
    float offset;
    int day;
    int hour;
  } cases[] = {
      {-4.5f, 10, 17},  // INT(-4.5) is -5: five hours added
      {5.5f, 10, 7},    // INT(5.5) is 5
      {0.75f, 10, 12},
      {-0.25f, 10, 13},
      {-12, 11, 0},
      {14, 9, 22},
  };
  for (const auto& c : cases) {
    const ZuluDayHour zulu = ShiftToZulu(10, 12, c.offset);
    EXPECT_EQ(zulu.day, c.day) << c.offset;
    EXPECT_EQ(zulu.hour, c.hour) << c.offset;
  }
}

TEST(TimeStamps, AnUnusableOffsetStillGivesSixDigitsAndZ) {
  const float offsets[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                           1e9f, -1e9f, 47, -47};
  for (float offset : offsets) {
    TimeStamps stamps;
    StampTime(stamps, ClockAt("2026-12-01T00:05:00"), offset, false);
    ASSERT_EQ(stamps.ZuluStamp.size(), 7u) << offset;
    EXPECT_EQ(stamps.ZuluStamp.back(), 'z');
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(std::isdigit(stamps.ZuluStamp[i])) << stamps.ZuluStamp;
  }
}

}  // namespace
}  // namespace kivu
