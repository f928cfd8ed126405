#pragma once
// Station plotting: one P-list entry drawn with its symbol, colours, label,
// course vector and marks; the plot request of a newly heard report; the map
// redraw of every entry; the hook keys; the display filters and map labels.
#include <string>

#include "kivu/model/just_filter.h"

namespace kivu {

struct Station;

// What DrwUnit draws in.
enum DrawMode : int {
  kDrawNormal = 0,
  kDrawReceived = 1,   // a report just received (red in DX mode)
  kDrawOldPlace = 2,   // the blue mark at a station's old place
};

// Draws PosList[slot].  erase non-zero: the previous course vector is drawn
// over and the entry is drawn in colour 11.  filter is the display filter
// text, signal_level the index into the signal colours (0..9) of the DF heard
// plot.  Returns true ("plotted") when the entry is an area object or lies
// inside the map window, whatever the filter.
bool DrwUnit(Station& st, int erase, int slot, const JustFilter& filter, int signal_level, int mode);

// Every entry 0..PosCount with the current filter (in DF-plot mode after
// the signal reports), then the filter banner while a display filter is chosen.
void RedrawStations(Station& st);

// The plot request for the report line just decoded for PosList[slot]: the
// old place marked, a tracked station followed, the proximity alarm, the
// line stored and drawn, and a move appended to the track history.
void PlotLine(Station& st, const std::string& line, int slot);

// The age in hours (0..48) of the kind + time stamp text of columns 11-18.
float StampAgeHours(const Station& st, const std::string& kind_and_stamp);

// The hook keys: from the hooked entry one step in direction (+1 or -1),
// skipping entries off the screen, then the hook display.
void StepToVisibleStation(Station& st, int direction);
// Key N: the next weather station ("_" or "W") after the hooked entry, hooked.
void StepToNextWeatherStation(Station& st);
// The view moved, as for a tracked station, so that PosList[slot] is in the
// window; the map is redrawn when it moved.  Returns whether it moved.
bool CentreOnStation(Station& st, int slot);

// A label beside a station symbol at (x_px, y_px) in colour; age in hours,
// marker the entry's column 10.
void docalls(Station& st, float x_px, float y_px, const std::string& code, float age_h, char marker,
             const std::string& label, int colour);
// A map label ending at (x_px, y_px); "$" or "#" in front carry a symbol.
void dolabels(Station& st, float x_px, float y_px, const std::string& label, float row_offset);

// The JUST choices: "A", "C", "D", "L", "M", "N", "O", "S", "W".  Returns
// false for a key that is none of them (nothing changes).
bool ApplyJustChoice(Station& st, const std::string& key);
// The JUST menu: one key, the choice applied and the map redrawn.
void JustMenu(Station& st);
// The title-line banner of the display filter in force.
void ShowFilterBanner(Station& st, const JustFilter& filter);

}  // namespace kivu
