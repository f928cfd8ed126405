#pragma once
// The station clock.  Real: the host clock plus a settable offset (the host's
// clock is never changed).  Simulated: starts at a given local time and moves
// only when the program waits or a script says so.
//
// The clock knows both UTC and the station's local time.  The station's zone
// says how far local time is from UTC; without one, local time is the host's
// (a real clock) or UTC itself (a simulated one).  A real clock takes UTC from
// the host, so that setting the zone moves the local time and never UTC; a
// simulated clock was started at a local time, so that setting the zone moves
// UTC and keeps the local time.
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// A moment as a calendar shows it.
struct CivilTime {
  int year = 1970;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
};
// The calendar time of seconds since 1970-01-01 00:00 (fraction dropped).
CivilTime CivilTimeOf(double seconds);

class Clock {
 public:
  static constexpr double kTicksPerSecond = 1193180.0 / 65536.0;  // about 18.2

  // A real clock following the host's local time.
  static Clock Real();
  // A simulated clock starting at "YYYY-MM-DDTHH:MM:SS" local time; false when
  // the text is not such a time.
  static bool ParseStart(const std::string& text, std::int64_t* local_seconds);
  static Clock Simulated(std::int64_t start_local_seconds);
  // A simulated clock starting at the host's present moment: like a real
  // clock, it keeps UTC when the zone is set, so local time follows the zone.
  static Clock SimulatedFromHostNow();

  bool simulated() const { return simulated_; }

  // Seconds since midnight, single precision at tick resolution, wrapping at midnight.
  float timer() const;
  std::string date() const;  // "MM-DD-YYYY"
  std::string time() const;  // "HH:MM:SS"
  // Set the station's date or time (kept as an offset).  False for a malformed text.
  bool set_date(const std::string& mm_dd_yyyy);
  bool set_time(const std::string& hh_mm_ss);

  // Local time is UTC plus utc_offset_hours; nullopt for no zone of the
  // station's own (see above).
  void set_zone(std::optional<double> utc_offset_hours);

  // Local wall-clock time as seconds since 1970-01-01 00:00 (no zone), with fraction.
  double local_seconds() const;
  // UTC as seconds since 1970-01-01 00:00 UTC, with fraction.
  double utc_seconds() const;
  // Seconds since the clock was made (simulated time for a simulated clock).
  double elapsed() const;
  // Simulated clock only: let time pass.  No effect on a real clock.
  void advance(double seconds);

 private:
  Clock() = default;
  double host_utc_seconds() const;
  bool simulated_ = false;
  bool sim_keeps_utc_ = false;  // simulated from the host's UTC, not from a local time
  double sim_start_ = 0;     // local (or, when sim_keeps_utc_, UTC) seconds at start
  double sim_elapsed_ = 0;   // simulated seconds since start
  double real_start_ = 0;    // host local seconds when made (real)
  double offset_ = 0;        // station time minus host or simulated time
  std::optional<double> zone_s_;  // local time minus UTC, when the station has a zone
};

}  // namespace platform
