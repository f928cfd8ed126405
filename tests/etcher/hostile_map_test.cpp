// Map files of any bytes load and draw without harm.
#include <gtest/gtest.h>

#include <random>

#include "etcher/file_commands.h"
#include "etcher/map_view.h"
#include "tests/etcher/editor_run.h"

namespace etcher::testing {
namespace {

class HostileMap : public EditorRun {};

// Puts the seven header values before a map whose one feature runs between the two ends of the
// 16-bit range, so that extreme coordinates meet each extreme header.
std::string Header(const std::string& values) {
  return values + "\r\nASCII\r\n0,0\r\n 4 ,x\r\n32767,32767\r\n-32768,-32768\r\n1,1\r\n 0,-1\r\n0,end\r\n";
}

TEST_F(HostileMap, ExtremeHeadersDrawWithoutHarm) {
  // In order: all zeros, so that a scale of 0 meets any division; values near the float limits; an
  // ordinary place with a huge scale and a negative range; the poles with 3E+38; and words or
  // blanks in place of numbers.
  const char* headers[] = {
      " 0 ,\r\n 0 ,\r\n 0 ,\r\n 0 ,\r\n 0 ,\r\n 0 ,\r\n 0 ,",
      " 1E+38 ,\r\n-1E+38 ,\r\n 1E-38 ,\r\n 1E+38 ,\r\n-1E+38 ,\r\n 1E+38 ,\r\n 1 ,",
      " 40 ,\r\n 105 ,\r\n 1E+38 ,\r\n 39 ,\r\n 104 ,\r\n-5 ,\r\n 1 ,",
      " 90 ,\r\n 180 ,\r\n 3E+38 ,\r\n-90 ,\r\n-180 ,\r\n 1E+30 ,\r\n 1 ,",
      "nan ,\r\ninf ,\r\n-inf ,\r\n ,\r\n,\r\n,\r\n,",
  };
  for (const char* header : headers) {
    Editor& e = Start("");
    // TakeMap returns a value when it refuses the bytes; an empty result means the map was taken.
    ASSERT_FALSE(TakeMap(e.model, e.view, Header(header)).has_value()) << header;
    EXPECT_GE(e.view.DisplayRange, 1);
    EXPECT_LE(e.view.DisplayRange, 8192);
    DrawMap(e);
    EXPECT_TRUE(Row(1).substr(19).starts_with("LOADtime")) << header;
  }
}

TEST_F(HostileMap, RandomBytesLoadAndDraw) {
  std::mt19937 random(18);
  // Valid pieces are mixed with random bytes so that some rounds get past the header and into the
  // records, which pure noise would seldom do.
  const std::string pieces[] = {"0,0\r\n", " 0,0\r\n", " 0,-1\r\n", "-1,Labels\r\n", "Compressed\r\n",
                                "LineFormat\r\n", ",,,\r\n", "1E+30,5\r\n", "\x1a", "\r", "\n"};
  // One editor serves all 200 rounds, so each map is also loaded over whatever the last one left.
  Editor& e = Start("");
  for (int round = 0; round < 200; ++round) {
    std::string bytes;
    const int parts = static_cast<int>(random() % 60);
    for (int i = 0; i < parts; ++i) {
      if (random() % 2) {
        bytes += pieces[random() % std::size(pieces)];
      } else {
        for (int k = static_cast<int>(random() % 8); k > 0; --k) bytes += static_cast<char>(random() % 256);
      }
    }
    if (TakeMap(e.model, e.view, bytes)) continue;
    // Whatever the bytes were, a map that was taken holds at least one record.
    EXPECT_GE(e.model.PointCount(), 1);
    DrawMap(e);
  }
}

}  // namespace
}  // namespace etcher::testing

namespace etcher {
namespace {

TEST(DisplayRange, DoubledWhileTheMapsDotsAreCoarserThanTheScreen) {
  struct Case {
    float dots_per_degree, range, fitted;
  };
  // At 25 dots per degree the range doubles four times, 1, 2, 4, 8, 16. At 0.01 it would go on,
  // but stops at 8192; a range that already fits, such as 64 at 240 dots, is left alone.
  const Case cases[] = {{240, 1, 2}, {240, 64, 64}, {25, 1, 16}, {0.01f, 1, 8192}, {7200, 8192, 8192}};
  for (const Case& c : cases) {
    View view;
    view.DisplayRange = c.range;
    FitDisplayRange(c.dots_per_degree, view);
    EXPECT_EQ(view.DisplayRange, c.fitted) << c.dots_per_degree << " " << c.range;
  }
}

}  // namespace
}  // namespace etcher
