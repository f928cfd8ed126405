/*
 * Checks the notes that AlertTone sounds for a pattern number against the fixture's record of
 * tones and its clock. The pattern tests go through ExpectPattern, which empties the record, plays
 * one pattern and compares pitch, length and start time note by note, then the time at which the
 * call returned. Quiet mode and dozing use the same path with shorter or empty lists, and the last
 * test calls Tone directly.
 */
#include "kivu/station/alert_tone.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/kivu/station_fixture.h"

namespace kivu {
namespace {

using testing::StationTest;

struct Heard {
  double freq_hz;
  double ticks;
};

constexpr double kTick_s = 1 / platform::Clock::kTicksPerSecond;

class AlertToneTest : public StationTest {
 protected:
  double now_s() { return devices().clock.elapsed(); }

  // Plays a pattern and checks the tones heard, and that each starts when the
  // one before has ended (plus gap_s between tones, a pause pattern's sleep).
  void ExpectPattern(int number, const std::vector<Heard>& expected, double gap_s = 0) {
    // The record and the clock carry over between calls in one test, so old notes are dropped and
    // times are measured from start_s.
    tones().tones.clear();
    const double start_s = now_s();
    AlertTone(st(), number);
    const auto& log = tones().tones;
    ASSERT_EQ(log.size(), expected.size()) << "tone " << number;
    double at_s = start_s;
    for (std::size_t i = 0; i < log.size(); ++i) {
      EXPECT_EQ(log[i].frequency_hz, expected[i].freq_hz) << "tone " << number << ", note " << i;
      EXPECT_DOUBLE_EQ(log[i].duration_ticks, expected[i].ticks) << "tone " << number << ", note " << i;
      EXPECT_NEAR(log[i].at_s, at_s, 1e-9) << "tone " << number << ", note " << i;
      // Pattern 3 has two notes of 3 ticks: the second must start 3 ticks after the first, and the
      // call must return after 6. The gap also follows the last note, so pattern 14 ends after 8
      // ticks plus 0.8 s.
      at_s += expected[i].ticks * kTick_s + gap_s;
    }
    EXPECT_NEAR(now_s(), at_s, 1e-9) << "the program waits until tone " << number << " has ended";
  }
};

std::vector<Heard> Repeat(const std::vector<Heard>& notes, int times) {
  std::vector<Heard> all;
  for (int i = 0; i < times; ++i) all.insert(all.end(), notes.begin(), notes.end());
  return all;
}

TEST_F(AlertToneTest, PatternsSoundTheirTonesOneAfterTheOther) {
  const struct {
    int number;
    std::vector<Heard> tones;
  } cases[] = {
      {1, {{700, 1}}},
      {2, {{700, 1}}},
      {3, {{800, 3}, {400, 3}}},
      {5, {{1000, 0.8}, {2500, 0.8}, {1500, 0.8}, {3000, 1}}},
      {9, Repeat({{200, 3}, {700, 3}, {1500, 3}}, 3)},
      {10, Repeat({{800, 3}, {1600, 3}}, 5)},
      {11, {{1200, 4}, {2200, 5}, {700, 4}}},
      {13, {{3000, 1}}},
      {0, {}},
      {15, {}},
      {-3, {}},
  };
  for (const auto& c : cases) ExpectPattern(c.number, c.tones);
}

TEST_F(AlertToneTest, FourteenPausesATenthOfASecondAfterEachTone) {
  ExpectPattern(14, Repeat({{2000, 1}}, 8), 0.1);
}

TEST_F(AlertToneTest, QuietModeSoundsOnlyToneOneAndShorter) {
  st().settings.QuietBeeps = true;
  ExpectPattern(1, {{700, 0.3}});
  // An empty list also checks the clock: at_s stays at start_s, so a silent pattern must not wait.
  for (int number : {2, 3, 9, 14}) ExpectPattern(number, {});
}

TEST_F(AlertToneTest, NothingSoundsWhileDozing) {
  st().screen.Dozing = true;
  for (int number : {1, 3, 14}) ExpectPattern(number, {});
}

TEST_F(AlertToneTest, ToneAsksTheSpeakerAndWaitsItsLength) {
  Tone(st(), 20000, 36.4);
  ASSERT_EQ(tones().tones.size(), 1u);
  EXPECT_EQ(tones().tones[0].frequency_hz, 20000);
  EXPECT_NEAR(now_s(), 36.4 * kTick_s, 1e-9);
}

}  // namespace
}  // namespace kivu
