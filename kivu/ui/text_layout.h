#pragma once
// The text-row geometry of the screen frame: 25 rows of 14 pixels or 43 rows
// of 8 (times YScale on a 200-line screen).  Text row n covers pixel rows
// (n - 1) * h .. n * h - 1; the last row P is the prompt row, P - 2 and P - 1
// are status rows A and B.
#include "kivu/model/frame_rows.h"

namespace kivu {

struct Station;

// The frame rows of a layout of `lines` rows, each `row_px` pixels high.
FrameRows ComputeFrameRows(float row_px, int lines);

// The pixel height of a text row in a layout of `lines` rows.
float RowPixelsFor(int lines, float y_scale);

// Sets the screen to 80 columns x Lines rows (25 when the adapter cannot show
// more), recomputes RowPixels and the frame rows, and notes the layout at
// row 15, column 10 ("LOW res 25 line mode..." or "HIGH RESOLUTION 43 LINE
// MODE...").  The screen is cleared by the change, so the kept map copy is stale.
void SetTextLayout(Station& st);

// Key F7: 25 rows to 43 and back, when the adapter shows 43 (MaxLines); the
// map is drawn again in the new layout with the layout note over it.
void ToggleTextLayout(Station& st);

// The page counter of a list page of 16 lines a page.  A *first_line outside
// 0 .. total_lines becomes 0; returns the last line to show, first + 16 but at
// most total_lines.  When the list does not fit one page, row 5 from column 71
// shows "Pg n of m".  The cursor is left at the first list row (6, 1).
int ShowPageIndicator(Station& st, int* first_line, int total_lines);

// The VIEW page: the raw-line ring, oldest first from RawNext, under its
// heading, scrolled up from row P - 1, and the page's banner on the prompt row.
void ShowViewPage(Station& st);

}  // namespace kivu
