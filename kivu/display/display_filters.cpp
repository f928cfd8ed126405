// The display filters of the JUST menu and the title banner that names the
// filter in force after a map redraw.
#include <string>

#include "kivu/core/display_routines.h"
#include "kivu/core/not_yet_built.h"
#include "kivu/display/list_pages.h"
#include "kivu/core/station.h"
#include "kivu/display/plotting.h"
#include "kivu/display/prompts.h"
#include "kivu/display/symbols.h"
#include "kivu/maps/map_list.h"

namespace kivu {
namespace {

// Turns a JUST menu key into the station's display filter and draws the banner for a filter.
// JustMenu sends P straight to the position print and hands other keys to ApplyJustChoice; the map
// is redrawn only when that accepts the key. DisplayFilter holds either "Do" and the key letter or
// a two-character symbol code, and its length tells the two apart.
constexpr const char* kJustPrompt = "JUST:  All, Calls, Digis, Latest, Mobls, NonQTH, Onesym, Print, Spcl or WX";
constexpr int kBannerColour = 14;

std::string BannerText(const std::string& filter) {
  if (filter == "DoL") return "ONLY LATEST  (within 2 hrs)";
  if (filter == "DoM") return "ONLY Mobiles";
  if (filter == "DoW") return "ONLY WEATHER Symbols";
  if (filter == "DoN") return "Only Mobiles and WX";
  return "Displaying Just     Symbols";
}

bool IsClassFilter(const std::string& filter) {
  return filter == "DoL" || filter == "DoM" || filter == "DoW" || filter == "DoN";
}

void Restrict(Station& st, const std::string& filter) {
  st.DisplayFilter = filter;
  st.plot.ShowAll = false;
}

}  // namespace

bool ApplyJustChoice(Station& st, const std::string& key) {
  if (key == "A") {
    st.DisplayFilter.clear();
    st.plot.ShowAll = true;
  } else if (key == "C" || key == "S") {
    // DisplayFilter keeps its old value here; only ShowAll falls.
    st.plot.ShowAll = false;
    if (key == "C") st.keys.LastKey = "*";
  } else if (key == "D" || key == "L" || key == "M" || key == "N" || key == "W") {
    // "W" becomes "DoW", the form BannerText compares against.
    Restrict(st, std::string("Do") + key);
  } else if (key == "O") {
    // Only a symbol code is passed on as the current choice; a class filter such as "DoM" goes in
    // as "".
    const std::string chosen = ChooseSymbolByName(st, st.DisplayFilter.size() == 2 ? st.DisplayFilter : "");
    // Tested before Restrict, so a choice without a code leaves the old filter in force.
    if (chosen.size() != 2) return false;
    Restrict(st, chosen);
  } else {
    return false;
  }
  return true;
}

void JustMenu(Station& st) {
  const std::string key = AskKey(st, kJustPrompt);
  if (key == "P") {
    JustPrintPositions(st);
    return;
  }
  const bool calls = key == "C";
  if (!ApplyJustChoice(st, key)) return;
  ChooseAndDrawMap(st);
  // Set a second time so that LastKey is "*" on return, whatever the map drawing left in it.
  if (calls) st.keys.LastKey = "*";
}

void ShowFilterBanner(Station& st, const std::string& filter) {
  platform::Screen& s = *st.platform.screen;
  const int text_colour = s.foreground();
  s.color(kBannerColour);
  ShowTopNote(st, BannerText(filter), kBannerColour);
  s.color(text_colour);
  if (!IsClassFilter(filter) && filter.size() == 2) DrawSymbol(st, filter, 0, 0, 276, 8, 15, 0);
}

}  // namespace kivu
