/*
 * Shows the editor's full-screen texts: the help page, the introduction and a notice about CD-ROM
 * maps. HelpScreens is the interactive part, switching between the first two on H and going back
 * to the map on the space bar. The Draw functions only paint and return, so waiting for a key is
 * left to their callers. Each screen clears what was there, which is why the ways back end in
 * DrawMap.
 */
#include "etcher/help_screens.h"

#include "etcher/map_view.h"
#include "etcher/screen_rows.h"

namespace etcher {
namespace {

constexpr const char* kVersion = "31";

constexpr const char* kIntro[] = {
    "",
    "                        ETCHER  -  the KIVU map editor",
    "",
    "  ETCHER makes and edits the vector maps that KIVU draws: features (lines in a",
    "  colour, each with a name of your own) and labels, on a grid of dots counted",
    "  right and down from the map's origin.",
    "",
    "  There are several ways of making a map:",
    "",
    "    - free-hand, moving the cursor and adding points with EDIT-ADD;",
    "    - with a digitizer tablet on a serial port, tracing a paper map;",
    "    - replaying a GPS track history and keeping its points;",
    "    - converting a map to another origin and scale;",
    "    - importing features from other map files;",
    "    - overlaying another map and drawing over it.",
    "",
    "  Maps are saved in one of three encodings: Normal (X,Y numbers), Compressed",
    "  (three bytes a point) or LineFormat (one line a feature).  KIVU reads all",
    "  three; it takes up to 3000 points and 199 labels from one map.",
};

// Printed from text row 3, these 27 rows reach down to row 29. Before adding rows, compare the new
// end with kKeyRow, where the prompt for the next key goes.
constexpr const char* kHelp[] = {
    " The ORIGIN, CENTER and BORDER are shown, but only the CENTER and RANGE in the",
    " MAPLIST.xxx are used by KIVU.  Labels are right justified. Callsigns are left",
    " justified.  Use the first letter of any command.",
    "",
    " FILES       CHANGE      SETUP       EDIT        LABELS      TASKS",
    " Dir         Beeps       AutoCntr    Add         Add         (see TASKS menu)",
    " Load        Center      BOXppd      Begin       Import",
    " New         Origin      Endpoints   Color       Kill",
    " Open        Range       Points      Delete      Move",
    " Quit                    Redraw      Killall     NewRange",
    " Save                    WhiteRR     Lock        On/Off",
    " Viewmaplist                         Move        Show-all",
    "                                     New",
    "                                     Split",
    "",
    " DISPLAY:  SPACE redraw   PgUp/PgDn range x2 /2   Ctrl-PgUp/PgDn x8 /8",
    "           Home centre on cursor   Shft-Home on origin   End on map centre",
    " POINTER:  arrows move 4   shifted arrows move 20   G go to pointer",
    "           +/- next/previous point   N/P next/previous feature   R reset",
    " DIGITIZER/MOUSE HOTKEYS:  F3 Stream  F4 Red Rd  F6 Brder  F7 St  F8 RR",
    "           F10 Interstate  Shft-F1 Water  Shft-F2 Big Rd",
    "",
    " CR or ENTER will search the MAP for the closest point to the cursor.  There",
    " may be many points at a junction.  Hit CTRL-ENTER to continue the search.",
    " F1 Temporarily re-defines Digitizer click to move cursor vice ADD point",
    " F5        Slow GPS overlay so U can see chronologically",
    " F8 (shft) Adds MARKER to map.  Useful for re-calibrating MOUSE",
};

}  // namespace

// Paints the introduction on background 4 and sets the background to 0 again at the end, so that
// text printed later does not inherit the colour.
void DrawIntroScreen(Editor& ed) {
  platform::Screen& s = *ed.platform.screen;
  s.color(15, 4);
  s.cls();
  // The box reaches the last pixel row whatever the height of the screen mode, as its lower edge
  // comes from height_px.
  s.line(0, 0, 639, s.height_px() - 1, 4, platform::LineMode::kFilledBox);
  for (const char* row : kIntro) s.print_line(row);
  s.color(15, 0);
}

void DrawHelpScreen(Editor& ed) {
  platform::Screen& s = *ed.platform.screen;
  s.color(15, 0);
  s.cls();
  // A bar ten pixels high, rows 0 to 9, lies behind the title; the title is then printed on
  // background 4 as well, so its character cells match the bar.
  s.line(0, 0, 639, 9, 4, platform::LineMode::kFilledBox);
  s.color(15, 4);
  s.locate(1, 1);
  s.print(std::string(" ETCHER HELP SCREEN Ver ") + kVersion);
  s.color(15, 0);
  s.locate(3, 1);
  for (const char* row : kHelp) s.print_line(row);
  ShowMessage(ed, kKeyRow, " HIT H AGAIN FOR MORE HELP SCREENS, OR SPACE BAR FOR MAP...", 14);
}

// Starts on the help page and leaves by the space bar or when input ends; in the latter case the
// map is not drawn again. Other keys are ignored and the screen stays.
void HelpScreens(Editor& ed) {
  DrawHelpScreen(ed);
  // True while the introduction is showing. The first H turns it true and paints the introduction,
  // the second turns it false and brings the help page back.
  bool intro = false;
  while (!ed.input_ended) {
    const std::string key = WaitKey(ed);
    if (key == " ") {
      // Set before drawing because Redraw may be off, as TakeMap leaves it for a generated map. It
      // stays on after the help is closed.
      ed.view.Redraw = true;
      DrawMap(ed);
      return;
    }
    if (key != "H" && key != "h") continue;
    intro = !intro;
    if (!intro) {
      DrawHelpScreen(ed);
      continue;
    }
    DrawIntroScreen(ed);
    ShowMessage(ed, kKeyRow, " H for HELP or SPACE BAR for map...", 14);
  }
}

// Explains that this function is not offered and points to the import and overlay commands;
// neither the map nor any file is touched.
void CdRomNotice(Editor& ed) {
  platform::Screen& s = *ed.platform.screen;
  s.color(15, 0);
  s.cls();
  s.locate(10, 10);
  s.print_line("Extracting maps from a CD-ROM is not part of this editor.");
  s.locate(11, 10);
  s.print_line("Make maps from other data with the map tools, then import");
  s.locate(12, 10);
  s.print_line("or overlay them here.");
  // Holds the notice on the screen until a key comes; without this wait DrawMap would replace it
  // at once.
  PromptKey(ed, "HIT");
  DrawMap(ed);
}

}  // namespace etcher
