#pragma once
// What station plotting keeps between two drawn entries and two commands: the
// pen record of the last symbol, the display filter's show-all flag and the
// plot modes that change how entries are drawn.
#include <string>

namespace kivu {

// The power-height-gain / direction-finding plot modes.
enum PlotMode : int {
  kPlotOff = 0,
  kPlotPhg = 1,        // circles in the station colour
  kPlotDfHeard = 2,    // no symbol; circles filled in the signal colour
  kPlotDfDone = 3,     // after a DF pass: no circle for "DFS" texts
};

struct PlotState {
  // The pen record: the screen point of the last symbol drawn and the end of
  // its course vector, so that the next call can erase that vector.
  int LastX_px = 0;
  int LastY_px = 0;
  int VectorEndX_px = 0;
  int VectorEndY_px = 0;
  // Set when no display filter is chosen ("JUST All", and SPACE); cleared by
  // every other JUST choice.
  bool ShowAll = true;
  int PlotMode = kPlotOff;
  char DfPlot = ' ';                 // DF plot shown: 'O' omni (all), 'H' heard, 'N' not heard; ' ' none
  bool FinePositionFilter = false;   // CONTROLS FILTERS "P": 30 ft instead of 80 yards
  float OwnCourse_deg = 0;           // the own heading, shown as the own vector
};

}  // namespace kivu
