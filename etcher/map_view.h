#pragma once
// Drawing the map: the grid's yellow box, the centre and origin marks, the
// features in their colours, the labels and the status line.
#include "etcher/editor.h"

namespace etcher {

// Screen pixels of a record or a geographic point in the present view.
struct Projection {
  float scale = 0;       // pixels per degree of latitude
  float v_per_dot = 0;   // vertical pixels per map dot
  float h_per_dot = 0;   // horizontal pixels per map dot
  float h_factor = 0;    // horizontal stretch at the view's latitude
  float xc = 0, yc = 0;  // the view centre in map dots
  bool usable = false;   // false for a header that places nothing (no scale)
  double x_of_dot(double x) const { return (x - xc) * h_per_dot + 320; }
  double y_of_dot(double y) const { return (y - yc) * v_per_dot + 175; }
};
Projection ProjectionOf(const MapModel& model, const View& view);
// Screen point of a latitude and longitude.
struct Pixel {
  double x = 0, y = 0;
};
Pixel PixelOf(const View& v, const Projection& pr, float lat, float lon);

// Before every drawing: the display range doubled while 400 / dots per degree
// exceeds it, and kept to 8192 miles at most.
void FitDisplayRange(float dots_per_degree, View& view);

void DrawMap(Editor& ed);
// One feature drawn again in colour 15 (the one the search found).
void HighlightFeature(Editor& ed, int feature);
// The records from a 1-based index to the end drawn over the map (a partial
// drawing: imported features).
void DrawRecordsFrom(Editor& ed, int first);
// The edit lock's double frame around the screen, in a colour (0 erases it).
void DrawLockFrame(platform::Screen& s, int colour);

}  // namespace etcher
