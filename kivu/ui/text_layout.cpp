/*
 * Switches the display between a 25-line and a 43-line text grid and derives the pixel rows that
 * frame the map from it. ScreenState carries the result: Lines is settled first, RowPixels follows
 * from it, and Frame from both. Setting and toggling the layout share that path; the toggle also
 * redraws the map and status lines. The paging helper and the raw-packet page work on the same
 * grid.
 */
#include "kivu/ui/text_layout.h"

#include <algorithm>

#include "kivu/station/display_routines.h"
#include "kivu/model/station.h"
#include "kivu/ui/status_rows.h"
#include "kivu/ui/map_list.h"
#include "shared/text/basic.h"
#include "shared/text/number_text.h"

namespace kivu {
namespace {

constexpr int kLowResLines = 25;
constexpr int kHighResLines = 43;
constexpr float kLowResRow_px = 14;
constexpr float kHighResRow_px = 8;
constexpr int kLinesPerPage = 16;

void ShowLayoutNote(Station& st) {
  platform::Screen& s = *st.platform.screen;
  s.locate(15, 10);
  if (st.screen.Lines == kHighResLines)
    s.print("HIGH RESOLUTION 43 LINE MODE.  Hit any KIVU command to continue...");
  else
    s.print("LOW res 25 line mode.  Hit any KIVU command to continue...");
}

// The text grid and the frame rows for st.screen.Lines; no note.
void ApplyTextLayout(Station& st) {
  ScreenState& scr = st.screen;
  // A refused line count falls back to 25 before the geometry is worked out, so RowPixels and
  // Frame describe the grid really asked for last.
  if (!st.platform.screen->set_text_lines(scr.Lines)) {
    scr.Lines = kLowResLines;
    st.platform.screen->set_text_lines(scr.Lines);
  }
  scr.RowPixels = RowPixelsFor(scr.Lines, scr.YScale);
  scr.Frame = ComputeFrameRows(scr.RowPixels, scr.Lines);
  scr.MapImageStale = true;  // changing the text grid blanks both pages
}

}  // namespace

float RowPixelsFor(int lines, float y_scale) {
  return (lines == kHighResLines ? kHighResRow_px : kLowResRow_px) * y_scale;
}

FrameRows ComputeFrameRows(float row_px, int lines) {
  const float h = row_px;
  const auto p = static_cast<float>(lines);
  FrameRows rows;
  rows.Row1Bottom = h;
  rows.Row2Bottom = 2 * h;
  rows.Row3Bottom = 3 * h;
  rows.Row4Bottom = 4 * h;
  rows.Row5Bottom = 5 * h;
  // The lower rows are counted back from the last text row: 25 rows of 14 pixels put status A at
  // 308, status B at 322 and the prompt at 336 to 349.
  rows.StatusATop = h * (p - 3);
  rows.StatusBTop = h * (p - 2);
  rows.PromptTop = h * (p - 1);
  rows.PromptBottom = h * p - 1;
  rows.ListAreaTop = h * (p - 7);
  rows.ListAreaRow = h * (p - 6);
  rows.ListAreaBottom = h * (p - 4);
  return rows;
}

void SetTextLayout(Station& st) {
  ApplyTextLayout(st);
  ShowLayoutNote(st);
}

void ToggleTextLayout(Station& st) {
  ScreenState& scr = st.screen;
  if (scr.MaxLines != kHighResLines) return;
  scr.Lines = scr.Lines != kHighResLines ? kHighResLines : kLowResLines;
  ApplyTextLayout(st);
  ChooseAndDrawMap(st);
  DrawStatusLines(st);
  // Comes after the map so that the drawing does not cover it.
  ShowLayoutNote(st);
}

int ShowPageIndicator(Station& st, int* first_line, int total_lines) {
  if (*first_line < 0 || *first_line > total_lines) *first_line = 0;
  const int last_line = std::min(*first_line + kLinesPerPage, total_lines);
  platform::Screen& s = *st.platform.screen;
  if (total_lines > kLinesPerPage) {
    // With 40 lines in all, a first line of 17 gives 31 / 16 + 1 = page 2, of 40 / 16 + 1 = 3.
    const int page = (*first_line + 14) / kLinesPerPage + 1;
    const int pages = total_lines / kLinesPerPage + 1;
    s.locate(5, 71);
    s.print("Pg" + textutil::PrintText(static_cast<float>(page)) + "of" +
            textutil::PrintText(static_cast<float>(pages)));
  }
  s.locate(6, 1);
  return last_line;
}

void ShowViewPage(Station& st) {
  ScreenState& scr = st.screen;
  // Tested before CurrentPage changes, so a repeated call scrolls on without clearing.
  if (scr.CurrentPage != Page::kView) ClearScreen(st);
  scr.CurrentPage = Page::kView;
  platform::Screen& s = *st.platform.screen;
  s.locate(scr.Lines - 1, 1);
  s.print_line(" *** LAST 12 packets in VIEW BUFFER:");
  const auto& ring = st.link.RawRing;
  const int size = static_cast<int>(ring.size());
  const int oldest = st.link.RawNext >= 0 && st.link.RawNext < size ? st.link.RawNext : 0;
  for (int k = 0; k < size; ++k)
    s.print_line(" " + textutil::Left(ring[static_cast<std::size_t>((oldest + k) % size)], 79));
  ShowBottom(st, " VIEW MODE!  Colors show results of KIVU parsing.  CANCEL WITH ANY OTHER SCREEN.", 12);
}

}  // namespace kivu
