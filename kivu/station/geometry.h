#pragma once
// Map geometry: the flat projection from latitude/longitude (longitude
// positive west) to pixels of the 640-pixel-wide screen, its inverse, the
// tilted view, range limits and the view changes of the zoom keys and F9.
#include "kivu/model/station.h"

namespace kivu {

inline constexpr float kDegreesPerRadian = 57.296f;
inline constexpr float kPixelAspect = 1.3714286f;  // 48/35 on the 640x350 screen
inline constexpr float kMaxRange = 8192;
inline constexpr float kMinRange = 0.03125f;
inline constexpr float kFineRange = 0.125f;        // the least range of a coarse map
inline constexpr float kFineResolution = 2400;     // map units per degree allowing less
inline constexpr float kFarPoint_px = 20000;       // where points beyond two ranges go

struct ScreenPoint {
  float x_px = 0;
  float y_px = 0;
};

// CosLat, Scale, XFactor and CursorStep from the view centre and Range
// (Range is first kept within 0.03125..8192 so that Scale is always finite).
void ComputeProjection(Station& st);

float ProjectX(const Station& st, float lon_deg);
float ProjectY(const Station& st, float lat_deg);
// Both projections, with the tilted view applied when Perspective is on.
ScreenPoint ProjectPoint(const Station& st, float lat_deg, float lon_deg);
// The exact inverse of ProjectX/ProjectY for points within two ranges.
void Unproject(const Station& st, float x_px, float y_px, float* lat_deg, float* lon_deg);
ScreenPoint ApplyPerspective(const Station& st, ScreenPoint p);

// Range limits of a map choice: at most 8192; below 0.125 only for a map of
// at least 2400 units per degree, and never below 0.03125.
float LimitRange(float range, float map_units_per_deg);
// A map-list range rounded down to a power of two.
float PowerOfTwoRange(float range);

// The page keys on the map: Range and ZoomRange times factor, the view
// centre onto the cursor (the caller redraws the map).
void ZoomOnCursor(Station& st, float factor);
// F9: centre and Range such that every P-list station with a position is in
// view; the view stays when fewer than two entries (or none with a position).
void FitAllStations(Station& st);

}  // namespace kivu
