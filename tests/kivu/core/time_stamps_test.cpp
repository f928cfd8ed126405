/*
 * Checks the local and Zulu stamps that StampTime writes into a TimeStamps from a clock, an offset
 * and a flag for a clock that already runs on UTC. Most of the cases start a simulated clock at a
 * written time, so the expected digits are fixed. The last two tests use the real clock, change
 * the host's TZ for the length of a body, and compare with what the C library gives for the same
 * moment.
 */
#include "kivu/model/time_stamps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <string>

namespace kivu {
namespace {

// The text is taken as local time. A helper that returns a value cannot use ASSERT, so a start
// time that does not parse is reported by EXPECT and the test goes on.
platform::Clock ClockAt(const std::string& when) {
  std::int64_t local_s = 0;
  EXPECT_TRUE(platform::Clock::ParseStart(when, &local_s)) << when;
  return platform::Clock::Simulated(local_s);
}

struct StampCase {
  const char* clock;
  // Hours ahead of UTC, so UTC is local time minus the offset: 12:34 at -5 is 17:34.
  float utc_offset_hours;
  // When true the offset is ignored, and the Zulu stamp is the local one with a z.
  bool clock_is_utc;
  const char* local;
  const char* zulu;
};

TEST(TimeStamps, ZuluIsUtcAroundMidnightAndMonthEnds) {
  const StampCase cases[] = {
      {"2026-12-22T12:00:00", 0, false, "221200", "221200z"},
      {"2026-12-22T12:34:56", -5, false, "221234", "221734z"},
      {"2026-12-22T18:59:59", -5, false, "221859", "222359z"},
      {"2026-12-22T19:00:00", -5, false, "221900", "230000z"},  // local evening is the next UTC day
      {"2026-12-22T23:45:00", -5, false, "222345", "230445z"},
      {"2026-01-31T22:15:00", -5, false, "312215", "010315z"},  // past the month end: the 1st
      {"2026-12-31T20:00:00", -5, false, "312000", "010100z"},
      {"2026-12-22T00:10:00", 3, false, "220010", "212110z"},   // early morning is the UTC day before
      {"2026-12-22T02:59:00", 3, false, "220259", "212359z"},
      {"2026-12-22T03:00:00", 3, false, "220300", "220000z"},
      {"2026-03-01T00:30:00", 3, false, "010030", "282130z"},   // before the month start: the last day
      {"2026-03-01T01:30:00", 3, true, "010130", "010130z"},    // the PC clock already runs on UTC
      {"2026-12-22T19:00:00", -5, true, "221900", "221900z"},
  };
  for (const StampCase& c : cases) {
    TimeStamps stamps;
    platform::Clock clock = ClockAt(c.clock);
    // The subtraction carries into day and month: 31 January 22:15 at -5 is 03:15 on the 1st, and
    // 1 March 00:30 at 3 is 21:30 on 28 February.
    StampTime(stamps, clock, c.utc_offset_hours, c.clock_is_utc);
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
  // A minute takes local time to 00:00:30 on the 23rd while UTC is 21:00:30 on the 22nd. Seconds
  // are cut off, not rounded.
  clock.advance(60);
  StampTime(stamps, clock, 3, false);
  EXPECT_EQ(stamps.LocalStamp, "230000");
  EXPECT_EQ(stamps.ZuluStamp, "222100z");
}

TEST(TimeStamps, FractionalOffsetsMoveTheMinutesToo) {
  const struct {
    float offset;
    const char* zulu;
  } cases[] = {
      {-4.5f, "101630z"},  // 12:00 at UTC-4:30 is 16:30 UTC
      {5.5f, "100630z"},
      {0.75f, "101115z"},
      {-0.25f, "101215z"},
      {-12, "110000z"},
      {14, "092200z"},
  };
  for (const auto& c : cases) {
    TimeStamps stamps;
    platform::Clock clock = ClockAt("2026-12-10T12:00:00");
    // Whole hours can change the day as well: noon at -12 is 00:00 on the 11th, and noon at 14 is
    // 22:00 on the 9th.
    StampTime(stamps, clock, c.offset, false);
    EXPECT_EQ(stamps.LocalStamp, "101200") << c.offset;
    EXPECT_EQ(stamps.ZuluStamp, c.zulu) << c.offset;
  }
}

TEST(TimeStamps, AnUnusableOffsetStillGivesSixDigitsAndZ) {
  // No particular time is expected for these offsets, just the form of the stamp.
  const float offsets[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                           1e9f, -1e9f, 47, -47};
  for (float offset : offsets) {
    TimeStamps stamps;
    platform::Clock clock = ClockAt("2026-12-01T00:05:00");
    StampTime(stamps, clock, offset, false);
    // ASSERT ends the test on a wrong length, since the lines below index into the stamp.
    ASSERT_EQ(stamps.ZuluStamp.size(), 7u) << offset;
    EXPECT_EQ(stamps.ZuluStamp.back(), 'z');
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(std::isdigit(stamps.ZuluStamp[i])) << stamps.ZuluStamp;
  }
}

// DDHHMM of a moment as the host's gmtime or localtime gives it.
std::string HostStamp(std::time_t when, bool local) {
  std::tm t{};
  if (local)
    localtime_r(&when, &t);
  else
    gmtime_r(&when, &t);
  char text[16];
  std::strftime(text, sizeof text, "%d%H%M", &t);
  return text;
}

// Runs the body with the host's TZ set to zone, and puts the old one back.
template <typename Body>
void WithHostZone(const char* zone, Body body) {
  const char* old = std::getenv("TZ");
  // The value is copied because setenv may invalidate the pointer from getenv. After that, old
  // just tells whether TZ was set.
  const std::string saved = old ? old : "";
  setenv("TZ", zone, 1);
  // localtime_r need not look at TZ again by itself, so tzset has to follow each change.
  tzset();
  body();
  if (old)
    setenv("TZ", saved.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
}

TEST(TimeStamps, OnTheHostClockZuluIsUtcWhateverZoneTheHostRunsIn) {
  constexpr float kDemoOffset_h = -7;
  // TZ strings count the other way from utc_offset_hours: JST-9 is nine hours ahead of UTC.
  for (const char* zone : {"UTC0", "EST5EDT", "JST-9", "NPT-5:45"}) {
    WithHostZone(zone, [&] {
      platform::Clock clock = platform::Clock::Real();
      TimeStamps stamps;
      const std::time_t before = std::time(nullptr);
      StampTime(stamps, clock, kDemoOffset_h, false);
      const std::time_t after = std::time(nullptr);
      // The minute may turn between the two readings.
      EXPECT_TRUE(stamps.ZuluStamp == HostStamp(before, false) + "z" || stamps.ZuluStamp == HostStamp(after, false) + "z")
          << zone << ": " << stamps.ZuluStamp;
      // Moving the moment by -25200 s and reading it as UTC gives local time at -7 without using
      // the host's zone.
      const std::time_t shift = static_cast<std::time_t>(kDemoOffset_h * 3600);
      EXPECT_TRUE(stamps.LocalStamp == HostStamp(before + shift, false) ||
                  stamps.LocalStamp == HostStamp(after + shift, false))
          << zone << ": " << stamps.LocalStamp;
    });
  }
}

TEST(TimeStamps, WithoutAnOffsetLocalTimeIsTheHostsAndZuluStillUtc) {
  WithHostZone("JST-9", [] {
    platform::Clock clock = platform::Clock::Real();
    TimeStamps stamps;
    const std::time_t before = std::time(nullptr);
    // With offset 0 the host's zone gives the local stamp, here nine hours ahead of Zulu.
    StampTime(stamps, clock, 0, false);
    const std::time_t after = std::time(nullptr);
    EXPECT_TRUE(stamps.LocalStamp == HostStamp(before, true) || stamps.LocalStamp == HostStamp(after, true))
        << stamps.LocalStamp;
    EXPECT_TRUE(stamps.ZuluStamp == HostStamp(before, false) + "z" || stamps.ZuluStamp == HostStamp(after, false) + "z")
        << stamps.ZuluStamp;
    // The PC clock declared UTC: both stamps are UTC.
    StampTime(stamps, clock, -7, true);
    // If the -7 were still applied, the two stamps would lie seven hours apart.
    EXPECT_EQ(stamps.ZuluStamp, stamps.LocalStamp + "z");
  });
}

}  // namespace
}  // namespace kivu
