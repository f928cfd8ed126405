#pragma once
// Uniform random numbers in [0, 1), seeded from the clock's timer().
#include <cstdint>

namespace platform {

class Random {
 public:
  explicit Random(std::uint32_t seed = 1) { randomize(seed); }
  void randomize(std::uint32_t seed) { state_ = seed ? seed : 0x9E3779B9u; }
  void randomize_from_timer(float timer_s);
  float rnd();               // [0, 1)
  float last() const { return last_; }

 private:
  std::uint32_t state_ = 1;
  float last_ = 0;
};

}  // namespace platform
