/*
 * Writes short notes into fixed places of the screen frame and clears the screen for a new page.
 * Heights follow RowPixels and Lines of the screen state, while the left edges are fixed pixels.
 * The outline is drawn after the text, so the printed blanks cannot wipe it out. The Dozing flag
 * silences some of the notes until ClearScreen resets it.
 */
#include "kivu/station/display_routines.h"

#include <cmath>

#include "kivu/model/station.h"
#include "shared/text/basic.h"

namespace kivu {
namespace {

constexpr int kRightPx = platform::Screen::kWidth - 1;
constexpr int kFullWidth = platform::Screen::kColumns;
constexpr int kTopNoteWidth = 34;
constexpr int kTopRightWidth = 20;
constexpr int kCornerWidth = 27;

// A pixel row of the frame: h times a row count, rounded as the screen takes it.
int FramePx(const Station& st, float rows) {
  // Rounding the product, not the row height, keeps errors from adding up: at 13.5 pixels a row,
  // three rows give 40.5 and so 41, not 3 * 14 = 42.
  return static_cast<int>(std::lround(st.screen.RowPixels * rows));
}

// The text cut or blank-padded to exactly width characters.
std::string Fit(const std::string& text, int width) {
  // Padding by the full width first means the cut always has enough characters, even for an empty
  // text; the blanks overwrite a longer earlier note.
  return textutil::Left(text + textutil::Space(width), width);
}

void PrintAt(Station& st, int row, int col, const std::string& text) {
  platform::Screen& s = *st.platform.screen;
  s.locate(row, col);
  s.print(text);
}

void Box(Station& st, int x1, int y1, int x2, int y2, int colour) {
  st.platform.screen->line(x1, y1, x2, y2, colour, platform::LineMode::kBox);
}

}  // namespace

void DrawRowBox(Station& st, int row, int colour) {
  const int last_row = st.screen.Lines;
  const int top_px = FramePx(st, static_cast<float>(row - 1));
  // Neighbouring boxes share a pixel row, but the last must stay on the screen. With 25 rows of 14
  // pixels, row 24 spans 322 to 336 and row 25 spans 336 to 349.
  const int bottom_px = row >= last_row ? FramePx(st, static_cast<float>(last_row)) - 1
                                        : FramePx(st, static_cast<float>(row));
  Box(st, 0, top_px, kRightPx, bottom_px, colour);
}

void ShowBottom(Station& st, const std::string& text, int colour) {
  PrintAt(st, st.screen.Lines, 1, Fit(text, kFullWidth));
  DrawRowBox(st, st.screen.Lines, colour);
}

void ShowAboveBottom(Station& st, const std::string& text, int colour) {
  if (st.screen.Dozing) return;
  PrintAt(st, st.screen.Lines - 1, 1, Fit(text, kFullWidth));
  DrawRowBox(st, st.screen.Lines - 1, colour);
}

void ShowTopNote(Station& st, const std::string& text, int colour) {
  if (st.screen.Dozing) return;
  PrintAt(st, 1, 17, Fit(" " + text, kTopNoteWidth));
  // Colour 0 draws nothing, so an outline already there stays.
  if (colour != 0) Box(st, 132, 0, 402, FramePx(st, 1), colour);
}

void ShowTopRight(Station& st, const std::string& text, int colour) {
  if (st.screen.Dozing) return;
  PrintAt(st, 1, 60, Fit(text, kTopRightWidth));
  Box(st, 404, 0, kRightPx, FramePx(st, 1), colour);
}

void ShowCornerNote(Station& st, const std::string& text, int colour) {
  PrintAt(st, 2, 54, Fit(text, kCornerWidth));
  Box(st, 424, FramePx(st, 1), kRightPx, FramePx(st, 2), colour);
}

void ClearScreen(Station& st) {
  platform::Screen& s = *st.platform.screen;
  ScreenState& scr = st.screen;
  if (scr.Dozing) {
    // The graphics mode comes back first, then the line count if it is not 25.
    s.screen_mode(scr.ScreenMode);
    if (scr.Lines != 25) s.set_text_lines(scr.Lines);
    scr.Dozing = false;
    scr.MapImageStale = true;
  }
  // Page 0 is selected before the clearing, so that cls works on the page being shown.
  if (scr.HasPage1) s.set_pages(0, 0);
  scr.ShownPage = 0;
  s.color(kPageForeground, kPageBackground);
  s.cls();
}

}  // namespace kivu
