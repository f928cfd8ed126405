#pragma once
// The arithmetic of the range rings (PLOTS "RngRngs"): the rings' radii,
// the great-circle distance and initial bearing from the view centre to the
// map cursor with the readout text, and the end of the short bearing line.
// Latitudes are degrees north, longitudes degrees west (west positive).
#include <optional>
#include <string>

namespace kivu {

// Ring k (1-4) around the view centre: k x Scale x Range / 204 pixels.
float RingRadiusPx(int k, float scale, float range_miles);

struct CursorRange {
  double distance = 0;     // sixtieths of a degree of great circle (nautical miles)
  double bearing_deg = 0;  // 0-360 from north, clockwise
};
// From the view centre to the cursor.  On one meridian the distance is the
// difference of latitude and the bearing 0 (north or on the centre) or 180;
// otherwise the spherical law of cosines, every arccos argument kept within
// -1..1, and a cursor on the centre or opposite it gives distance 0 or half
// the earth with bearing 0.
CursorRange RangeToCursor(double centre_lat, double centre_lon, double cursor_lat, double cursor_lon);

// The distance as shown: statute miles, or kilometres with metric units.
double ShownDistance(const CursorRange& range, bool metric_units);

// The readout at row 4, column 3: the bearing rounded as three digits, the
// degree sign (character 248) and the distance's whole part right-aligned
// in four characters ("045" "\xF8" "  12"); a distance of five digits
// widens the text rather than lose a digit.
std::string RangeReadout(const CursorRange& range, bool metric_units);

struct BearingEnd {
  double lat = 0;
  double lon = 0;
};
// The far end of the bearing line: Range / 4 sixtieths of a degree from the
// centre along the bearing; nothing for a bearing of exactly 0 (the line
// would have no length).
std::optional<BearingEnd> BearingLineEnd(double centre_lat, double centre_lon, double bearing_deg, float range_miles,
                                     float cos_lat);

}  // namespace kivu
