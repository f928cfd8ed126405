#pragma once
// The DF plots over the map (PLOTS "DF>"): the fade plot of the fade-point
// pairs, and the omni-directional signal reports ("DFS") as circles filled
// in the colour of their strength: all of them, the heard or the not heard.
namespace kivu {

struct Station;

inline constexpr const char* kDfPlotsPrompt = "DF PLOTS:  Fadeplot, Omni, Heard, Notheard";

void DfPlotsMenu(Station& st);
// For each pair of fade points of one call and configuration: the line
// between them, their midpoint and the perpendicular bisector, on which the
// hidden transmitter lies.
void DrawFadePlot(Station& st);

}  // namespace kivu
