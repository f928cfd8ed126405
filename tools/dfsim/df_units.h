#pragma once
// The simulated DF units: a hidden transmitter at one place, a vehicle at
// another with a heading, and the unit's readings of the transmitter's
// bearing relative to the vehicle's nose, with seeded noise.
//
// Doppler Systems: "%ddd/q" lines ending CR LF (bearing, quality digit).
// DFjr: "%ddd Q=q" lines ending CR LF.
// TORVE: one character a reading, the bearing in sixteenths of a turn,
// "@" + k (clockwise) or, every other reading, the mirrored "p" - k ("`"
// for 0).
// Positions are degrees, latitude north and longitude west positive, as
// the station program keeps them.
#include <cstdint>
#include <random>
#include <string>

namespace dfsim {

enum class Unit { kDoppler, kDfjr, kTorve };

struct Scene {
  double tx_lat = 0, tx_lon = 0;            // the hidden transmitter
  double vehicle_lat = 0, vehicle_lon = 0;  // the DF unit's vehicle
  double heading_deg = 0;                   // the vehicle's heading, true
  double noise_deg = 0;                     // standard deviation of a reading
};

// The initial great-circle bearing from the vehicle to the transmitter,
// 0-360 true.
double TrueBearingToTransmitter(const Scene& scene);
// The same relative to the vehicle's nose, 0-360.
double RelativeBearingToTransmitter(const Scene& scene);

class DfUnit {
 public:
  DfUnit(Unit unit, const Scene& scene, std::uint32_t seed) : unit_(unit), scene_(scene), random_(seed) {}
  // The next reading as the unit sends it.
  std::string reading();

 private:
  double noise();
  Unit unit_;
  Scene scene_;
  std::mt19937 random_;
  long count_ = 0;
};

}  // namespace dfsim
