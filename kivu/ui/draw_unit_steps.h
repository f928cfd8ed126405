#pragma once
// The pieces of DrwUnit that draw the marks a report carries, shared between
// its two source files.  Nothing here is used outside station plotting.
#include <string>

#include "kivu/model/station.h"

namespace kivu::plotting {

// A geographic point, longitude positive west.
struct GeoPoint {
  float lat = 0;
  float lon = 0;
};

// One entry while DrwUnit draws it.
struct Unit {
  Line80 rec;
  std::string code;         // table character + symbol character
  char kind = ' ';
  char table = ' ';
  char f = ' ';             // symbol class: the symbol character, "W" counted as "_"
  GeoPoint at;              // where the symbol goes (moved by dead reckoning)
  float x = 0;              // screen point of the symbol
  float y = 0;
  int colour = 12;          // the station colour
  int draw_colour = 12;     // the colour argument of DrawSymbol (areas: type + 10 x colour)
  float course = 0;
  float speed = 0;
  float width = 0;
  bool has_extension = false;  // a course/speed extension in columns 38-44
  std::string label;
};

// The latitude and longitude of a record as the display reads them: numbers
// where the text has them, 0 elsewhere.
GeoPoint RecordPosition(const Line80& rec);
// The point dist_mi miles from p towards direction_deg (0 north, 90 east),
// the distance held within 8 ranges; direction exactly 0 gives p itself.
GeoPoint OffsetPoint(const Station& st, GeoPoint p, float direction_deg, float dist_mi);
// A point's screen position in plain projection.
void Project(const Station& st, GeoPoint p, float* x, float* y);
// CosLat kept away from 0, for divisions.
float SafeCosLat(const Station& st);

// The marks, one step each.
void DeadReckon(Station& st, Unit& u, float age_h);
void AreaCorner(Station& st, Unit& u);
// false: the entry is not drawn further (perspective, no altitude, far back).
bool PerspectiveStalk(Station& st, Unit& u);
void StormCircles(Station& st, Unit& u);
void BearingLine(Station& st, const Unit& u);
void PhgCircle(Station& st, const Unit& u, int signal_level);

}  // namespace kivu::plotting
