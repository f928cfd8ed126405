// The symbol chart of the help menu.
#include <algorithm>
#include <memory>
#include <string>

#include "kivu/ui/plotting.h"
#include "shared/platform/font.h"
#include "shared/platform/png_writer.h"
#include "tests/kivu/display/symbol_fixture.h"

namespace kivu::testing {
namespace {

class SymbolChartTest : public SymbolTest {
 protected:
  SymbolChartTest() {
    std::string error;
    // The chart is drawn on a screen with the system's 14 and 8 pixel fonts in place of the
    // fixture's own, so the swap must come before the first drawing.
    devices().screen = std::make_unique<platform::Screen>(platform::Font::LoadSystem(14, &error),
                                                          platform::Font::LoadSystem(8, &error));
  }
  // Counts within a square of 17 by 17 pixels, 289 in all, so the threshold of 20 asks for a real
  // shape and not a stray dot.
  int LitAround(int x_px, int y_px) {
    int lit = 0;
    for (int y = y_px - 8; y <= y_px + 8; ++y) {
      for (int x = x_px - 8; x <= x_px + 8; ++x) lit += screen().point(x, y) > 0;
    }
    return lit;
  }
};

TEST_F(SymbolChartTest, ShowsBothTablesWithTheirCharacters) {
  ShowSymbolChart(st());
  // Entries are nine to a chart row, nine columns apart, and chart rows take two text rows.
  // Counting from the blank at 32, "A" is entry 33: 33 / 9 = 3 with 6 over, so row 2 + 2 * 3 = 8
  // and column 1 + 9 * 6 = 55.
  EXPECT_EQ(screen().text_at(2, 10, 1), "!");
  EXPECT_EQ(screen().text_at(2, 73, 1), "(");
  EXPECT_EQ(screen().text_at(4, 1, 1), ")");
  EXPECT_EQ(screen().text_at(8, 55, 1), "A");
  EXPECT_EQ(screen().text_at(22, 28, 1), "}");
  EXPECT_EQ(screen().text_at(22, 37, 43), "Table [/] for left one, Table [\\] for right");
  // "#" is entry 3 and an entry is 72 pixels wide, so its primary symbol is centred at 21 + 216 =
  // 237 and the alternate one 20 pixels further right.
  EXPECT_GT(LitAround(21 + 3 * 72, 22), 20) << "the primary \"#\"";
  EXPECT_GT(LitAround(21 + 3 * 72 + 20, 22), 20) << "the alternate \"#\" with its overlay";
  std::string error;
  EXPECT_TRUE(platform::WriteScreenPng(screen(), std::string(KIVU_BINARY_DIR) + "/symbol-chart.png", &error))
      << error;
}

// The longest run of lit pixels along a row (dx 1) or a column (dy 1) of the chart area.
int LongestRun(const platform::Screen& screen, int dx, int dy) {
  int longest = 0;
  const int lines = dx ? 290 : 640;
  const int length = dx ? 640 : 290;
  for (int line = 0; line < lines; ++line) {
    int run = 0;
    for (int k = 0; k < length; ++k) {
      const int x = dx ? k : line;
      const int y = dx ? line : k;
      // An unlit pixel ends the run, and each new line starts again from zero, so runs never join
      // across lines.
      run = screen.point(x, y) > 0 ? run + 1 : 0;
      longest = std::max(longest, run);
    }
  }
  return longest;
}

// Symbols that grow with the view range (the grid-square and field boxes,
// the big circle) stay inside their own entry at every range.
TEST_F(SymbolChartTest, NoSymbolCrossesTheOtherEntries) {
  for (float range_mi : {2.f, 8.f, 32.f, 64.f, 512.f, 2048.f}) {
    st().view.range = range_mi;
    ShowSymbolChart(st());
    // The limits are the size of one entry: 9 columns of 8 pixels are 72, and two text rows of 14
    // are 28.
    EXPECT_LE(LongestRun(screen(), 1, 0), 72) << "a line across entries at range " << range_mi;
    EXPECT_LE(LongestRun(screen(), 0, 1), 28) << "a line across chart rows at range " << range_mi;
  }
}

TEST_F(SymbolChartTest, NoStationIsPlottedOverTheChart) {
  st().screen.CurrentPage = Page::kMap;
  // The view is centred on the station plotted below: 38.40 minutes are 0.64 degrees and 57.80 are
  // 0.96. It could not be missing just for lying outside the view.
  st().view = {39.64f, 104.96f, 32};
  ShowSymbolChart(st());
  const std::string chart = screen_test::PatchText(screen(), 0, 14, 640, 280);
  st().tables.PosCount = 1;
  PlotLine(st(), "W0BBB-9   !******/3938.40N/10457.80W>090/045 Mobile", 1);
  EXPECT_EQ(screen_test::PatchText(screen(), 0, 14, 640, 280), chart);
}

TEST_F(SymbolChartTest, EachChartShiftsByAPixel) {
  ShowSymbolChart(st());
  const std::string first = screen_test::PatchText(screen(), 0, 14, 640, 300);
  ShowSymbolChart(st());
  const std::string second = screen_test::PatchText(screen(), 0, 14, 640, 300);
  EXPECT_NE(first, second);
  ShowSymbolChart(st());
  // The third chart must match the first, so the shift goes back and forth between two places and
  // does not creep across the screen.
  EXPECT_EQ(first, screen_test::PatchText(screen(), 0, 14, 640, 300));
}

}  // namespace
}  // namespace kivu::testing
