// The marks DrwUnit adds to a symbol: the dead-reckoned track, an area's
// second corner, the perspective altitude stalk, storm wind radii, the DF
// bearing line and the power-height-gain circle.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

#include "kivu/ui/draw_unit_steps.h"
#include "kivu/model/plot_state.h"
#include "kivu/station/geometry.h"
#include "kivu/model/position_record.h"
#include "shared/text/basic.h"

namespace kivu::plotting {
namespace {

constexpr float kRadiansPerDegree = 1 / 57.3f;
constexpr float kMaxWidth_px = 8000;     // a corridor wider than the screen many times over
constexpr float kMaxCircle_px = 8000;    // circles beyond this would only slow the drawing

// Infinite or undefined values become 0, so they cannot spread into the screen coordinates
// computed from them.
float Number(const std::string& text) {
  const double v = textutil::Val(text);
  return std::isfinite(v) ? static_cast<float>(v) : 0;
}

// Position counts from 1. A character beyond the end of the text, or one that is not a digit,
// reads as 0.
int Digit(const std::string& text, int position) {
  const char c = position <= static_cast<int>(text.size()) ? text[static_cast<std::size_t>(position - 1)] : '0';
  return c >= '0' && c <= '9' ? c - '0' : 0;
}

platform::Screen& ScreenOf(Station& st) { return *st.platform.screen; }

// The screen offset of a point dist_mi away in direction_deg.
void ScreenOffset(const Station& st, GeoPoint p, float direction_deg, float dist_mi, float* dx, float* dy) {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  // Takes the difference of two projected points, so the offset fits the map's scale wherever the
  // map is centred.
  Project(st, p, &x0, &y0);
  Project(st, OffsetPoint(st, p, direction_deg, dist_mi), &x1, &y1);
  *dx = x1 - x0;
  *dy = y1 - y0;
}

// The seven-character power-height-gain text of an entry, or its default.
std::string PhgText(const Unit& u) {
  const std::string text = u.rec.text();
  // The search starts at column 38, behind the position, so that letters in the call or position
  // cannot match.
  const int phg = textutil::Instr(38, text, u.f == '\\' ? "DFS" : "PHG");
  if (phg > 0) return textutil::Mid(text, phg, 7);
  if (u.f == '\\') return "PHG5230";
  return u.has_extension ? "PHG3020" : "PHG3130";
}

// For "PHG5230" the power is 5 * 5 = 25, the height 10 * 2^2 = 40 feet and the gain 10^0.3, about
// 2. The root of 25 * 2 / 20 is about 1.58; times 80 that is 126, whose root gives a range of
// about 11.2 miles.
float PhgRange_mi(const std::string& phg, bool heard_mode) {
  const bool dfs = textutil::Left(phg, 3) == "DFS";
  const int p = Digit(phg, 4);
  // The floor of 0.8 gives a power digit of 0 a small circle instead of none.
  float power = std::max(static_cast<float>(p * p), 0.8f);
  // In a DFS report the same digit is signal strength. In heard mode a stronger signal means a
  // nearer source, so the circle shrinks as it grows; the p > 0 test keeps the division away from
  // zero.
  if (dfs) power = heard_mode && p > 0 ? 10.0f / static_cast<float>(p * p) : 10;
  const float height_ft = 10 * std::pow(2.0f, static_cast<float>(Digit(phg, 5)));
  const float gain = std::pow(10.0f, static_cast<float>(Digit(phg, 6)) / 10);
  return std::sqrt(std::sqrt(power * gain / 20) * 2 * height_ft);
}

}  // namespace

float SafeCosLat(const Station& st) {
  const float c = st.projection.CosLat;
  return std::fabs(c) < 0.001f ? 0.001f : c;
}

GeoPoint RecordPosition(const Line80& rec) {
  const LatLon p = PositionRecord(rec).plotted();
  return {p.lat, p.lon_west};
}

GeoPoint OffsetPoint(const Station& st, GeoPoint p, float direction_deg, float dist_mi) {
  const float a = (90 - direction_deg) * kRadiansPerDegree;
  if (direction_deg == 0) return p;
  // The limit follows the view: at range 10 nothing is placed more than 80 miles away, however
  // large the distance asked for.
  const float d = std::min(dist_mi, 8 * st.view.range);
  // One degree of latitude counts as 60 miles. Longitude is positive west, so going east
  // subtracts: 30 miles at direction 90 and CosLat 0.5 lowers it by 1 degree.
  return {p.lat + std::sin(a) * d / 60, p.lon - std::cos(a) * d / (60 * SafeCosLat(st))};
}

void Project(const Station& st, GeoPoint p, float* x, float* y) {
  *x = ProjectX(st, p.lon);
  *y = ProjectY(st, p.lat);
}

void DeadReckon(Station& st, Unit& u, float age_h) {
  if (!st.settings.DeadReckoning || u.course == 0 || u.speed == 0 || u.colour == 8 || u.f == '_') return;
  const float dist_mi = u.speed * age_h;
  // Speed 30 at an age of 2 hours is 60 miles, which moves the symbol only when the range is above
  // 30. Written as a negated test so that an undefined distance also leaves the symbol in place.
  if (!(dist_mi < 2 * st.view.range)) return;
  const GeoPoint to = OffsetPoint(st, u.at, u.course, dist_mi);
  float x = 0, y = 0;
  Project(st, to, &x, &y);
  // In perspective the track is left out, because u.x and u.y are still plain projection here and
  // PerspectiveStalk converts only the final point.
  if (!st.Perspective) {
    ScreenOf(st).circle(u.x, u.y, 3, 15);
    ScreenOf(st).line(static_cast<int>(u.x), static_cast<int>(u.y), static_cast<int>(x), static_cast<int>(y), 7);
  }
  u.at = to;
  u.x = x;
  u.y = y;
  // The colour change marks a place that is estimated, not reported.
  if ((u.colour == 15 || u.colour == 7) && u.f != '@') u.colour = 11;
}

// Course and speed are packed numbers here. Course 625 is type 6 with latitude code 25, an offset
// of 25 * 25 / 1500 = 0.42 degrees; speed 310 is colour 3 with longitude code 10, or 0.07 degrees.
// The draw colour becomes 6 + 10 * 3 = 36. Type 6 extends east, the other types west.
void AreaCorner(Station& st, Unit& u) {
  const float type = std::floor(u.course / 100);
  const float area_colour = std::floor(u.speed / 100);
  const float lat_code = u.course - 100 * type;
  const float lon_code = u.speed - 100 * area_colour;
  u.draw_colour = static_cast<int>(type + 10 * area_colour);
  const float lon_shift = lon_code * lon_code / 1500;
  const GeoPoint corner{u.at.lat + lat_code * lat_code / 1500, u.at.lon + (type == 6 ? -lon_shift : lon_shift)};
  // From here on course and speed hold the corner's screen y and x, which is how DrawSymbol
  // receives them. The packed codes must have been read before this.
  u.course = ProjectY(st, corner.lat);
  u.speed = ProjectX(st, corner.lon);
  const int brace = textutil::Instr(46, u.rec.text(), "{");
  // Up to three characters after the brace give the width: 10 at range 32 becomes 10 / 32 * 182,
  // about 57 pixels.
  if (brace > 0) u.width = std::min(Number(u.rec.cols(brace + 1, brace + 3)) / st.view.range * 182, kMaxWidth_px);
}

bool PerspectiveStalk(Station& st, Unit& u) {
  if (!st.Perspective) return true;
  const ScreenPoint p = ApplyPerspective(st, {u.x, u.y});
  u.x = p.x_px;
  u.y = p.y_px;
  const std::string text = u.rec.trimmed();
  const int alt = textutil::Instr(38, text, "/A=");
  // All six altitude characters must be present. With "/A=" at column 40 they fill 43 to 48, so
  // the text needs at least 48 characters.
  if (alt > 0 && static_cast<int>(text.size()) - alt > 7) {
    const float height_ft = std::max(Number(u.rec.cols(alt + 3, alt + 8)) - st.settings.AvgGndLvl, 0.0f);
    const float zoom = st.ZoomRange > 0 ? st.ZoomRange : st.view.range;
    const float ground_y = 292 * st.screen.YScale;
    // A height of 5000 feet at zoom 8 is 5000 / 80000 * 8, lifting the symbol half of ground_y.
    // The limit on the next line keeps the conversion to int in range for extreme heights.
    const float lift = height_ft / (10000 * zoom) * ground_y * 8;
    const float top = std::max(ground_y - lift, -kMaxCircle_px);
    ScreenOf(st).line(static_cast<int>(u.x), static_cast<int>(u.y), static_cast<int>(u.x), static_cast<int>(top), 7);
    ScreenOf(st).circle(u.x, u.y, 3, 15);
    u.y = top;
    return true;
  }
  return !(u.y < 238 * st.screen.YScale);
}

void StormCircles(Station& st, Unit& u) {
  const std::string storm_class = u.rec.cols(46, 47);
  u.colour = storm_class == "TD" ? 9 : storm_class == "HC" ? 12 : 14;
  float dx = 0, dy = 0;
  // The circles are centred to the right of the storm's course, by as many miles as its speed, and
  // the radius below shrinks by the same amount. With speed 20 and a radius of 100 the circle
  // spans 80 miles, so its right edge still lies 100 miles from the storm.
  ScreenOffset(st, u.at, u.course + 90, u.speed, &dx, &dy);
  const std::string text = u.rec.text();
  for (const auto& [marker, colour] : {std::pair{">", 12}, std::pair{"&", 14}}) {
    const int at = textutil::Instr(48, text, marker);
    if (at == 0) continue;
    const float radius_px = std::fabs(Number(u.rec.cols(at + 1, at + 3)) - u.speed) * st.projection.Scale / 51;
    if (radius_px < 1200) ScreenOf(st).circle(u.x + dx, u.y + dy, radius_px, colour);
  }
}

void BearingLine(Station& st, const Unit& u) {
  const float bearing = Number(u.rec.cols(46, 48));
  // The last two digits carry the meaning. For 846 the 4 gives a line of 2^4 = 16 miles, and the 6
  // sets 2 * 6 = 12 of the 16 pattern bits, so better quality draws a more solid line.
  const int n = textutil::FloorInt(Number(u.rec.cols(50, 52)));
  if (!(bearing > 0) || n < 1 || !st.maps.filters.ShowHeadings) return;
  const int r_digit = (n % 100) / 10;
  const int q_digit = n % 10;
  const auto mask = static_cast<std::uint16_t>(q_digit >= 8 ? 0xFFFF : (1u << (2 * q_digit)) - 1);
  float dx = 0, dy = 0;
  ScreenOffset(st, u.at, bearing, std::pow(2.0f, static_cast<float>(r_digit)), &dx, &dy);
  ScreenOf(st).line(static_cast<int>(u.x), static_cast<int>(u.y), static_cast<int>(u.x + dx),
                    static_cast<int>(u.y + dy), 14, platform::LineMode::kLine, mask);
}

void PhgCircle(Station& st, const Unit& u, int signal_level) {
  static constexpr int kSignalColours[] = {8, 1, 9, 7, 3, 11, 5, 13, 4, 12};
  const std::string phg = PhgText(u);
  const bool heard = st.plot.PlotMode == kPlotDfHeard;
  const float range_mi = PhgRange_mi(phg, heard);
  // Digit 0 means no direction and leaves the circle centred; 8 is 360, north, which OffsetPoint
  // does not mistake for its special case 0. Digit 9 is held at 360.
  const float direction_deg = std::min(static_cast<float>(Digit(phg, 7) * 45), 360.0f);
  float dx = 0, dy = 0;
  if (direction_deg != 0) ScreenOffset(st, u.at, direction_deg, range_mi / 3, &dx, &dy);
  const float radius_px = range_mi * st.projection.Scale / 51;
  if (!(radius_px < kMaxCircle_px)) return;
  const double cx = u.x + dx;
  const double cy = u.y + dy;
  if (!heard) {
    if (!(textutil::Left(phg, 3) == "DFS" && st.plot.PlotMode == kPlotDfDone)) ScreenOf(st).circle(cx, cy, radius_px, u.colour);
    return;
  }
  // The clamp keeps the level within the ten colours of the table.
  const int c = kSignalColours[std::clamp(signal_level, 0, 9)];
  ScreenOf(st).circle(cx, cy, radius_px, c);
  // The circle must be drawn first and in the same colour, because that colour is the border at
  // which the fill stops.
  ScreenOf(st).paint(static_cast<int>(cx), static_cast<int>(cy), c, c);
}

}  // namespace kivu::plotting
