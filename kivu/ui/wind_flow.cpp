/*
 * Draws a field of wind lines over a fixed screen grid, interpolated from the weather stations'
 * reports. The reports are first turned into screen vectors once, and each grid point then
 * averages that same list. Without a usable report nothing is drawn.
 */
#include "kivu/ui/wind_flow.h"

#include <cmath>
#include <string_view>

#include "kivu/model/station.h"
#include "kivu/ui/draw_unit_steps.h"
#include "shared/text/basic.h"

namespace kivu {
namespace {

constexpr std::string_view kWeatherSymbols = "$(*:<@QT_egptw{W";
constexpr int kLineColour = 7;
constexpr int kPointColour = 9;
constexpr int kFirstY = 16, kLastY = 316, kStepY = 24;
constexpr int kFirstX = 20, kLastX = 620, kStepX = 30;

}  // namespace

std::vector<WindVector> WindVectors(const Station& st) {
  std::vector<WindVector> winds;
  const int last = std::min(st.tables.PosCount, kPListSize);
  for (int slot = 0; slot <= last; ++slot) {
    const Line80& rec = st.tables.PosList[static_cast<std::size_t>(slot)];
    if (kWeatherSymbols.find(rec.col(37)) == std::string_view::npos) continue;
    WindVector w;
    plotting::Project(st, plotting::RecordPosition(rec), &w.x, &w.y);
    const double d = textutil::Val(rec.cols(38, 40));
    const double s = textutil::Val(rec.cols(42, 44));
    // The logarithm keeps strong winds from giving overlong lines: speed 10 gives 9 ln 12, about
    // 22.4 pixels. Speed 0 gives a zero vector, which still takes part in the average.
    const double m = s != 0 ? 9 * std::log(s + 2) : 0;
    // Turns a compass bearing into a mathematical angle in radians: 90 (east) becomes 0 and points
    // right, 0 (north) becomes about 1.57. Screen y grows downwards, hence the minus sign on v.
    const double a = (90 - d) / 57.3;
    w.u = static_cast<float>(std::cos(a) * m / st.projection.CosLat);
    w.v = static_cast<float>(-std::sin(a) * m);
    // One infinite or NaN vector would spoil the sums at every grid point, so it is dropped here.
    if (std::isfinite(w.u) && std::isfinite(w.v) && std::isfinite(w.x) && std::isfinite(w.y)) winds.push_back(w);
  }
  return winds;
}

std::optional<std::pair<float, float>> WindFlowAt(const std::vector<WindVector>& winds, float x, float y) {
  double sum = 0, su = 0, sv = 0;
  for (const WindVector& w : winds) {
    const double d2 = (x - w.x) * (x - w.x) + (y - w.y) * (y - w.y);
    // Also keeps the division below from dividing by zero.
    if (d2 == 0) return std::pair{x + w.u, y + w.v};
    const double weight = 1 / d2;
    sum += weight;
    // Stations 10 and 20 pixels away weigh 1/100 and 1/400, so the nearer one supplies 80 percent
    // of the result.
    su += weight * w.u;
    sv += weight * w.v;
  }
  if (sum == 0) return std::nullopt;
  return std::pair{static_cast<float>(x + su / sum), static_cast<float>(y + sv / sum)};
}

void WindFlowPlot(Station& st) {
  platform::Screen& screen = *st.platform.screen;
  const std::vector<WindVector> winds = WindVectors(st);
  for (int y = kFirstY; y <= kLastY; y += kStepY) {
    for (int x = kFirstX; x <= kLastX; x += kStepX) {
      const auto end = WindFlowAt(winds, static_cast<float>(x), static_cast<float>(y));
      if (!end) continue;
      screen.line(x, y, static_cast<int>(std::lround(end->first)), static_cast<int>(std::lround(end->second)),
                  kLineColour);
      screen.circle(x, y, 1, kPointColour);
    }
  }
}

}  // namespace kivu
