/*
 * Checks how the text screen is laid out in its 25-line and 43-line modes, and what the page
 * indicator and the raw packet page print. The pure row arithmetic is tested without a station.
 * The other tests set fields of the station, call one function and read the result back from the
 * station and from the text on the emulated screen. Lines has to be set before SetTextLayout,
 * which applies it and may correct it, while ToggleTextLayout changes it itself.
 */
#include "kivu/ui/text_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kivu/model/station.h"
#include "tests/kivu/station_fixture.h"

namespace kivu {
namespace {

using testing::StationTest;

TEST(FrameRowsTest, RowsFollowTheRowHeightOfEachLayout) {
  // The lower rows are counted back from the last line. With 25 lines of 14 pixels StatusATop is
  // (25 - 3) * 14 = 308 and PromptBottom is 25 * 14 - 1 = 349, the last pixel row.
  const FrameRows low = ComputeFrameRows(14, 25);
  EXPECT_FLOAT_EQ(low.Row1Bottom, 14);
  EXPECT_FLOAT_EQ(low.Row5Bottom, 70);
  EXPECT_FLOAT_EQ(low.StatusATop, 308);
  EXPECT_FLOAT_EQ(low.StatusBTop, 322);
  EXPECT_FLOAT_EQ(low.PromptTop, 336);
  EXPECT_FLOAT_EQ(low.PromptBottom, 349);
  EXPECT_FLOAT_EQ(low.ListAreaTop, 252);
  EXPECT_FLOAT_EQ(low.ListAreaRow, 266);
  EXPECT_FLOAT_EQ(low.ListAreaBottom, 294);

  // The same rule with 43 lines of 8 pixels: (43 - 3) * 8 = 320 and 43 * 8 - 1 = 343.
  const FrameRows high = ComputeFrameRows(8, 43);
  EXPECT_FLOAT_EQ(high.Row2Bottom, 16);
  EXPECT_FLOAT_EQ(high.StatusATop, 320);
  EXPECT_FLOAT_EQ(high.StatusBTop, 328);
  EXPECT_FLOAT_EQ(high.PromptTop, 336);
  EXPECT_FLOAT_EQ(high.PromptBottom, 343);
  EXPECT_FLOAT_EQ(high.ListAreaBottom, 312);

  EXPECT_FLOAT_EQ(RowPixelsFor(25, 1), 14);
  EXPECT_FLOAT_EQ(RowPixelsFor(43, 1), 8);
  // The second argument scales the row height: 14 * 4 / 7 is 8, compared with a tolerance because
  // the factor is rounded.
  EXPECT_NEAR(RowPixelsFor(25, 0.5714286f), 8, 1e-5);
}

class TextLayoutTest : public StationTest {};

TEST_F(TextLayoutTest, SetTextLayoutSelectsTheRowsAndNotesTheMode) {
  st().screen.Lines = 43;
  SetTextLayout(st());
  EXPECT_EQ(screen().text_lines(), 43);
  EXPECT_FLOAT_EQ(st().screen.RowPixels, 8);
  EXPECT_FLOAT_EQ(st().screen.Frame.StatusATop, 320);
  EXPECT_TRUE(st().screen.MapImageStale);
  EXPECT_EQ(screen().text_at(15, 10, 66), "HIGH RESOLUTION 43 LINE MODE.  Hit any KIVU command to continue...");

  st().screen.Lines = 25;
  SetTextLayout(st());
  EXPECT_EQ(screen().text_lines(), 25);
  EXPECT_FLOAT_EQ(st().screen.RowPixels, 14);
  EXPECT_EQ(screen().text_at(15, 10, 58), "LOW res 25 line mode.  Hit any KIVU command to continue...");
}

TEST_F(TextLayoutTest, AnAdapterWithout43LinesStaysAt25) {
  // The screen is replaced before the call, so SetTextLayout meets an adapter that cannot show 43
  // lines. It must then write 25 back to Lines, or the row height would not match the screen.
  devices().screen = std::make_unique<platform::Screen>(nullptr, nullptr, platform::ScreenCaps{.lines43 = false});
  st().screen.Lines = 43;
  SetTextLayout(st());
  EXPECT_EQ(st().screen.Lines, 25);
  EXPECT_EQ(screen().text_lines(), 25);
  EXPECT_FLOAT_EQ(st().screen.RowPixels, 14);
}

TEST_F(TextLayoutTest, F7SwitchesOnlyWhereTheAdapterShows43Lines) {
  // MaxLines alone holds the toggle back here; the same screen does switch to 43 lines further
  // down.
  st().screen.MaxLines = 25;
  ToggleTextLayout(st());
  EXPECT_EQ(st().screen.Lines, 25);

  st().screen.MaxLines = 43;
  ToggleTextLayout(st());
  EXPECT_EQ(st().screen.Lines, 43);
  EXPECT_EQ(screen().text_lines(), 43);
  EXPECT_FLOAT_EQ(st().screen.RowPixels, 8);
  EXPECT_EQ(screen().text_at(15, 10, 28), "HIGH RESOLUTION 43 LINE MODE");
  // The status rows move with the layout: StatusATop 320 / 8 = 40 rows lie above this one, which
  // makes it text row 41.
  EXPECT_EQ(screen().text_row(41).substr(0, 6), "| TNC ");
  EXPECT_EQ(screen().text_row(42).substr(0, 5), " XMT ");
  ToggleTextLayout(st());
  EXPECT_EQ(st().screen.Lines, 25);
  EXPECT_FLOAT_EQ(st().screen.RowPixels, 14);
}

struct PageCase {
  int first_line;
  int total_lines;
  int first_after;
  int last_line;
  std::string counter;  // at row 5, column 71
};

TEST_F(TextLayoutTest, ThePageIndicatorCountsPagesOfSixteenLines) {
  // A start before 0 or past the end goes back to the first page. Pages are rounded up, so 17
  // lines make 2, and starting at 32 of 40 ends at 40, not 48. With 16 lines or fewer the counter
  // stays blank.
  const std::vector<PageCase> cases = {
      {0, 40, 0, 16, "Pg 1 of 3 "},  {16, 40, 16, 32, "Pg 2 of 3 "}, {32, 40, 32, 40, "Pg 3 of 3 "},
      {-4, 40, 0, 16, "Pg 1 of 3 "}, {41, 40, 0, 16, "Pg 1 of 3 "},  {0, 16, 0, 16, "          "},
      {0, 5, 0, 5, "          "},    {0, 0, 0, 0, "          "},    {0, 17, 0, 16, "Pg 1 of 2 "},
  };
  for (const PageCase& c : cases) {
    screen().cls();
    // A copy, because the function writes the corrected start back through the pointer.
    int first = c.first_line;
    const int last = ShowPageIndicator(st(), &first, c.total_lines);
    EXPECT_EQ(first, c.first_after) << c.first_line << " of " << c.total_lines;
    EXPECT_EQ(last, c.last_line) << c.first_line << " of " << c.total_lines;
    EXPECT_EQ(screen().text_at(5, 71, 10), c.counter) << c.first_line << " of " << c.total_lines;
    EXPECT_EQ(screen().cursor_row(), 6);
    EXPECT_EQ(screen().cursor_col(), 1);
  }
}

TEST_F(TextLayoutTest, TheViewPageListsTheRingOldestFirst) {
  for (int k = 0; k < 13; ++k) st().link.RawRing[static_cast<std::size_t>(k)] = "LINE" + std::to_string(k);
  // RawNext is the slot to be written next, so it holds the oldest line. The listing starts at
  // slot 5, wraps after slot 12 and ends with the newest in slot 4.
  st().link.RawNext = 5;
  st().screen.CurrentPage = Page::kMap;
  screen().locate(3, 1);
  screen().print("old map text");
  ShowViewPage(st());
  EXPECT_EQ(st().screen.CurrentPage, Page::kView);
  EXPECT_EQ(screen().text_at(11, 1, 36), " *** LAST 12 packets in VIEW BUFFER:");
  const std::vector<int> order = {5, 6, 7, 8, 9, 10, 11, 12, 0, 1, 2, 3, 4};
  for (int row = 12; row <= 24; ++row) {
    const std::string entry = " LINE" + std::to_string(order[static_cast<std::size_t>(row - 12)]);
    EXPECT_EQ(screen().text_row(row), entry + std::string(80 - entry.size(), ' ')) << row;
  }
  EXPECT_EQ(screen().text_row(25),
            " VIEW MODE!  Colors show results of KIVU parsing.  CANCEL WITH ANY OTHER SCREEN.");
  // The text printed on row 3 earlier must be gone, so the page clears what the map left.
  EXPECT_EQ(screen().text_row(3), std::string(80, ' '));
}

TEST_F(TextLayoutTest, LongRawLinesAreCutToTheRow) {
  st().link.RawRing[0] = std::string(200, 'X');  // the newest line
  st().link.RawNext = 1;
  ShowViewPage(st());
  // The leading blank and 79 characters fill the 80 columns exactly; one more would wrap.
  EXPECT_EQ(screen().text_row(24), " " + std::string(79, 'X'));
  // This row belongs to slot 12, which is empty. Text that wrapped and scrolled the page would
  // show up here.
  EXPECT_EQ(screen().text_row(23), " " + std::string(79, ' '));
}

}  // namespace
}  // namespace kivu
