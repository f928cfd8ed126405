#pragma once
// The fixed boxes of the screen frame.  Each routine prints its text padded
// with blanks (or cut) to the width of its box, at the box's place, in the
// screen's current text colours, and then draws the box outline in the colour
// it is given.  Text row n covers pixel rows (n - 1) * h .. n * h - 1, with
// h = RowPixels; the last row P = Lines is the prompt row.
#include <string>

namespace kivu {

struct Station;

// Row P, column 1, 80 wide; box (0, h(P-1)) - (639, hP - 1).
void ShowBottom(Station& st, const std::string& text, int colour);
// Row P - 1 (status row B), column 1, 80 wide; nothing while dozing.
void ShowAboveBottom(Station& st, const std::string& text, int colour);
// Row 1, column 17: a blank and the text, 34 wide in all; box (132, 0) - (402, h),
// none for colour 0; nothing while dozing.
void ShowTopNote(Station& st, const std::string& text, int colour);
// Row 1, column 60, 20 wide; box (404, 0) - (639, h); nothing while dozing.
void ShowTopRight(Station& st, const std::string& text, int colour);
// Row 2, column 54, 27 wide; box (424, h) - (639, 2h).
void ShowCornerNote(Station& st, const std::string& text, int colour);

// The outline of text row `row` across the whole screen: (0, h(row-1)) -
// (639, h * row), the prompt row's ending at hP - 1 (the screen's last pixel row).
void DrawRowBox(Station& st, int row, int colour);

// The text colours of a cleared page: the graphics mode's own bright white on
// black.  A page prints in them whatever was drawn before it.
inline constexpr int kPageForeground = 15;
inline constexpr int kPageBackground = 0;

// Leaves dozing (back to the graphics mode, whose pages start blank, so the
// map copy on page 1 is stale), shows page 0 when there is a second page, and
// clears the screen in the page's text colours.
void ClearScreen(Station& st);

}  // namespace kivu
