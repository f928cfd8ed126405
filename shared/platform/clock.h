#pragma once
// The station clock.  Real: the host clock plus a settable offset (the host's
// clock is never changed).  Simulated: starts at a given local time and moves
// only when the program waits or a script says so.
#include <cstdint>
#include <string>

namespace platform {

class Clock {
 public:
  static constexpr double kTicksPerSecond = 1193180.0 / 65536.0;  // about 18.2

  // A real clock following the host's local time.
  static Clock Real();
  // A simulated clock starting at "YYYY-MM-DDTHH:MM:SS" local time; false when
  // the text is not such a time.
  static bool ParseStart(const std::string& text, std::int64_t* local_seconds);
  static Clock Simulated(std::int64_t start_local_seconds);

  bool simulated() const { return simulated_; }

  // Seconds since midnight, single precision at tick resolution, wrapping at midnight.
  float timer() const;
  std::string date() const;  // "MM-DD-YYYY"
  std::string time() const;  // "HH:MM:SS"
  // Set the station's date or time (kept as an offset).  False for a malformed text.
  bool set_date(const std::string& mm_dd_yyyy);
  bool set_time(const std::string& hh_mm_ss);

  // Local wall-clock time as seconds since 1970-01-01 00:00 (no zone), with fraction.
  double local_seconds() const;
  // Seconds since the clock was made (simulated time for a simulated clock).
  double elapsed() const;
  // Simulated clock only: let time pass.  No effect on a real clock.
  void advance(double seconds);

 private:
  Clock() = default;
  double host_local_seconds() const;
  bool simulated_ = false;
  double sim_start_ = 0;     // local seconds at start (simulated)
  double sim_elapsed_ = 0;   // simulated seconds since start
  double real_start_ = 0;    // host local seconds when made (real)
  double offset_ = 0;        // station time minus host or simulated time
};

}  // namespace platform
