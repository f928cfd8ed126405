#pragma once
// Times of day are single-precision seconds since midnight and wrap there;
// every timer allows for the wrap.

namespace kivu {

inline constexpr float kSecondsPerDay = 86400.0f;

// Seconds from then to now, counting across one midnight.
inline float SecondsSince(float now, float then) {
  const float d = now - then;
  return d < 0 ? d + kSecondsPerDay : d;
}

// The absolute difference of two clock times (a midnight in between makes it
// large, so that a timer falls due at once after the wrap).
inline float ClockDistance(float a, float b) { return a > b ? a - b : b - a; }

}  // namespace kivu
