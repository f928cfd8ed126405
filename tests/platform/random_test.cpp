/*
 * Checks the range, the spread and the seeding of the pseudo-random numbers. Draw() pulls values
 * one at a time and so moves the generator on, which is why sequences are compared by drawing
 * equally many values after seeding.
 */
#include "shared/platform/random.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::Random;

std::vector<float> Draw(Random& random, int count) {
  std::vector<float> values;
  for (int i = 0; i < count; ++i) values.push_back(random.rnd());
  return values;
}

TEST(Random, StaysInsideZeroToOneAndSpreadsEvenly) {
  Random random(12345);
  int buckets[10] = {};
  for (float value : Draw(random, 100000)) {
    ASSERT_GE(value, 0.0f);
    // This has to stop the test at once: a value of 1.0 would index buckets[10], past the end.
    ASSERT_LT(value, 1.0f);
    ++buckets[static_cast<int>(value * 10)];
  }
  for (int count : buckets) {
    EXPECT_GT(count, 9000);
    EXPECT_LT(count, 11000);
  }
}

TEST(Random, TheSameSeedGivesTheSameSequence) {
  Random a(7), b(7), c(8);
  const std::vector<float> first = Draw(a, 50);
  EXPECT_EQ(first, Draw(b, 50));
  EXPECT_NE(first, Draw(c, 50));
  a.randomize(7);
  EXPECT_EQ(Draw(a, 50), first);
  EXPECT_EQ(a.last(), first.back());
}

TEST(Random, ZeroIsAUsableSeed) {
  Random random(0);
  const std::vector<float> values = Draw(random, 20);
  EXPECT_NE(values.front(), values.back());
}

TEST(Random, TimerSeedsAreRepeatableAndDifferATickApart) {
  Random a, b, c;
  a.randomize_from_timer(43200.0f);
  b.randomize_from_timer(43200.0f);
  // The step is about one PC timer tick. A float near 43200 still resolves 1/256 s, so the two
  // seeds stay distinct.
  c.randomize_from_timer(43200.055f);
  const std::vector<float> first = Draw(a, 10);
  EXPECT_EQ(first, Draw(b, 10));
  EXPECT_NE(first, Draw(c, 10));
  Random midnight;
  midnight.randomize_from_timer(0.0f);
  EXPECT_LT(midnight.rnd(), 1.0f);
}

}  // namespace
