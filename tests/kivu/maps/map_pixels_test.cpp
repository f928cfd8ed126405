#include "kivu/ui/map_pixels.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace kivu {
namespace {

long Expected(float v) { return std::lround(std::clamp(v, -1.0e6f, 1.0e6f)); }

// Every pixel a drawing rounds must stay where lround put it: halves, the
// floats just beside them, and a spread of all floats of either sign.
TEST(ToPixel, RoundsEveryFloatAsLroundDoes) {
  for (int k = -3000; k <= 3000; ++k) {
    const float half = static_cast<float>(k) + 0.5f;
    for (const float v : {half, std::nextafter(half, -1e7f), std::nextafter(half, 1e7f), static_cast<float>(k)}) {
      ASSERT_EQ(ToPixel(v), Expected(v)) << v;
    }
  }
  for (std::uint32_t bits = 0; bits < 0x4A000000u; bits += 4099) {
    for (const std::uint32_t sign : {0u, 0x80000000u}) {
      const float v = std::bit_cast<float>(bits | sign);
      ASSERT_EQ(ToPixel(v), Expected(v)) << v;
    }
  }
  for (const float v : {0.49999997f, -0.49999997f, 1e-40f, -1e-40f, 0.0f, -0.0f, 999999.5f, -999999.5f, 1e7f, -1e7f,
                        std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()}) {
    EXPECT_EQ(ToPixel(v), Expected(v)) << v;
  }
  EXPECT_EQ(ToPixel(std::numeric_limits<float>::quiet_NaN()), -1000000);
}

}  // namespace
}  // namespace kivu
