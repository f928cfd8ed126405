// The MAPS menu with its FEATURES, OVERLAY and PLOTS sub-menus.
#include <string>

#include "kivu/station/display_routines.h"
#include "kivu/app/menus.h"
#include "kivu/model/station.h"
#include "kivu/ui/prompts.h"
#include "kivu/station/geometry.h"
#include "kivu/ui/map_drawing.h"
#include "kivu/ui/dx_prefix_overlay.h"
#include "kivu/ui/map_list.h"
#include "kivu/ui/map_overlays.h"
#include "kivu/ui/map_plots.h"
#include "kivu/ui/df_plots.h"
#include "kivu/ui/range_plots.h"

namespace kivu {
namespace {

// The feature switch of a FEATURES letter, nullptr for All, Tint and the others.
bool* FeatureOf(Station& st, const std::string& key) {
  // The pointer leads into st, so the caller flips the real switch; ShowCalls sits in Station
  // itself, the others in the filters.
  FeatureFilters& f = st.maps.filters;
  if (key == "B") return &f.ShowBorders;
  if (key == "C") return &st.ShowCalls;
  if (key == "D") return &f.DimBright;
  if (key == "H") return &f.ShowHeadings;
  if (key == "L") return &f.ShowLabels;
  if (key == "R") return &f.ShowRoads;
  if (key == "*") return &f.RailGrey;
  if (key == "W") return &f.ShowWater;
  return nullptr;
}

// "All", the master switch: on brings every feature back undimmed; off also
// hides water, roads and labels.
void ToggleAll(Station& st) {
  FeatureFilters& f = st.maps.filters;
  f.ShowAll = !f.ShowAll;
  f.ShowWater = f.ShowRoads = f.ShowLabels = f.ShowAll;
  // Switching off stops here, so borders, headings, callsigns and DimBright keep their values
  // until the next switch on. RailGrey is not touched in either direction.
  if (!f.ShowAll) return;
  f.ShowBorders = f.ShowHeadings = st.ShowCalls = true;
  f.DimBright = false;
}

// "Tint": the frame of the status rows between red and blue.
void ToggleTint(Station& st) { st.screen.FrameColour = st.screen.FrameColour == 12 ? 9 : 12; }

void FeaturesMenu(Station& st) {
  const std::string key = AskKey(st, kFeaturesPrompt);
  // A null pointer means the key is no plain switch, and A and T are tried next; an unknown key
  // returns before the redraw.
  if (bool* feature = FeatureOf(st, key)) *feature = !*feature;
  else if (key == "A") ToggleAll(st);
  else if (key == "T") ToggleTint(st);
  else return;
  ChooseAndDrawMap(st);
}

void OverlayMenu(Station& st) {
  const std::string key = AskKey(st, kOverlayPrompt);
  // key[0] is read below, so an empty answer must leave here. Two-character keys, such as the zero
  // byte plus "G" that CmdsMenu accepts, leave too.
  if (key.size() != 1) return;
  if (key == "C") {
    ShowDxPrefixes(st);
  } else if (key == "M") {
    ShowAllBorders(st);
  } else if (key == "P") {
    DrawPreviousMap(st);
  } else if (key == "O" || !OverlayFileOf(key[0]).empty()) {
    // "O" gets here even when OverlayFileOf has no file for it, while other letters need one. C, M
    // and P are taken earlier, so an overlay under those letters could not be reached.
    LoadOverlay(st, key[0]);
  }
}

void PlotsMenu(Station& st) {
  const std::string key = AskKey(st, kPlotsPrompt);
  if (key == "B") ShowAllBorders(st);
  else if (key == "C") DrawCapGrid(st);
  else if (key == "D") DfPlotsMenu(st);
  else if (key == "G") DrawGridSquares(st);
  else if (key == "P") DrawPhgPlot(st);
  else if (key == "R") DrawRangeRings(st);
  else if (key == "T") DrawTraffic(st);
}

void ToggleLock(Station& st) {
  // The draw follows at once, so that the map on the screen is one chosen under the new setting.
  st.maps.MapAuto = !st.maps.MapAuto;
  ChooseAndDrawMap(st);
}

// A listing of DOS files under a heading on a cleared screen.
void ListFiles(Station& st, const std::string& heading, const std::string& pattern) {
  ClearScreen(st);
  // The listing has replaced the page, and kOther keeps page-bound drawing off it, such as the
  // radar circle, which tests for kMap.
  st.screen.CurrentPage = Page::kOther;
  platform::Screen& s = *st.platform.screen;
  s.print_line(heading);
  for (const std::string& line : st.platform.files->listing_lines(pattern)) s.print_line(line);
}

void SaveView(Station& st) {
  const std::string key = AskKey(st, kSaveViewPrompt);
  // The digit is also the index: "7" stores the view in DigitViews[7]. An empty key fails these
  // comparisons, so key[0] is read only from one of the four digits.
  if (key == "3" || key == "5" || key == "7" || key == "9")
    st.DigitViews[static_cast<std::size_t>(key[0] - '0')] = st.view;
}

void Zoom(Station& st, float factor) {
  ZoomOnCursor(st, factor);
  ChooseAndDrawMap(st);
}

}  // namespace

void MapsMenu(Station& st) {
  const std::string key = AskKey(st, kMapsPrompt);
  if (key == "C") ChangeMapList(st);
  else if (key == "F") FeaturesMenu(st);
  else if (key == "L") ToggleLock(st);
  else if (key == "M") ListFiles(st, "MAP LISTS:", "MAPLISTS\\*.*");
  else if (key == "O") OverlayMenu(st);
  else if (key == "P") PlotsMenu(st);
  else if (key == "S") SaveView(st);
  else if (key == "W") ListFiles(st, "MAP DISTRO's LOADED:", "MAPS\\*.TXT");
  else if (key == "U") Zoom(st, 2);
  else if (key == "D") Zoom(st, 0.5f);
  else if (key == "G") Zoom(st, 1);
}

}  // namespace kivu
