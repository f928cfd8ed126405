#pragma once
// Coverage plots over the map: the range rings around the view centre with
// the distance and bearing to the cursor (PLOTS "RngRngs"), and the
// power-height-gain plot of every station's coverage circle (PLOTS "PwrHtGn").
namespace kivu {

struct Station;

// Four rings around the view centre, the readout of the cursor's bearing and
// distance in the box at row 4, the dashed line to the cursor and a short
// line along the bearing.  Drawn over the screen; the next map drawing
// removes it.
void DrawRangeRings(Station& st);
// Every station plotted again over the screen with its coverage circle,
// until SPACE or another plot mode.
void DrawPhgPlot(Station& st);
// SPACE: the power-height-gain and DF plot modes end.
void EndPlotModes(Station& st);

}  // namespace kivu
