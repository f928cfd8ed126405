#include "shared/platform/clock.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

Clock At(const char* text) {
  std::int64_t start = 0;
  EXPECT_TRUE(Clock::ParseStart(text, &start)) << text;
  return Clock::Simulated(start);
}

TEST(Clock, SimulatedStartGivesDateTimeAndTimer) {
  const Clock c = At("2026-12-22T12:34:56");
  EXPECT_EQ(c.date(), "12-22-2026");
  EXPECT_EQ(c.time(), "12:34:56");
  EXPECT_NEAR(c.timer(), 12 * 3600 + 34 * 60 + 56, 0.06);
  EXPECT_TRUE(c.simulated());
}

TEST(Clock, TimerHasTickResolution) {
  Clock c = At("2026-12-22T00:00:00");
  c.advance(0.03);  // less than one tick of 1/18.2 s
  EXPECT_EQ(c.timer(), 0.0f);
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
  EXPECT_EQ(c.time(), "08:15:30");
  c.advance(60);
  EXPECT_EQ(c.time(), "08:16:30");
  EXPECT_DOUBLE_EQ(c.elapsed(), 60);  // setting the clock does not change elapsed time
}

TEST(Clock, RefusesMalformedSettings) {
  Clock c = At("2026-12-22T12:00:00");
  for (const char* bad : {"25:00:00", "12:60", "ab", "", "12:00:00x"}) EXPECT_FALSE(c.set_time(bad)) << bad;
  for (const char* bad : {"02-30-2026", "13-01-2026", "12/22-2026", "1-1", ""})
    EXPECT_FALSE(c.set_date(bad)) << bad;
  EXPECT_EQ(c.time(), "12:00:00");
  EXPECT_EQ(c.date(), "12-22-2026");
  EXPECT_TRUE(c.set_date("12/25/26"));
  EXPECT_EQ(c.date(), "12-25-2026");
}

TEST(Clock, ParseStartRefusesBadTimes) {
  std::int64_t s = 0;
  for (const char* bad : {"2026-12-22", "2026-13-01T00:00:00", "2026-12-22T24:00:00", "x", "2026-12-22T12:00:00Z"})
    EXPECT_FALSE(Clock::ParseStart(bad, &s)) << bad;
}

TEST(Clock, RealClockFollowsTheHostAndAdvanceDoesNothing) {
  Clock c = Clock::Real();
  EXPECT_FALSE(c.simulated());
  const double before = c.elapsed();
  c.advance(1000);
  EXPECT_LT(c.elapsed() - before, 10);
  EXPECT_EQ(c.date().size(), 10u);
}

}  // namespace
}  // namespace platform
