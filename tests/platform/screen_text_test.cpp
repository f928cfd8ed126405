// Text cells over the graphics: placement, wrapping, scrolling, zones.
#include <gtest/gtest.h>

#include "shared/platform/screen.h"
#include "tests/platform/font_fixture.h"

namespace {

using platform::Screen;

// Prints, moves the cursor and scrolls on a Screen, then checks both results of a print: the
// characters and colours kept for each cell, and the pixels. The cell side is read with calls such
// as text_at and cell_fg; the pixel side is compared with the font's own bitmap in CellShows.
// Googletest builds a new fixture for each test, so each starts with a new Screen and cursor.
class ScreenText : public ::testing::Test {
 protected:
  std::shared_ptr<platform::Font> font14_ = font_test::MadeFont(14);
  std::shared_ptr<platform::Font> font8_ = font_test::MadeFont(8);
  // Must stay below the two fonts: members are initialised in the order they are declared, and
  // this one takes both.
  Screen screen_{font14_, font8_};

  // True when the cell's pixels are exactly the glyph of ch in fg on bg.
  ::testing::AssertionResult CellShows(int row, int col, std::uint8_t ch, int fg, int bg) {
    // The font follows the current row height, so a cell has to be checked while the row height it
    // was printed with is still set.
    const platform::Font& font = screen_.row_px() == 14 ? *font14_ : *font8_;
    for (int y = 0; y < screen_.row_px(); ++y) {
      for (int x = 0; x < 8; ++x) {
        // The high bit of a glyph byte is the leftmost pixel.
        const bool on = font.glyph(ch)[y] & (0x80 >> x);
        // Rows and columns count from 1: with 8-pixel rows, row 7 column 2 starts at x 8, y 48.
        const int px = (col - 1) * 8 + x, py = (row - 1) * screen_.row_px() + y;
        if (screen_.point(px, py) != (on ? fg : bg)) {
          return ::testing::AssertionFailure() << "pixel (" << px << "," << py << ") is " << screen_.point(px, py);
        }
      }
    }
    return ::testing::AssertionSuccess();
  }
};

TEST_F(ScreenText, GlyphLandsInItsCellIn25And43Rows) {
  // In mode 9, 25 rows of 14 pixels fill the 350 lines and 43 rows of 8 take 344; in mode 8, 25
  // rows of 8 fill 200.
  const struct {
    int mode, lines, row_px, row, col;
  } cases[] = {{9, 25, 14, 1, 1}, {9, 25, 14, 25, 80}, {9, 43, 8, 43, 80}, {9, 43, 8, 20, 33},
               {8, 25, 8, 25, 80}, {8, 25, 8, 7, 2}};
  for (const auto& c : cases) {
    ASSERT_TRUE(screen_.screen_mode(c.mode));
    ASSERT_TRUE(screen_.set_text_lines(c.lines));
    ASSERT_EQ(screen_.row_px(), c.row_px);
    screen_.color(14, 1);
    screen_.locate(c.row, c.col);
    screen_.print("\x82");
    EXPECT_TRUE(CellShows(c.row, c.col, 0x82, 14, 1)) << c.lines << " rows, cell " << c.row << "," << c.col;
    EXPECT_EQ(screen_.text_at(c.row, c.col, 1), "\x82");
    EXPECT_EQ(screen_.cell_fg(c.row, c.col), 14);
    EXPECT_EQ(screen_.cell_bg(c.row, c.col), 1);
    // As columns count from 1, col * 8 is the first pixel of the cell to the right, and column 80
    // has none. A print that painted too wide would leave background 1 there instead of 0.
    if (c.col < 80) {
      EXPECT_EQ(screen_.point(c.col * 8, (c.row - 1) * c.row_px), 0) << "next cell untouched";
    }
  }
}

TEST_F(ScreenText, PrintReadsBackAndLeavesTheCursorAfterIt) {
  screen_.locate(3, 5);
  screen_.color(10, 0);
  screen_.print("Hello");
  EXPECT_EQ(screen_.text_at(3, 5, 5), "Hello");
  EXPECT_EQ(screen_.text_row(3), std::string(4, ' ') + "Hello" + std::string(71, ' '));
  EXPECT_EQ(screen_.cursor_row(), 3);
  EXPECT_EQ(screen_.cursor_col(), 10);
  EXPECT_EQ(screen_.cell_fg(3, 9), 10);
  EXPECT_EQ(screen_.cell_fg(3, 10), 7) << "blank cells keep the colour of the last clear";
  EXPECT_EQ(screen_.text_at(3, 78, 10), "   ") << "reading stops at column 80";
  EXPECT_EQ(screen_.text_at(26, 1, 5), "") << "no row 26";
  EXPECT_EQ(screen_.cell_fg(0, 1), -1);
}

TEST_F(ScreenText, WrapsAtColumn80) {
  screen_.locate(1, 79);
  screen_.print("XYZ");
  EXPECT_EQ(screen_.text_at(1, 79, 2), "XY");
  EXPECT_EQ(screen_.text_at(2, 1, 1), "Z");
  EXPECT_EQ(screen_.cursor_row(), 2);
  EXPECT_EQ(screen_.cursor_col(), 2);
}

TEST_F(ScreenText, FullBottomRowDoesNotScrollUntilMoreFollows) {
  screen_.locate(1, 1);
  screen_.print("top");
  screen_.locate(25, 1);
  // The 80th character leaves the cursor on column 80 with the wrap still owed. Wrapping at once
  // would scroll the top row away before anything needed the space.
  screen_.print(std::string(80, '='));
  EXPECT_EQ(screen_.text_at(1, 1, 3), "top");
  EXPECT_EQ(screen_.cursor_row(), 25);
  EXPECT_EQ(screen_.cursor_col(), 80);
  // This character triggers the owed wrap: the page scrolls, the full row moves to 24 and the mark
  // lands at the start of 25.
  screen_.print("!");
  EXPECT_EQ(screen_.text_at(25, 1, 2), "! ");
  EXPECT_EQ(screen_.text_row(24), std::string(80, '='));
  EXPECT_EQ(screen_.text_at(1, 1, 3), "   ") << "the top row scrolled away";
}

TEST_F(ScreenText, NewlinePastTheLastRowScrollsPixelsAndCells) {
  for (int lines : {25, 43}) {
    ASSERT_TRUE(screen_.set_text_lines(lines));
    screen_.color(7, 0);
    for (int row = 1; row <= lines; ++row) {
      // The colours run from 1 to 15 and never hit background 0, so every row's text is visible;
      // row 2 gets colour 3.
      screen_.color(row % 15 + 1, 0);
      screen_.locate(row, 1);
      screen_.print("row" + std::to_string(row));
    }
    // Set before the scroll, because the new bottom row takes the background current at that
    // moment.
    screen_.color(7, 4);
    screen_.print_line("");  // at the last row: scrolls
    EXPECT_EQ(screen_.text_at(1, 1, 4), "row2") << lines;
    EXPECT_TRUE(CellShows(1, 1, 'r', 2 % 15 + 1, 0)) << "pixels moved with the cells";
    EXPECT_EQ(screen_.text_at(lines - 1, 1, 5), "row" + std::to_string(lines));
    EXPECT_EQ(screen_.text_row(lines), std::string(80, ' '));
    EXPECT_EQ(screen_.cell_bg(lines, 1), 4);
    // The last row starts at y 336 in both layouts: 24 * 14 and 42 * 8.
    const int top_px = (lines - 1) * screen_.row_px();
    for (int y = top_px; y < top_px + screen_.row_px(); ++y) {
      for (int x : {0, 319, 639}) EXPECT_EQ(screen_.point(x, y), 4) << "new row in the background colour";
    }
    EXPECT_EQ(screen_.cursor_row(), lines);
    EXPECT_EQ(screen_.cursor_col(), 1);
  }
}

TEST_F(ScreenText, LineEndsInTheText) {
  // CR LF counts as one line end, or c would land on row 4; a lone CR also starts a new row.
  screen_.print("a\nb\r\nc\rd");
  EXPECT_EQ(screen_.text_at(1, 1, 2), "a ");
  EXPECT_EQ(screen_.text_at(2, 1, 2), "b ");
  EXPECT_EQ(screen_.text_at(3, 1, 2), "c ");
  EXPECT_EQ(screen_.text_at(4, 1, 2), "d ");
}

TEST_F(ScreenText, CommaZonesAre14ColumnsWide) {
  // Zones start at columns 1, 15, 29, 43, 57 and 71. From column 28 the next is 29; from 71 on it
  // would be 85, past column 80, so the cursor goes to the next row.
  const struct {
    int from_col, to_row, to_col;
  } cases[] = {{1, 1, 15}, {2, 1, 15}, {14, 1, 15}, {15, 1, 29}, {28, 1, 29},
               {43, 1, 57}, {57, 1, 71}, {70, 1, 71}, {71, 2, 1}, {75, 2, 1}};
  for (const auto& c : cases) {
    screen_.cls();
    screen_.locate(1, c.from_col);
    screen_.next_zone();
    EXPECT_EQ(screen_.cursor_row(), c.to_row) << "from column " << c.from_col;
    EXPECT_EQ(screen_.cursor_col(), c.to_col) << "from column " << c.from_col;
  }
  screen_.cls();
  // Six items fill the zones of row 1, and the seventh wraps to row 2.
  for (const char* item : {"A", "B", "C", "D", "E", "F", "G"}) {
    screen_.print(item);
    screen_.next_zone();
  }
  std::string expected(80, ' ');
  for (int zone = 0; zone < 6; ++zone) expected[std::size_t(zone * 14)] = char('A' + zone);
  EXPECT_EQ(screen_.text_row(1), expected);
  EXPECT_EQ(screen_.text_at(2, 1, 1), "G");
}

TEST_F(ScreenText, TabMovesOnOrToTheNextRow) {
  screen_.print("ab");
  screen_.tab(10);
  screen_.print("x");
  EXPECT_EQ(screen_.text_row(1).substr(0, 11), "ab       x ");
  // The x left the cursor at column 11, already past 5, so the tab goes to column 5 of the next
  // row.
  screen_.tab(5);
  screen_.print("y");
  EXPECT_EQ(screen_.text_at(2, 1, 6), "    y ");
  screen_.tab(6);  // already there
  EXPECT_EQ(screen_.cursor_row(), 2);
  EXPECT_EQ(screen_.cursor_col(), 6);
}

TEST_F(ScreenText, PrintNumberAsBasicShowsIt) {
  const struct {
    double value;
    const char* text;
  } cases[] = {{0.5, " .5 "}, {-2, "-2 "}, {12, " 12 "}, {0, " 0 "}};
  for (const auto& c : cases) {
    screen_.cls();
    screen_.print_number(c.value);
    // A number takes a blank or minus in front and a blank behind. One cell more than that is
    // read, to show that nothing follows.
    EXPECT_EQ(screen_.text_at(1, 1, int(std::string(c.text).size()) + 1), std::string(c.text) + " ");
  }
}

TEST_F(ScreenText, ClsPaintsTheBackgroundAndBlanksTheCells) {
  screen_.print("junk");
  // The diagonal ends in both corners checked below, so cls has to clear graphics as well as text.
  screen_.line(0, 0, 639, 349, 12);
  screen_.color(15, 1);
  screen_.cls();
  EXPECT_EQ(screen_.point(0, 0), 1);
  EXPECT_EQ(screen_.point(639, 349), 1);
  EXPECT_EQ(screen_.text_row(1), std::string(80, ' '));
  EXPECT_EQ(screen_.cell_bg(1, 1), 1);
  EXPECT_EQ(screen_.cursor_row(), 1);
  EXPECT_EQ(screen_.cursor_col(), 1);
}

TEST_F(ScreenText, LocateClamps) {
  screen_.locate(99, -4);
  EXPECT_EQ(screen_.cursor_row(), 25);
  EXPECT_EQ(screen_.cursor_col(), 1);
  screen_.locate(0, 200);
  EXPECT_EQ(screen_.cursor_row(), 1);
  EXPECT_EQ(screen_.cursor_col(), 80);
}

TEST(ScreenTextNoFont, CellsAreKeptWithoutDrawing) {
  Screen screen(nullptr, nullptr);
  screen.color(15, 4);
  screen.print("abc");
  EXPECT_EQ(screen.text_at(1, 1, 3), "abc");
  EXPECT_EQ(screen.cell_bg(1, 2), 4);
  // The background was 4, so a 0 here means that neither glyph nor background was painted.
  EXPECT_EQ(screen.point(3, 3), 0);
}

// Text reaches the pixels only when they are read or drawn over; every way
// of reading or drawing must see text and graphics in the order they came.
TEST_F(ScreenText, TextAndGraphicsMeetOnThePixelsInTheOrderTheyCame) {
  const auto print_at = [this](int row, int col, const char* text) {
    screen_.locate(row, col);
    screen_.print(text);
  };
  // A line over printed text stays on top of it.
  screen_.color(14, 1);
  print_at(1, 1, "\x82");
  // The glyph has to reach the pixels before this line does; drawn later, it would cover row 3 of
  // the cell.
  screen_.line(0, 3, 7, 3, 4);
  EXPECT_EQ(screen_.point(0, 3), 4);
  EXPECT_EQ(screen_.point(0, 0), 14) << "glyph 0x82 row 0: bits 10000010";
  EXPECT_EQ(screen_.point(1, 0), 1);
  EXPECT_EQ(screen_.point(6, 0), 14);
  // Text printed over a line covers it.
  screen_.line(16, 0, 16, 13, 5);
  print_at(1, 3, "\x82");
  EXPECT_TRUE(CellShows(1, 3, 0x82, 14, 1));
  // A dot, a block and a fill on other rows leave pending text alone; reading
  // the page then shows both.
  print_at(5, 10, "\x41");
  screen_.pset(300, 200, 2);
  screen_.put_block(400, 250, screen_.get_block(0, 0, 7, 13));
  // Row 5 starts at y 56 and column 10 at x 72; one pixel further right is bit 6 of the glyph
  // byte.
  EXPECT_EQ(screen_.page_pixels(0)[std::size_t(4 * 14) * Screen::kWidth + 9 * 8 + 1], 14) << "0x41 row 0 bit 6";
  // The block was taken from the top left cell, so its row 3 carries the line of colour 4 to y
  // 253.
  EXPECT_EQ(screen_.point(400, 253), 4);
  EXPECT_TRUE(CellShows(5, 10, 0x41, 14, 1));
  // A block taken over just-printed text holds its glyph.
  print_at(7, 1, "\x82");
  const platform::Block block = screen_.get_block(0, 6 * 14, 7, 6 * 14);
  // Row 0 of glyph 0x82 is 10000010: the foreground 14 at x 0 and 6, the background 1 between.
  EXPECT_EQ(block.pixels, (std::vector<std::uint8_t>{14, 1, 1, 1, 1, 1, 14, 1}));
  // Scrolling moves printed text up with its pixels.
  print_at(25, 2, "\x82");
  screen_.newline();
  EXPECT_TRUE(CellShows(24, 2, 0x82, 14, 1));
  // Text printed on the hidden page shows when that page is read or copied.
  ASSERT_TRUE(screen_.set_pages(1, 0));
  print_at(2, 2, "\x43");
  ASSERT_TRUE(screen_.set_pages(0, 0));
  // The box covers y 14 to 27, which is text row 2, but on page 0; the text waits at the same
  // place on page 1.
  screen_.line(0, 14, 639, 27, 9, platform::LineMode::kFilledBox);
  EXPECT_EQ(screen_.point(8 + 1, 14), 9) << "page 0 holds the box only";
  screen_.copy_page(1, 0);
  EXPECT_TRUE(CellShows(2, 2, 0x43, 14, 1));
  // The visible colours read back as the window shows them.
  ASSERT_TRUE(screen_.set_pages(1, 1));
  print_at(3, 1, "\x82");
  // Row 3 starts at y 28, and x 6 is a lit pixel of the glyph, so the palette entry for 14 is
  // expected.
  EXPECT_EQ(screen_.visible_rgb()[std::size_t(2 * 14) * Screen::kWidth + 6], platform::kEgaPalette[14]);
}

}  // namespace
