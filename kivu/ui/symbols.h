#pragma once
// Station symbols: the two-character symbol code, its two tables and the
// overlay characters, drawn as small vector glyphs at a station's place.
#include <string>

#include "kivu/model/just_filter.h"

namespace kivu {

struct Station;

// Draws the symbol of code (table character + symbol character) centred at
// (x_px, y_px) in the station colour 0..15.  course is in degrees and turns
// the vehicle glyphs.  For the area symbol "\l" course and second are the
// second corner's screen y and x, colour is 10 x colour + area type and
// width the corridor's half-width in pixels (0 none).  Never fails: unknown
// characters draw less (a point, or the glyph without its overlay).
void DrawSymbol(Station& st, const std::string& code, float course, float second, int x_px, int y_px,
                int colour, float width);

// 0 for "\", 1..9 for "1".."9", 10 for "0", 11..36 for "A".."Z", -1 otherwise.
int OverlayIndex(char c);

// The class test behind the display filters: digipeaters, weather, mobiles,
// weather or mobiles, the one code itself, stations not grey (colour 8) for
// "Latest"; no filter passes none.
bool SymbolPassesFilter(const std::string& code, const JustFilter& filter, int colour);

// Asks for a symbol by the first letter of its name and then by number, and
// for an overlay character where the symbol takes one.  Returns the chosen
// code, or code unchanged when the operator enters nothing.
std::string ChooseSymbolByName(Station& st, const std::string& code);

// Both symbol tables on a cleared screen, nine entries to a row, each entry
// kept inside its own cell of the chart.  The page is "OTHR": no station is
// plotted over it.
void ShowSymbolChart(Station& st);

}  // namespace kivu
