#pragma once
// gpssim's vehicle: a route of waypoints driven at a steady speed along the
// great circles between them, and the receiver sentences of each fix.
//
// A route file has one waypoint a line, "LAT LON [ALTITUDE_M]" in decimal
// degrees (north and east positive); "#" starts a comment.
//   # round the lake
//   48.1173 11.5167 545
//   48.1300 11.5500 560
#include <ctime>
#include <string>
#include <vector>

namespace gpssim {

struct Waypoint {
  double lat_deg = 0;
  double lon_deg = 0;  // east positive
  double alt_m = 0;
};

struct Fix {
  double lat_deg = 0;
  double lon_deg = 0;
  double alt_m = 0;
  double course_deg = 0;  // true course, 0..360
  double speed_kn = 0;
};

class Route {
 public:
  // False with a message naming the line for a file that is no route.
  bool Load(const std::string& text, std::string* error);
  void Add(const Waypoint& point) { points_.push_back(point); }

  // Where the vehicle is t_s seconds after leaving the first waypoint at
  // speed_kn; it stands at the last one after the end (or, looping, drives
  // back to the first and round again).
  Fix At(double t_s, double speed_kn, bool loop) const;
  // Seconds from the first waypoint to the last at speed_kn (0 for one waypoint).
  double Duration(double speed_kn) const;

  const std::vector<Waypoint>& points() const { return points_; }

 private:
  std::vector<Waypoint> points_;
};

// Great-circle distance in metres and initial true course in degrees.
double DistanceM(const Waypoint& from, const Waypoint& to);
double CourseDeg(const Waypoint& from, const Waypoint& to);

// A UTC time of day and date for the sentences.
struct UtcTime {
  int year = 2026, month = 12, day = 22;
  int hour = 12, minute = 0;
  double second = 0;
};
// The UTC time of seconds since 1970.
UtcTime UtcOfEpoch(std::time_t seconds);
// UTC at start plus seconds, across days and months.
UtcTime AddSeconds(const UtcTime& start, double seconds);
// "YYYY-MM-DDTHH:MM:SS"; false when the text is not such a time.
bool ParseUtc(const std::string& text, UtcTime* time);

// "$" + text + "*" + the two hex digits of the exclusive-or of text + CR LF.
std::string Sentence(const std::string& text);
// The receiver's output for one fix: GGA, RMC and VTG, in that order.
std::vector<std::string> FixSentences(const Fix& fix, const UtcTime& when);

// A satellite as the receiver sees it.
struct SkySatellite {
  int number = 0;        // PRN
  int elevation_deg = 0; // above the horizon
  int azimuth_deg = 0;   // true, 0..359
  int signal_db = 0;     // 0: seen but not tracked (below 10 degrees)
};
// The sky t_s seconds after the start: ten satellites that climb, set and
// turn slowly (a degree of azimuth in two minutes), those above the horizon.
std::vector<SkySatellite> SkyAt(double t_s);
// The satellite sentences of one cycle: a GSA of the tracked satellites and
// the GSV sentences of all in view, four to a sentence.
std::vector<std::string> SkySentences(const std::vector<SkySatellite>& sky);

}  // namespace gpssim
