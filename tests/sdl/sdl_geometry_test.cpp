// The pure parts of the window front end: where the 4:3 picture sits in the
// window, how pointer positions map to screen pixels, and the speaker's wave.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "shared/platform/sdl_session.h"

namespace platform {
namespace {

// The failures are reported at these shared lines, so the row's name is what tells which case
// broke.
void ExpectRect(const PixelRect& got, const PixelRect& want, const char* name) {
  EXPECT_EQ(got.x, want.x) << name;
  EXPECT_EQ(got.y, want.y) << name;
  EXPECT_EQ(got.w, want.w) << name;
  EXPECT_EQ(got.h, want.h) << name;
}

TEST(SdlLetterbox, CentresTheLargest4By3Picture) {
  struct Case {
    const char* name;
    int w, h;
    PixelRect shown;
  };
  // The shorter fit decides: 1000x600 holds a picture 600*4/3 = 800 wide, leaving (1000-800)/2 =
  // 100 on each side. Fractions are dropped, so 641 wide gives 480 high, and a negative width
  // counts as no picture while its position is still centred, 100/2 = 50.
  const Case cases[] = {
      {"exactly 4:3", 1280, 960, {0, 0, 1280, 960}},
      {"wide window: bars left and right", 1000, 600, {100, 0, 800, 600}},
      {"tall window: bars above and below", 800, 800, {0, 100, 800, 600}},
      {"odd sizes", 641, 481, {0, 0, 641, 480}},
      {"no window", 0, 0, {0, 0, 0, 0}},
      {"nonsense size", -5, 100, {0, 50, 0, 0}},
  };
  for (const Case& c : cases) ExpectRect(Letterbox(c.w, c.h), c.shown, c.name);
}

TEST(SdlLetterbox, FirstWindowIs1280By960UnlessTheDisplayIsSmaller) {
  struct Case {
    const char* name;
    int display_w, display_h;
    int w, h;
  };
  // The first window keeps 4:3 when it shrinks, so 1366x768 is limited by its height to 1024x768.
  // An unknown display gets the full size, and 320x240 is the floor even where the display is
  // smaller.
  const Case cases[] = {
      {"large display", 2560, 1440, 1280, 960},
      {"full HD", 1920, 1080, 1280, 960},
      {"1024x768", 1024, 768, 1024, 768},
      {"wide laptop", 1366, 768, 1024, 768},
      {"display size unknown", 0, 0, 1280, 960},
      {"tiny display", 200, 100, 320, 240},
  };
  for (const Case& c : cases) {
    const PixelRect size = InitialWindowSize(c.display_w, c.display_h);
    EXPECT_EQ(size.w, c.w) << c.name;
    EXPECT_EQ(size.h, c.h) << c.name;
  }
}

TEST(SdlLetterbox, WindowPointsMapToScreenPixelsAndBack) {
  const PixelRect shown = Letterbox(1000, 600);
  // The 800x600 picture gives each of the 640 columns 1.25 window points and each row 1.7 (350
  // rows) or 3 (200 rows). With no scale below 1, every screen pixel can own a window point, which
  // the exact round trip needs.
  for (const int rows : {350, 200}) {
    for (int y_px = 0; y_px < rows; y_px += 7) {
      for (int x_px = 0; x_px < 640; x_px += 3) {
        int x = 0;
        int y = 0;
        WindowPointOfScreen(shown, x_px, y_px, rows, &x, &y);
        const MouseState back = ScreenPointOfWindow(shown, x, y, rows);
        ASSERT_EQ(back.x_px, x_px) << rows << " rows, " << x << "," << y;
        ASSERT_EQ(back.y_px, y_px) << rows << " rows, " << x << "," << y;
      }
    }
  }
}

TEST(SdlLetterbox, PointsInTheBarsAndOutsideAreClampedToTheEdge) {
  const PixelRect shown = Letterbox(1000, 600);  // picture at x 100..899
  struct Case {
    const char* name;
    int x, y;
    int x_px, y_px;
  };
  // The centre works out as (500-100)*640/800 = 320. Row 10 is 10*350/600 = 5.83 and must give 6,
  // so plain truncation would fail. In the last row, taking 100 from the smallest int would
  // overflow in int arithmetic.
  const Case cases[] = {
      {"picture's top left", 100, 0, 0, 0},
      {"picture's centre", 500, 300, 320, 175},
      {"picture's bottom right", 899, 599, 639, 349},
      {"left bar", 40, 300, 0, 175},
      {"right bar", 950, 300, 639, 175},
      {"just left of the picture", 99, 10, 0, 6},
      {"far outside", -100000, 100000, 0, 349},
      {"extreme values", std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), 0, 349},
  };
  for (const Case& c : cases) {
    const MouseState point = ScreenPointOfWindow(shown, c.x, c.y, 350);
    EXPECT_EQ(point.x_px, c.x_px) << c.name;
    EXPECT_EQ(point.y_px, c.y_px) << c.name;
  }
}

int SignChanges(const std::vector<std::int16_t>& samples) {
  int changes = 0;
  for (std::size_t i = 1; i < samples.size(); ++i) changes += (samples[i] > 0) != (samples[i - 1] > 0);
  return changes;
}

// An empty vector counts as silent too, so callers must check the size as well.
bool AllSilent(const std::vector<std::int16_t>& samples) {
  for (const std::int16_t s : samples) {
    if (s != 0) return false;
  }
  return true;
}

TEST(SdlSquareWave, IsASquareWaveOfTheToneForItsLength) {
  const std::vector<std::int16_t> wave = SquareWave(1000, 1.0, 22050);
  ASSERT_EQ(wave.size(), 22050u);
  // Each cycle flips the sign twice, so 1000 Hz for one second gives about 2000 changes; the
  // margin of 2 allows for the two ends.
  EXPECT_NEAR(SignChanges(wave), 2000, 2);
  // A wave of zeros would pass this line; the loudness check after it rules that out.
  for (const std::int16_t s : wave) ASSERT_TRUE(s == wave[0] || s == -wave[0]);
  EXPECT_GT(std::abs(wave[0]), 1000);   // audible
  EXPECT_LT(std::abs(wave[0]), 16000);  // but not full scale
  EXPECT_EQ(SquareWave(440, 0.5, 22050).size(), 11025u);
}

TEST(SdlSquareWave, OutOfRangeTonesAreSilenceOfTheirLength) {
  struct Case {
    const char* name;
    double frequency_hz;
    bool silent;
  };
  // Sound is expected at 37 and 19999 and silence at 36 and 20000. Not-a-number fails every
  // ordered comparison, so a test for "too low or too high" alone would let it through.
  const Case cases[] = {
      {"rest", 20000, true},        {"above the rest", 32767, true},
      {"just below the rest", 19999, false}, {"lowest tone", 37, false},
      {"too low", 36, true},        {"zero", 0, true},
      {"negative", -440, true},     {"not a number", std::nan(""), true},
  };
  for (const Case& c : cases) {
    const std::vector<std::int16_t> samples = SquareWave(c.frequency_hz, 0.2, 22050);
    EXPECT_EQ(samples.size(), 4410u) << c.name;
    EXPECT_EQ(AllSilent(samples), c.silent) << c.name;
  }
}

TEST(SdlSquareWave, BadLengthsGiveNothingAndHugeOnesAreCut) {
  EXPECT_TRUE(SquareWave(440, 0, 22050).empty());
  EXPECT_TRUE(SquareWave(440, -1, 22050).empty());
  EXPECT_TRUE(SquareWave(440, std::nan(""), 22050).empty());
  EXPECT_TRUE(SquareWave(440, 1, 0).empty());
  // The cut is at 60 seconds, not at a sample count; the low rate of 1000 keeps the result at
  // 60000 samples.
  EXPECT_EQ(SquareWave(440, 1e9, 1000).size(), 60u * 1000u);
  EXPECT_EQ(SquareWave(440, std::numeric_limits<double>::infinity(), 1000).size(), 60u * 1000u);
}

}  // namespace
}  // namespace platform
