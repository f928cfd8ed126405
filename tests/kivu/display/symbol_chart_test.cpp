// The symbol chart of the help menu.
#include <memory>
#include <string>

#include "shared/platform/font.h"
#include "shared/platform/png_writer.h"
#include "tests/kivu/display/symbol_fixture.h"

namespace kivu::testing {
namespace {

class SymbolChartTest : public SymbolTest {
 protected:
  SymbolChartTest() {
    std::string error;
    devices().screen = std::make_unique<platform::Screen>(platform::Font::LoadSystem(14, &error),
                                                          platform::Font::LoadSystem(8, &error));
  }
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
  EXPECT_EQ(screen().text_at(2, 10, 1), "!");
  EXPECT_EQ(screen().text_at(2, 73, 1), "(");
  EXPECT_EQ(screen().text_at(4, 1, 1), ")");
  EXPECT_EQ(screen().text_at(8, 55, 1), "A");
  EXPECT_EQ(screen().text_at(22, 28, 1), "}");
  EXPECT_EQ(screen().text_at(22, 37, 43), "Table [/] for left one, Table [\\] for right");
  EXPECT_GT(LitAround(21 + 3 * 72, 22), 20) << "the primary \"#\"";
  EXPECT_GT(LitAround(21 + 3 * 72 + 20, 22), 20) << "the alternate \"#\" with its overlay";
  std::string error;
  EXPECT_TRUE(platform::WriteScreenPng(screen(), std::string(KIVU_BINARY_DIR) + "/symbol-chart.png", &error))
      << error;
}

TEST_F(SymbolChartTest, EachChartShiftsByAPixel) {
  ShowSymbolChart(st());
  const std::string first = screen_test::PatchText(screen(), 0, 14, 640, 300);
  ShowSymbolChart(st());
  const std::string second = screen_test::PatchText(screen(), 0, 14, 640, 300);
  EXPECT_NE(first, second);
  ShowSymbolChart(st());
  EXPECT_EQ(first, screen_test::PatchText(screen(), 0, 14, 640, 300));
}

}  // namespace
}  // namespace kivu::testing
