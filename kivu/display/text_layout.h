#pragma once
// The text-row geometry of the screen frame: 25 rows of 14 pixels or 43 rows
// of 8 (times YScale on a 200-line screen).  Text row n covers pixel rows
// (n - 1) * h .. n * h - 1; the last row P is the prompt row, P - 2 and P - 1
// are status rows A and B.
#include "kivu/display/frame_rows.h"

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

}  // namespace kivu
