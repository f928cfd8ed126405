// Random numbers: xorshift32, whose 24 high bits make the fraction, so that
// every value is a multiple of 2^-24 below 1.
#include "shared/platform/random.h"

#include <cstring>

namespace platform {

void Random::randomize_from_timer(float timer_s) {
  std::uint32_t bits = 0;
  static_assert(sizeof bits == sizeof timer_s);
  std::memcpy(&bits, &timer_s, sizeof bits);
  // Spread the bits so that timers a tick apart start far apart.
  bits ^= bits >> 16;
  bits *= 0x7FEB352Du;
  bits ^= bits >> 15;
  bits *= 0x846CA68Bu;
  bits ^= bits >> 16;
  randomize(bits);
}

float Random::rnd() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  last_ = static_cast<float>(state_ >> 8) * (1.0f / 16777216.0f);
  return last_;
}

}  // namespace platform
