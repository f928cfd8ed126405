#pragma once
// The satellite page ("SATS", GPS menu "P"): the receiver's sentences as they
// come, each known type on its own row, and the satellites in view.
//
//   row 1      title
//   rows 2-7   the latest GSA, RME, VTG, RMC, GGA and GSV sentence
//   rows 9-    left: the sky seen from above, north up, rings at elevations
//              0, 30 and 60 degrees; each satellite a small filled circle
//              (colour 12 with signal, 14 without) with its number
//              right: a bar of each satellite's signal, 0-60 dB, its number
//              below
//
// While the page shows, the lines of the GPS go to it instead of the
// decoder; a key press leaves it for the map.
#include <string>

namespace kivu {

struct Station;
class SatsSky;

inline constexpr const char* kSatsTitle = " SATS:  the GPS and its satellites   any key: map";

// Where the sky is drawn, from the rows the screen has: its centre and the
// horizon ring's radius across (its height is that times the screen's aspect).
struct SkyGeometry {
  double centre_x_px = 0, centre_y_px = 0;
  double radius_px = 0;
};
SkyGeometry SkyGeometryOf(const Station& st);
struct SkyPixel {
  double x_px = 0, y_px = 0;
};
// A satellite's place: overhead at the centre, on the horizon at the outer
// ring, the azimuth clockwise from north (up).
SkyPixel SkyPoint(const SkyGeometry& sky, int elevation_deg, int azimuth_deg);

// Clears the screen and draws the page with the satellites known so far.
void ShowSatsPage(Station& st);
// A receiver line on the page (nothing unless the page shows): its row,
// and after a GSV sentence the sky and the signal bars drawn afresh.
void ShowSatsLine(Station& st, const std::string& line, const SatsSky& sky);

}  // namespace kivu
