#pragma once
// The DF plots over the map (PLOTS "DF>"): the fade plot of the fade-point
// pairs, and the omni-directional signal reports ("DFS") as circles filled
// in the colour of their strength: all of them, the heard or the not heard.
namespace kivu {

struct Station;

inline constexpr const char* kDfPlotsPrompt = "DF PLOTS:  Fadeplot, Omni, Heard, Notheard";

void DfPlotsMenu(Station& st);
// In DF-plot mode, before the stations of every map drawing: the signal
// reports strength by strength (1 to 9, then 0), those the plot shows
// filled in the colour of their strength; after the pass the ordinary plot
// draws no circle for them.
void DrawSignalReports(Station& st);
// For each pair of fade points of one call and configuration: the line
// between them, their midpoint and the perpendicular bisector, on which the
// hidden transmitter lies.
void DrawFadePlot(Station& st);

}  // namespace kivu
