/*
 * Works out where a transmitter lies from a vehicle and turns that into the text of a direction
 * finder's readings. Each reading computes the bearing afresh from the fixed scene, adds noise and
 * formats it for the unit. Successive readings differ only through the generator and the reading
 * count, so the order of calls matters.
 */
#include "tools/dfsim/df_units.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace dfsim {
namespace {

constexpr double kRad = std::numbers::pi / 180.0;

double IntoTurn(double deg) {
  deg = std::fmod(deg, 360.0);
  return deg < 0 ? deg + 360.0 : deg;
}

}  // namespace

double TrueBearingToTransmitter(const Scene& s) {
  // Longitudes east positive for the formula.
  const double p1 = s.vehicle_lat * kRad, p2 = s.tx_lat * kRad;
  // West-positive longitudes make this vehicle minus transmitter: a vehicle at 105 and a
  // transmitter at 104 give +1 degree, to the east.
  const double dl = (s.vehicle_lon - s.tx_lon) * kRad;
  const double y = std::sin(dl) * std::cos(p2);
  const double x = std::cos(p1) * std::sin(p2) - std::sin(p1) * std::cos(p2) * std::cos(dl);
  return IntoTurn(std::atan2(y, x) / kRad);
}

double RelativeBearingToTransmitter(const Scene& s) { return IntoTurn(TrueBearingToTransmitter(s) - s.heading_deg); }

// A normal deviate by Box and Muller from the generator's own 32-bit
// numbers, the same on every machine for a seed.
double DfUnit::noise() {
  if (scene_.noise_deg <= 0) return 0;
  // Adding 1 keeps u1 above zero, where the logarithm would be infinite.
  const double u1 = (static_cast<double>(random_()) + 1.0) / 4294967297.0;
  const double u2 = static_cast<double>(random_()) / 4294967296.0;
  return scene_.noise_deg * std::sqrt(-2 * std::log(u1)) * std::cos(2 * std::numbers::pi * u2);
}

std::string DfUnit::reading() {
  const double bearing = IntoTurn(RelativeBearingToTransmitter(scene_) + noise());
  ++count_;
  char text[32];
  if (unit_ == Unit::kTorve) {
    // Rounding can reach 16 (350 / 22.5 is 15.6), which the remainder folds to 0. A bearing of 90
    // gives k = 4: "D", or "l" when mirrored.
    const int k = static_cast<int>(std::lround(bearing / 22.5)) % 16;
    const bool mirrored = count_ % 2 == 0;
    return std::string(1, static_cast<char>(mirrored ? 112 - (k == 0 ? 16 : k) : 64 + k));
  }
  const int whole = static_cast<int>(std::lround(bearing)) % 360;
  // One quality point is lost for each full 3 degrees of noise: 5 degrees give 8, and 27 or more
  // give 0.
  const int quality = std::clamp(9 - static_cast<int>(scene_.noise_deg / 3), 0, 9);
  if (unit_ == Unit::kDoppler) std::snprintf(text, sizeof text, "%%%03d/%d\r\n", whole, quality);
  else std::snprintf(text, sizeof text, "%%%03d Q=%d\r\n", whole, quality);
  return text;
}

}  // namespace dfsim
