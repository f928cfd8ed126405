// The display filters of the JUST menu and the title banner that names the
// filter in force after a map redraw.
#include <string>

#include "kivu/station/display_routines.h"
#include "kivu/ui/list_pages.h"
#include "kivu/model/station.h"
#include "kivu/ui/plotting.h"
#include "kivu/ui/prompts.h"
#include "kivu/ui/symbols.h"
#include "kivu/ui/map_list.h"

namespace kivu {
namespace {

constexpr const char* kJustPrompt = "JUST:  All, Calls, Digis, Latest, Mobls, NonQTH, Onesym, Print, Spcl or WX";
constexpr int kBannerColour = 14;

std::string BannerText(const JustFilter& filter) {
  switch (filter.kind) {
    case JustClass::kLatest: return "ONLY LATEST  (within 2 hrs)";
    case JustClass::kMobiles: return "ONLY Mobiles";
    case JustClass::kWeather: return "ONLY WEATHER Symbols";
    case JustClass::kMobilesWx: return "Only Mobiles and WX";
    default: return "Displaying Just     Symbols";
  }
}

void Restrict(Station& st, const JustFilter& filter) {
  st.DisplayFilter = filter;
  st.plot.ShowAll = false;
}

}  // namespace

// Returns true when the choice took effect and JustMenu should go on to the map. An unknown key or
// a symbol choice that is not two characters long returns false with the filter and ShowAll
// unchanged.
bool ApplyJustChoice(Station& st, const std::string& key) {
  if (key == "A") {
    st.DisplayFilter = JustFilter{};
    st.plot.ShowAll = true;
  } else if (key == "C" || key == "S") {
    // Calls and Spcl leave DisplayFilter as it was. For Calls, LastKey "*" then makes Shown let an
    // entry through even when its column 10 is blank.
    st.plot.ShowAll = false;
    if (key == "C") st.keys.LastKey = "*";
  } else if (key == "D" || key == "L" || key == "M" || key == "N" || key == "W") {
    Restrict(st, JustFilter{JustClassOfKey(key[0]), ""});
  } else if (key == "O") {
    const JustFilter& now = st.DisplayFilter;
    const std::string chosen = ChooseSymbolByName(st, now.symbol.size() == 2 ? now.symbol : "");
    if (chosen.size() != 2) return false;
    Restrict(st, OneSymbolFilter(chosen));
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
  // Set again because choosing the map may leave another key in LastKey, and the "*" has to
  // outlast that step.
  if (calls) st.keys.LastKey = "*";
}

void ShowFilterBanner(Station& st, const JustFilter& filter) {
  platform::Screen& s = *st.platform.screen;
  const int text_colour = s.foreground();
  s.color(kBannerColour);
  ShowTopNote(st, BannerText(filter), kBannerColour);
  s.color(text_colour);
  // The run of blanks in the default banner text leaves room for this symbol.
  if (filter.symbol.size() == 2) DrawSymbol(st, filter.symbol, 0, 0, 276, 8, 15, 0);
}

}  // namespace kivu
