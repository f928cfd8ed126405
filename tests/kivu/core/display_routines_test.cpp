/*
 * Draws the station's boxed status texts and clears its screen, then reads back characters,
 * colours and single pixels to see what was left there. BoxesIn gives the expected cells and
 * outline of each box for 25 or 43 text lines, and the box tests run the same drawing functions
 * through that table. UseLines changes the screen and the station's own record of it together, so
 * the row height the station works with matches the one on the screen.
 */
#include "kivu/station/display_routines.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "shared/text/basic.h"
#include "tests/kivu/station_fixture.h"

namespace kivu {
namespace {

using testing::StationTest;
using textutil::Left;
using textutil::Space;

struct Rect {
  int x1, y1, x2, y2;
};

using Show = std::function<void(Station&, const std::string&, int)>;

struct BoxCase {
  const char* name;
  Show show;
  int row, col, width;
  const char* lead;  // printed before the text
  Rect rect;
};

class DisplayRoutinesTest : public StationTest {
 protected:
  // Sets the real line count and the station's copy of it in one step. Rows are 8 pixels high in
  // 43 lines and 14 otherwise, so row 25 starts at 24 * 14 = 336 and row 43 at 42 * 8 = 336, the
  // same pixel line.
  void UseLines(int lines) {
    ASSERT_TRUE(screen().set_text_lines(lines));
    st().screen.Lines = lines;
    st().screen.RowPixels = lines == 43 ? 8 : 14;
  }
  // Every pixel of the rectangle's outline that is not the colour, as "x,y" texts.
  std::string OutlineFaults(const Rect& r, int colour) {
    std::string faults;
    auto check = [&](int x, int y) {
      if (screen().point(x, y) != colour) faults += std::to_string(x) + "," + std::to_string(y) + " ";
    };
    for (int x = r.x1; x <= r.x2; ++x) check(x, r.y1), check(x, r.y2);
    for (int y = r.y1; y <= r.y2; ++y) check(r.x1, y), check(r.x2, y);
    // A box that is missing altogether would list well over a thousand points, so the failure text
    // is cut to 200 characters.
    return Left(faults, 200);
  }
  void FillRow(int row) {
    screen().locate(row, 1);
    screen().print(std::string(80, '.'));
  }
};

// Longer than the 20 and 27 column boxes and shorter than the 34 and 80 column ones, so one text
// shows both cutting and padding.
const std::string kText = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123";  // 30 characters

std::vector<BoxCase> BoxesIn(int lines) {
  const int p = lines;
  const bool tall = lines == 25;  // 14-pixel rows
  return {
      {"ShowBottom", ShowBottom, p, 1, 80, "", {0, 336, 639, tall ? 349 : 343}},
      {"ShowAboveBottom", ShowAboveBottom, p - 1, 1, 80, "", {0, tall ? 322 : 328, 639, 336}},
      {"ShowTopNote", ShowTopNote, 1, 17, 34, " ", {132, 0, 402, tall ? 14 : 8}},
      {"ShowTopRight", ShowTopRight, 1, 60, 20, "", {404, 0, 639, tall ? 14 : 8}},
      {"ShowCornerNote", ShowCornerNote, 2, 54, 27, "", {424, tall ? 14 : 8, 639, tall ? 28 : 16}},
  };
}

TEST_F(DisplayRoutinesTest, EachBoxHoldsItsTextAtItsPlaceInsideItsOutline) {
  for (int lines : {25, 43}) {
    for (const BoxCase& c : BoxesIn(lines)) {
      UseLines(lines);
      // The dots mark cells the box must not touch: the column before it and the column after it
      // have to read "." afterwards.
      FillRow(c.row);
      // Text has to come out in these current colours, while the 13 passed to the routine may
      // colour the outline only.
      screen().color(10, 1);
      c.show(st(), kText, 13);
      const std::string where = std::string(c.name) + " in " + std::to_string(lines) + " lines";
      EXPECT_EQ(screen().text_at(c.row, c.col, c.width), Left(c.lead + kText + Space(80), c.width)) << where;
      if (c.col > 1) {
        EXPECT_EQ(screen().text_at(c.row, c.col - 1, 1), ".") << where;
      }
      // ShowTopRight ends in column 79 and leaves column 80 to check. ShowCornerNote gives 54 + 27
      // = 81, so it reaches the edge and has no neighbour.
      if (c.col + c.width <= 80) {
        EXPECT_EQ(screen().text_at(c.row, c.col + c.width, 1), ".") << where;
      }
      EXPECT_EQ(screen().cell_fg(c.row, c.col + 1), 10) << where;
      EXPECT_EQ(screen().cell_bg(c.row, c.col + c.width - 1), 1) << where;
      EXPECT_EQ(OutlineFaults(c.rect, 13), "") << where;
      EXPECT_EQ(screen().point(c.rect.x1 + 1, c.rect.y1 + 1), 0) << where << ": only the outline is drawn";
      EXPECT_NE(screen().point(c.rect.x2, c.rect.y2 + 1), 13) << where << ": the box ends at its last row";
    }
  }
}

TEST_F(DisplayRoutinesTest, DozingSilencesTheTopNotesAndStatusRowB) {
  st().screen.Dozing = true;
  for (const BoxCase& c : BoxesIn(25)) {
    screen().cls();
    c.show(st(), kText, 13);
    const bool shown = std::string(c.name) == "ShowBottom" || std::string(c.name) == "ShowCornerNote";
    const std::string expected = shown ? Left(c.lead + kText + Space(80), c.width) : Space(c.width);
    EXPECT_EQ(screen().text_at(c.row, c.col, c.width), expected) << c.name;
    EXPECT_EQ(screen().point(c.rect.x1, c.rect.y1) == 13, shown) << c.name;
  }
}

TEST_F(DisplayRoutinesTest, TopNoteInColourZeroHasNoOutline) {
  ShowTopNote(st(), "Drawing", 0);
  EXPECT_EQ(screen().text_at(1, 17, 9), " Drawing ");
  screen().color(7, 0);
  ShowTopNote(st(), "Drawing", 15);
  EXPECT_EQ(OutlineFaults({132, 0, 402, 14}, 15), "");
  // Colour 0 over an existing box leaves it standing.
  ShowTopNote(st(), "Again", 0);
  EXPECT_EQ(OutlineFaults({132, 0, 402, 14}, 15), "");
}

TEST_F(DisplayRoutinesTest, ClearScreenWakesFromDozingIntoTheLayoutInUse) {
  UseLines(43);
  st().screen.Dozing = true;
  st().screen.MapImageStale = false;
  screen().set_text_lines(25);  // what a text screen may have left
  screen().print("ScrnSaved...");
  ClearScreen(st());
  EXPECT_FALSE(st().screen.Dozing);
  EXPECT_TRUE(st().screen.MapImageStale) << "the mode change cleared the map copy";
  EXPECT_EQ(screen().mode(), 9);
  EXPECT_EQ(screen().text_lines(), 43);
  EXPECT_EQ(screen().text_row(1), Space(80));
}

TEST_F(DisplayRoutinesTest, ClearScreenShowsPageZeroAndKeepsTheMapCopy) {
  screen().set_pages(1, 1);
  screen().print("map copy");
  st().screen.ShownPage = 1;
  st().screen.MapImageStale = false;
  // Page 0 becomes the one written to while page 1 stays in view, so ClearScreen has both page
  // numbers to settle. Dozing is not set here, and page 1 must survive.
  screen().set_pages(0, 1);
  screen().print("old text");
  ClearScreen(st());
  EXPECT_EQ(screen().active_page(), 0);
  EXPECT_EQ(screen().visible_page(), 0);
  EXPECT_EQ(st().screen.ShownPage, 0);
  EXPECT_EQ(screen().text_row(1), Space(80));
  EXPECT_FALSE(st().screen.MapImageStale);
  screen().set_pages(1, 0);
  EXPECT_EQ(screen().text_at(1, 1, 8), "map copy");
}

}  // namespace
}  // namespace kivu
