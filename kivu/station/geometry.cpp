// The flat map projection, its inverse, the tilted view and the view changes
// of the zoom keys and of F9.
#include "kivu/station/geometry.h"

#include <algorithm>
#include <cmath>

#include "kivu/station/logs.h"

namespace kivu {
namespace {

constexpr float kCentreX_px = 320;

// A centre-relative difference in degrees as a screen coordinate, or the far
// point itself when the difference is more than two ranges.
float FarLimited(float diff_deg, float range, float px_per_deg, float centre_px) {
  const float ranges = diff_deg / range;
  if (ranges > 2) return kFarPoint_px;
  if (ranges < -2) return -kFarPoint_px;
  return diff_deg * px_per_deg + centre_px;
}

float SafeRange(float range) {
  if (!(range >= kMinRange)) return kMinRange;  // also NaN
  return std::min(range, kMaxRange);
}

struct Box {
  float min_lat = 0, max_lat = 0, min_lon = 0, max_lon = 0;
  int count = 0;
};

void Extend(Box& b, float lat, float lon) {
  if (b.count == 0) {
    b = {lat, lat, lon, lon, 0};
  } else {
    b.min_lat = std::min(b.min_lat, lat);
    b.max_lat = std::max(b.max_lat, lat);
    b.min_lon = std::min(b.min_lon, lon);
    b.max_lon = std::max(b.max_lon, lon);
  }
  ++b.count;
}

// The box around P-list entries 1..PosCount that have a position.
Box StationBox(const Station& st) {
  Box box;
  const int last = std::min(st.tables.PosCount, static_cast<int>(st.tables.PosList.size()) - 1);
  for (int slot = 1; slot <= last; ++slot) {
    float lat = 0;
    float lon = 0;
    if (!RecordLatLon(st.tables.PosList[static_cast<std::size_t>(slot)], &lat, &lon)) continue;
    if (lat != 0 && lon != 0) Extend(box, lat, lon);
  }
  return box;
}

}  // namespace

void ComputeProjection(Station& st) {
  Projection& p = st.projection;
  st.view.range = SafeRange(st.view.range);
  p.CosLat = std::cos(st.view.lat / kDegreesPerRadian);
  p.XFactor = kPixelAspect * p.CosLat;
  p.Scale = 10000 / st.view.range;
  p.CursorStep = p.Scale * st.screen.YScale;
}

float ProjectX(const Station& st, float lon_deg) {
  const Projection& p = st.projection;
  return FarLimited(st.view.lon - lon_deg, st.view.range, p.Scale * p.XFactor, kCentreX_px);
}

float ProjectY(const Station& st, float lat_deg) {
  const float px_per_deg = st.projection.Scale * st.screen.YScale;
  return FarLimited(st.view.lat - lat_deg, st.view.range, px_per_deg, static_cast<float>(st.screen.HalfHeight));
}

ScreenPoint ProjectPoint(const Station& st, float lat_deg, float lon_deg) {
  const ScreenPoint p{ProjectX(st, lon_deg), ProjectY(st, lat_deg)};
  return st.Perspective ? ApplyPerspective(st, p) : p;
}

void Unproject(const Station& st, float x_px, float y_px, float* lat_deg, float* lon_deg) {
  const Projection& p = st.projection;
  *lon_deg = st.view.lon - (x_px - kCentreX_px) / (p.Scale * p.XFactor);
  *lat_deg = st.view.lat - (y_px - st.screen.HalfHeight) / (p.Scale * st.screen.YScale);
}

// The map tilted away from the viewer: rows are pulled towards a horizon at
// mid-screen while the bottom row keeps its scale and position.
ScreenPoint ApplyPerspective(const Station& st, ScreenPoint p) {
  const float y_scale = st.screen.YScale;
  const float half_px = static_cast<float>(st.screen.HalfHeight);
  const float depth = 700 * y_scale;
  const float k = y_scale * depth * 350 / 4;
  const float y = std::min(p.y_px, 360.0f);
  const float y_out = k / (depth - y) + half_px;
  const float x_out = 640 - y_out * (320 / half_px) + (y_out - half_px) * p.x_px / half_px;
  return {x_out, y_out};
}

float LimitRange(float range, float map_units_per_deg) {
  const float least = map_units_per_deg >= kFineResolution ? kMinRange : kFineRange;
  if (!(range >= least)) return least;
  return std::min(range, kMaxRange);
}

float PowerOfTwoRange(float range) {
  if (!(range > 0)) return kMinRange;
  return std::exp2(std::floor(std::log2(range) + 0.000001f));
}

void ZoomOnCursor(Station& st, float factor) {
  st.view.range *= factor;
  st.ZoomRange *= factor;
  st.view.lat = st.CursorLat;
  st.view.lon = st.CursorLon;
}

void FitAllStations(Station& st) {
  if (st.tables.PosCount < 2) return;
  const Box box = StationBox(st);
  if (box.count == 0) return;  // nothing to fit: the view stays
  st.view.lat = (box.min_lat + box.max_lat) / 2;
  st.view.lon = (box.min_lon + box.max_lon) / 2;
  const float half_lat = (box.max_lat - box.min_lat) / 2;
  const float half_lon = (box.max_lon - box.min_lon) / 2;
  const float size = 1.3f * half_lat >= half_lon ? 1 + 60 * half_lat : 1 + 36 * half_lon;
  st.view.range = std::exp2(std::floor(std::log2(size)) + 1);
}

}  // namespace kivu
