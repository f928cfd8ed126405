// The 3-byte point code: known codes, the corners of the compact range, and
// decoding of every code that can be written.
#include <gtest/gtest.h>

#include <string>

#include "shared/mapfile/point_code.h"

namespace {

using mapfile::DecodePoint;
using mapfile::EncodePoint;

// The casts let values above 127 into a char, and the braces build a string of exactly three
// characters, so a zero byte is kept.
std::string Bytes(int b1, int b2, int b3) {
  return {static_cast<char>(b1), static_cast<char>(b2), static_cast<char>(b3)};
}

struct CodeCase {
  int x, y;
  std::string code;
};

// The expected codes hold x / 16, y / 8 and 8 * (x % 16) + y % 8, each raised by 27. For 1000,500
// these are 62, 62 and 68, which give bytes 89, 89 and 95, or "YY_".
TEST(MapfilePointCode, EncodesKnownPoints) {
  const CodeCase cases[] = {
      {1000, 500, "YY_"},
      {3598, 1798, Bytes(251, 251, 145)},
      {0, 0, Bytes(27, 27, 27)},
      {15, 7, Bytes(27, 27, 27 + 8 * 15 + 7)},
      {272, 61, ",\" "},
  };
  for (const CodeCase& c : cases) {
    EXPECT_EQ(EncodePoint(c.x, c.y), c.code) << c.x << "," << c.y;
    const auto point = DecodePoint(c.code);
    ASSERT_TRUE(point) << c.x << "," << c.y;
    EXPECT_EQ(point->X, c.x);
    EXPECT_EQ(point->Y, c.y);
  }
}

TEST(MapfilePointCode, GivesNoCodeOutsideTheCompactRange) {
  // 3599 / 16 and 1799 / 8 are still 224, as at the corner, so it is the range limit that refuses
  // them and not a byte too large.
  const int points[][2] = {{3599, 0}, {0, 1799}, {-1, 5}, {5, -1}, {32767, 32767}};
  for (const auto& p : points) EXPECT_EQ(EncodePoint(p[0], p[1]), "") << p[0] << "," << p[1];
}

TEST(MapfilePointCode, EveryCodeDecodesToItsPointAndHoldsNoLineBreakingByte) {
  // Steps of 7 and 5 share no factor with 16 and 8, so every remainder packed into the third byte
  // occurs.
  for (int x = 0; x <= mapfile::kMaxCompactX; x += 7) {
    for (int y = 0; y <= mapfile::kMaxCompactY; y += 5) {
      const std::string code = EncodePoint(x, y);
      ASSERT_EQ(code.size(), 3u);
      for (char ch : code) {
        // A plain char may be signed, and codes above 127 would then compare as negative.
        const int byte = static_cast<unsigned char>(ch);
        ASSERT_TRUE(byte >= 27 && byte <= 251) << x << "," << y;
      }
      const auto point = DecodePoint(code);
      ASSERT_TRUE(point);
      ASSERT_EQ(point->X, x);
      ASSERT_EQ(point->Y, y);
    }
  }
}

TEST(MapfilePointCode, RejectsWrongLengthsAndBytes) {
  const std::string bad[] = {"", "AB", "ABCD", Bytes(26, 40, 40), Bytes(40, 252, 40), Bytes(40, 40, 0),
                             Bytes(255, 255, 255)};
  for (const std::string& code : bad) EXPECT_FALSE(DecodePoint(code)) << code.size();
}

}  // namespace
