/*
 * Checks a clock that either stands still until advance moves it or follows the host. Simulated
 * clocks make exact comparisons possible, while tests against the host's time need a tolerance.
 * Date, time, timer and elapsed time are read from the same Clock, and setting the date, time or
 * zone must disturb only some of them. CivilTimeOf is tested on its own with fixed second counts.
 */
#include "shared/platform/clock.h"

#include <gtest/gtest.h>

#include <ctime>

namespace platform {
namespace {

Clock At(const char* text) {
  std::int64_t start = 0;
  // A failed parse is reported with its text, but the helper goes on, since ASSERT_TRUE cannot be
  // used in a function that returns a value.
  EXPECT_TRUE(Clock::ParseStart(text, &start)) << text;
  return Clock::Simulated(start);
}

TEST(Clock, SimulatedStartGivesDateTimeAndTimer) {
  const Clock c = At("2026-12-22T12:34:56");
  EXPECT_EQ(c.date(), "12-22-2026");
  EXPECT_EQ(c.time(), "12:34:56");
  // The timer moves in ticks of about 0.055 s, so it may differ from the exact second by up to one
  // tick.
  EXPECT_NEAR(c.timer(), 12 * 3600 + 34 * 60 + 56, 0.06);
  EXPECT_TRUE(c.simulated());
}

TEST(Clock, TimerHasTickResolution) {
  Clock c = At("2026-12-22T00:00:00");
  c.advance(0.03);  // less than one tick of 1/18.2 s
  EXPECT_EQ(c.timer(), 0.0f);
  // 0.03 s is 0.55 of a tick and reads as 0; 0.06 s is 1.09 ticks and reads as one. The fractions
  // must therefore add up between calls.
  c.advance(0.03);
  EXPECT_NEAR(c.timer(), 1 / Clock::kTicksPerSecond, 1e-6);
}

TEST(Clock, TimerWrapsAtMidnightAndDateMovesOn) {
  Clock c = At("2026-12-31T23:59:59");
  EXPECT_GT(c.timer(), 86398.f);
  c.advance(2);
  EXPECT_LT(c.timer(), 2.f);
  EXPECT_EQ(c.date(), "01-01-2027");
  EXPECT_EQ(c.time(), "00:00:01");
}

TEST(Clock, SetDateAndTimeKeepAnOffset) {
  Clock c = At("2026-12-22T12:00:00");
  ASSERT_TRUE(c.set_time("08:15:30"));
  EXPECT_EQ(c.time(), "08:15:30");
  EXPECT_EQ(c.date(), "12-22-2026");
  ASSERT_TRUE(c.set_date("02-29-2028"));
  EXPECT_EQ(c.date(), "02-29-2028");
  // Setting the date keeps the time of day, just as setting the time above kept the date.
  EXPECT_EQ(c.time(), "08:15:30");
  c.advance(60);
  EXPECT_EQ(c.time(), "08:16:30");
  EXPECT_DOUBLE_EQ(c.elapsed(), 60);  // setting the clock does not change elapsed time
}

TEST(Clock, RefusesMalformedSettings) {
  Clock c = At("2026-12-22T12:00:00");
  for (const char* bad : {"25:00:00", "12:60", "ab", "", "12:00:00x"}) EXPECT_FALSE(c.set_time(bad)) << bad;
  // The shape alone is not enough: February 30 is refused, and so are two different separators in
  // one date.
  for (const char* bad : {"02-30-2026", "13-01-2026", "12/22-2026", "1-1", ""})
    EXPECT_FALSE(c.set_date(bad)) << bad;
  EXPECT_EQ(c.time(), "12:00:00");
  EXPECT_EQ(c.date(), "12-22-2026");
  // Slashes are accepted when used for both separators, and the two-digit year 26 is read as 2026.
  EXPECT_TRUE(c.set_date("12/25/26"));
  EXPECT_EQ(c.date(), "12-25-2026");
}

TEST(Clock, ParseStartRefusesBadTimes) {
  std::int64_t s = 0;
  for (const char* bad : {"2026-12-22", "2026-13-01T00:00:00", "2026-12-22T24:00:00", "x", "2026-12-22T12:00:00Z"})
    EXPECT_FALSE(Clock::ParseStart(bad, &s)) << bad;
}

TEST(Clock, ASimulatedClockKeepsItsLocalTimeWhenTheZoneIsSet) {
  Clock c = At("2026-12-22T12:00:00");
  EXPECT_DOUBLE_EQ(c.utc_seconds(), c.local_seconds());  // no zone: local time is UTC
  const double local = c.local_seconds();
  c.set_zone(-7);
  EXPECT_DOUBLE_EQ(c.local_seconds(), local);
  // UTC is local time minus the zone, so -7 puts UTC seven hours ahead.
  EXPECT_DOUBLE_EQ(c.utc_seconds(), local + 7 * 3600);
  // A new zone replaces the old one; the two do not add up.
  c.set_zone(5.5);
  EXPECT_DOUBLE_EQ(c.utc_seconds(), local - 5.5 * 3600);
  EXPECT_EQ(c.time(), "12:00:00");
}

TEST(Clock, ARealClockKeepsUtcWhenTheZoneIsSet) {
  Clock c = Clock::Real();
  c.set_zone(-7);
  EXPECT_NEAR(c.local_seconds() - c.utc_seconds(), -7 * 3600, 1);
  EXPECT_NEAR(c.utc_seconds(), static_cast<double>(std::time(nullptr)), 2);
  c.set_zone(3);
  EXPECT_NEAR(c.local_seconds() - c.utc_seconds(), 3 * 3600, 1);
  EXPECT_NEAR(c.utc_seconds(), static_cast<double>(std::time(nullptr)), 2);
}

// A headless run with no start time begins at the host's present moment: its
// UTC is the host's, and the station's zone moves only its local time.
TEST(Clock, ASimulatedClockFromTheHostNowKeepsUtcWhenTheZoneIsSet) {
  Clock c = Clock::SimulatedFromHostNow();
  EXPECT_TRUE(c.simulated());
  EXPECT_NEAR(c.utc_seconds(), static_cast<double>(std::time(nullptr)), 2);
  const double utc = c.utc_seconds();
  c.set_zone(-7);
  // Exact equality holds because this clock does not run between the two readings.
  EXPECT_DOUBLE_EQ(c.utc_seconds(), utc);
  EXPECT_DOUBLE_EQ(c.local_seconds(), utc - 7 * 3600);
  c.advance(90);
  EXPECT_DOUBLE_EQ(c.utc_seconds(), utc + 90);  // and it moves only when told
  ASSERT_TRUE(c.set_time("08:15:30"));
  EXPECT_EQ(c.time(), "08:15:30");
}

TEST(Clock, CivilTimeOfCountsDaysAndMonths) {
  // Day 20809 after 1970-01-01 is 2026-12-22, and the .7 of a second is cut off, not rounded.
  const CivilTime t = CivilTimeOf(20809.0 * 86400 + 12 * 3600 + 34 * 60 + 56.7);
  EXPECT_EQ(t.year, 2026);
  EXPECT_EQ(t.month, 12);
  EXPECT_EQ(t.day, 22);
  EXPECT_EQ(t.hour, 12);
  EXPECT_EQ(t.minute, 34);
  EXPECT_EQ(t.second, 56);
  // One second before the epoch must round down to 23:59:59 on December 31, 1969, not toward zero.
  const CivilTime before = CivilTimeOf(-1);
  EXPECT_EQ(before.year, 1969);
  EXPECT_EQ(before.day, 31);
  EXPECT_EQ(before.hour, 23);
}

TEST(Clock, RealClockFollowsTheHostAndAdvanceDoesNothing) {
  Clock c = Clock::Real();
  EXPECT_FALSE(c.simulated());
  const double before = c.elapsed();
  c.advance(1000);
  // The bound of 10 s leaves room for a slow host yet would catch a jump of 1000.
  EXPECT_LT(c.elapsed() - before, 10);
  EXPECT_EQ(c.date().size(), 10u);
}

}  // namespace
}  // namespace platform
